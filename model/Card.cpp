#include "Card.h"

// Face up with id 1: the value a stack is grown with before its ids are written.
Card::Card() : id(1), faceUp(true) {}

Card::Card(int cardId) : id(cardId < 0 ? 0 : cardId), faceUp(true) {}

int Card::rank() const { return id % 13 + 1; }

// Equal to id / 13 for every id of a deck; ids 0..12 come out as -1 / 10,
// which truncates to 0.
int Card::suit() const { return (id - id % 13 - 1) / 10; }

bool Card::hasEvenSuit() const { return suit() % 2 == 0; }

bool Card::hasOddSuit() const { return !hasEvenSuit(); }

// The far edges are included, so a card answers for one point more than its
// picture covers to the right and at the bottom.
bool Card::contains(int px, int py) const {
    return x <= px && px <= x + CardWidth && y <= py && py <= y + CardHeight;
}
