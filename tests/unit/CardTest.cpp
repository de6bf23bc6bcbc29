/*
 * Checks how a card's suit, rank and colour group follow from its id, where its id and face start,
 * and which points it covers. Each test builds its own cards and shares nothing with the others.
 */
#include <gtest/gtest.h>

#include "model/Card.h"

namespace {

struct IdentityCase {
    int id;
    int suit;
    int rank;
};

TEST(Card, SuitAndRankFollowFromId) {
    // The suit is id / 13 and the rank id % 13 + 1: 37 is 2 * 13 + 11, so suit 2, rank 12.
    const IdentityCase cases[] = {
        {0, 0, 1},   {1, 0, 2},   {9, 0, 10},  {10, 0, 11}, {12, 0, 13},
        {13, 1, 1},  {23, 1, 11}, {25, 1, 13}, {26, 2, 1},  {37, 2, 12},
        {38, 2, 13}, {39, 3, 1},  {49, 3, 11}, {50, 3, 12}, {51, 3, 13},
    };
    for (const IdentityCase& c : cases) {
        Card card(c.id);
        EXPECT_EQ(card.suit(), c.suit) << "id " << c.id;
        EXPECT_EQ(card.rank(), c.rank) << "id " << c.id;
    }
}

TEST(Card, SuitParitySplitsTheDeckIntoTwoColours) {
    for (int id = 0; id < 52; ++id) {
        const bool even = id <= 12 || (id >= 26 && id <= 38);
        Card card(id);
        EXPECT_EQ(card.hasEvenSuit(), even) << "id " << id;
        EXPECT_EQ(card.hasOddSuit(), !even) << "id " << id;
    }
}

TEST(Card, ConstructorsStartFaceUp) {
    Card plain;
    EXPECT_EQ(plain.id, 1);
    EXPECT_TRUE(plain.isFaceUp());

    // A negative id becomes 0, while the default constructor above gives 1.
    const int ids[][2] = {{0, 0}, {51, 51}, {-1, 0}, {-40, 0}};
    for (const auto& row : ids) {
        Card card(row[0]);
        EXPECT_EQ(card.id, row[1]) << "Card(" << row[0] << ")";
        EXPECT_TRUE(card.isFaceUp());
        EXPECT_FALSE(card.isFaceDown());
    }
}

TEST(Card, FaceAndIdSetters) {
    Card card(5);
    card.setFaceUp(false);
    EXPECT_TRUE(card.isFaceDown());
    // The setter keeps an id beyond the deck's last, 51, as given.
    card.setId(60);
    EXPECT_EQ(card.id, 60);
}

struct PointCase {
    int px;
    int py;
    bool inside;
};

TEST(Card, ContainsIncludesAllFourEdges) {
    Card card(0);
    card.setPosition(10, 10);
    // With its corner at (10, 10) the card reaches to x = 10 + 73 and y = 10 + 97, both included;
    // 84 and 108 are the first values outside.
    const PointCase cases[] = {
        {10, 10, true},  {83, 107, true}, {83, 10, true}, {10, 107, true},  {40, 50, true},
        {84, 20, false}, {9, 20, false},  {20, 9, false}, {20, 108, false},
    };
    for (const PointCase& c : cases) {
        EXPECT_EQ(card.contains(c.px, c.py), c.inside) << "(" << c.px << ", " << c.py << ")";
    }
}

} // namespace
