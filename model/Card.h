#pragma once

// Every card picture, hit test and layout step is measured in these.
constexpr int CardWidth = 73;
constexpr int CardHeight = 97;

// One playing card as a plain value: where it lies, which card it is
// (id = 13 * suit + rank - 1), and which side shows.
struct Card {
    int x = 0;
    int y = 0;
    int id;
    bool faceUp;

    Card();
    explicit Card(int id);

    int rank() const;
    int suit() const;
    bool hasEvenSuit() const;
    bool hasOddSuit() const;
    bool isFaceUp() const { return faceUp; }
    bool isFaceDown() const { return !faceUp; }
    void setFaceUp(bool up) { faceUp = up; }
    void setId(int newId) { id = newId; }
    void setPosition(int px, int py) {
        x = px;
        y = py;
    }
    bool contains(int px, int py) const;
};
