#include "CardStack.h"

#include <algorithm>
#include <cstdlib>

#include "GameClock.h"

CardStack::CardStack(CardStack& source, int count) {
    count = std::min(count, source.size());
    if (count <= 0) return;
    auto first = source.cards.end() - count;
    cards.assign(first, source.cards.end());
    source.cards.erase(first, source.cards.end());
}

void CardStack::fillNewDeck() {
    cards.assign(52, Card());
    for (int i = 0; i < size(); ++i)
        cards[static_cast<size_t>(i)].setId(i);
}

// The generator is reseeded from the game clock on every call, even for a stack
// with nothing to shuffle, so a deal depends only on the second it was made in.
// The order of the rand() calls is part of that contract: one per position from
// 1 upwards, none for position 0.
void CardStack::shuffle() {
    std::srand(static_cast<unsigned>(gameTime()));
    for (int i = 1; i < size(); ++i) {
        int j = std::rand() % (i + 1);
        std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(j)]);
    }
}

void CardStack::reverse() { std::reverse(cards.begin(), cards.end()); }

void CardStack::appendAll(const CardStack& other) {
    cards.insert(cards.end(), other.cards.begin(), other.cards.end());
}

Card CardStack::popTop() {
    if (cards.empty()) return Card(0);
    Card top = cards.back();
    cards.pop_back();
    return top;
}

Card CardStack::removeAt(int index) {
    if (cards.empty()) return Card(0);
    auto at = cards.begin() + index;
    Card removed = *at;
    cards.erase(at);
    return removed;
}

Card CardStack::copyAt(int index) const {
    if (cards.empty()) return Card(0);
    return cards[static_cast<size_t>(index)];
}

// From the top down, because the card drawn last is the one the player sees.
int CardStack::indexAt(int px, int py) const {
    for (int i = size() - 1; i >= 0; --i) {
        if (cards[static_cast<size_t>(i)].contains(px, py)) return i;
    }
    return -1;
}

void CardStack::setAllFaceUp(bool up) {
    for (Card& card : cards)
        card.setFaceUp(up);
}

void CardStack::sortByRank() { std::sort(cards.begin(), cards.end(), compareByRank); }

void CardStack::insertAt(int index, const Card& card) { cards.insert(cards.begin() + index, card); }

bool compareByRank(const Card& a, const Card& b) { return a.rank() < b.rank(); }
