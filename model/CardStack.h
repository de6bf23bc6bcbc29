#pragma once

#include <cstddef>
#include <vector>

#include "Card.h"

// An ordered run of cards; index 0 is the bottom card, the last index the top.
class CardStack {
  public:
    CardStack() = default;
    // Takes the top `count` cards off `source`, keeping the order they had there.
    CardStack(CardStack& source, int count);

    int size() const { return static_cast<int>(cards.size()); }
    bool empty() const { return cards.empty(); }
    void clear() { cards.clear(); }
    void fillNewDeck();
    void shuffle();
    void reverse();
    void push(const Card& card) { cards.push_back(card); }
    void appendAll(const CardStack& other);
    Card popTop();
    Card removeAt(int index);
    Card copyAt(int index) const;
    int indexAt(int px, int py) const;
    void setAllFaceUp(bool up);
    void sortByRank();
    void insertAt(int index, const Card& card);

    Card& operator[](int index) { return cards[static_cast<size_t>(index)]; }
    const Card& operator[](int index) const { return cards[static_cast<size_t>(index)]; }

  private:
    std::vector<Card> cards;
};

bool compareByRank(const Card& a, const Card& b);
