/*
 * Checks where a pile puts its cards, which points it answers for, how it hands cards over and how
 * much of a dragged rectangle it overlaps. Most geometry tests get a pile from pileWith, already
 * laid out, and compare it with a table of expected values. The numbers rest on a card of 73 x 97
 * whose far edges count as inside, so a card at x 35 still answers at x 108. Extents and hit areas
 * of a filled pile come from where its cards lie now, so layout() has to follow any change of
 * cards.
 */
#include <gtest/gtest.h>

#include "CardFixtures.h"
#include "model/Pile.h"

namespace {

// The cards get ids 0 to cardCount - 1 from the bottom up, and a count of 0 gives an empty pile.
// Drop rules stay 0, so a test that needs them sets them afterwards.
Pile pileWith(unsigned flags, int cardCount, int x, int y, int dx, int dy) {
    Pile pile(Tableau, flags, 0, GrabRest, 0, x, y, dx, dy);
    for (int i = 0; i < cardCount; ++i)
        pile.cards().push(Card(i));
    pile.layout();
    return pile;
}

struct PositionCase {
    int index;
    int x;
    int y;
};

// Card i moves by (i + 3) / 4 whole steps of 2 across and 1 down. Card 13 gives 4 steps: 35 + 8 =
// 43 and 10 + 4 = 14.
TEST(PileLayout, SquaredPileShiftsAfterCardZeroThenEveryFourCards) {
    // The fan offsets are deliberately large: a squared pile must ignore them.
    Pile pile = pileWith(PileVisible | PileSquared, 24, 35, 10, 50, 60);
    const PositionCase cases[] = {
        {0, 35, 10},  {1, 37, 11},  {4, 37, 11},  {5, 39, 12},  {8, 39, 12},  {9, 41, 13},
        {12, 41, 13}, {13, 43, 14}, {20, 45, 15}, {21, 47, 16}, {23, 47, 16},
    };
    for (const PositionCase& c : cases) {
        EXPECT_EQ(pile.cards()[c.index].x, c.x) << "card " << c.index;
        EXPECT_EQ(pile.cards()[c.index].y, c.y) << "card " << c.index;
    }
    // The top card lies 6 steps out, so the extent is 12 + 73 = 85 by 6 + 97 = 103.
    EXPECT_EQ(pile.width(), 85);
    EXPECT_EQ(pile.height(), 103);
}

struct HitCase {
    int px;
    int py;
    bool hit;
};

TEST(PileLayout, SquaredPileAnswersOnlyForItsTopCard) {
    Pile pile = pileWith(PileVisible | PileSquared, 24, 35, 10, 2, 2);
    // Card 23 lies at (47, 16), so the hit area ends at (120, 113), edges included.
    const HitCase cases[] = {
        {36, 12, false}, // the uncovered edge of card 0
        {35, 10, false},  {46, 16, false},  {47, 16, true},
        {120, 113, true}, {121, 60, false}, {80, 114, false},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(pile.contains(c.px, c.py), c.hit) << "(" << c.px << ", " << c.py << ")";
    }
}

TEST(PileLayout, FannedColumnOfSeven) {
    Pile pile = pileWith(TableauFlags, 7, 35, 137, 0, 16);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pile.cards()[i].x, 35);
        EXPECT_EQ(pile.cards()[i].y, 137 + 16 * i);
    }
    EXPECT_EQ(pile.cards()[6].y, 233);
    EXPECT_EQ(pile.width(), 73);
    EXPECT_EQ(pile.height(), 193);

    // A fanned pile answers over its whole extent, 35 to 108 across and 137 to 330 down. The four
    // misses lie one pixel outside each side.
    const HitCase cases[] = {
        {35, 137, true},  {108, 330, true},  {108, 137, true}, {35, 330, true},  {70, 200, true},
        {34, 200, false}, {109, 200, false}, {70, 136, false}, {70, 331, false},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(pile.contains(c.px, c.py), c.hit) << "(" << c.px << ", " << c.py << ")";
    }
}

TEST(PileLayout, FanRunsAlongBothOffsets) {
    Pile pile = pileWith(PileVisible, 3, 100, 50, 12, 4);
    EXPECT_EQ(pile.cards()[2].x, 124);
    EXPECT_EQ(pile.cards()[2].y, 58);
    EXPECT_EQ(pile.width(), 97);
    EXPECT_EQ(pile.height(), 105);
}

TEST(PileLayout, ExtentMeasuresCardsWhereTheyLieNow) {
    Pile pile = pileWith(PileVisible, 3, 0, 0, 0, 16);
    Card arrived(40);
    // A pushed card keeps the position it came with, so the extent reaches down from y 200 until
    // layout() moves the card to the fourth place, at y 48.
    arrived.setPosition(0, 200);
    pile.cards().push(arrived);
    EXPECT_EQ(pile.height(), 200 + 97) << "the new card has not been laid out yet";
    pile.layout();
    EXPECT_EQ(pile.height(), 97 + 48);
}

TEST(PileHitTest, EmptyVisiblePileAnswersForItsSlot) {
    // With no cards, the squared and fan settings make no difference: the slot is one card in size
    // at the pile's own position.
    for (unsigned flags : {PileVisible, PileVisible | PileSquared, TableauFlags}) {
        Pile pile = pileWith(flags, 0, 359, 10, 0, 16);
        EXPECT_EQ(pile.width(), 73);
        EXPECT_EQ(pile.height(), 97);
        const HitCase cases[] = {
            {359, 10, true},  {432, 107, true}, {400, 50, true},   {358, 50, false},
            {433, 50, false}, {400, 9, false},  {400, 108, false},
        };
        for (const HitCase& c : cases) {
            EXPECT_EQ(pile.contains(c.px, c.py), c.hit)
                << "flags " << flags << " (" << c.px << ", " << c.py << ")";
        }
    }
}

TEST(PileHitTest, InvisiblePileIsNeverHit) {
    for (int count : {0, 1, 5}) {
        for (unsigned flags : {0u, PileSquared, PileDropTarget | PileFaceUp}) {
            Pile pile = pileWith(flags, count, 35, 137, 0, 16);
            EXPECT_FALSE(pile.contains(35, 137));
            EXPECT_FALSE(pile.contains(70, 180));
        }
    }
}

TEST(PileHitTest, TopCardContainsIgnoresFlags) {
    Pile empty = pileWith(PileVisible, 0, 35, 137, 0, 16);
    // An empty pile has no top card, and this call does not fall back to the slot as contains()
    // does.
    EXPECT_FALSE(empty.topCardContains(35, 137));

    // The top card starts at 137 + 2 * 16 = 169 and ends at 266. The point at y 168 is on the
    // uncovered strip of card 1, so it misses.
    Pile hidden = pileWith(0, 3, 35, 137, 0, 16);
    EXPECT_TRUE(hidden.topCardContains(35, 169));
    EXPECT_TRUE(hidden.topCardContains(108, 266));
    EXPECT_FALSE(hidden.topCardContains(35, 168));
}

TEST(Pile, ConstructorStoresArgumentsInTheirFields) {
    const PileSetting& s = DistinctSetting;
    Pile pile(s.kind, s.flags, s.dropRules, s.grabMode, s.emptyStyle, s.x, s.y, s.dx, s.dy);
    EXPECT_TRUE(settingsOf(pile) == DistinctSetting);
    EXPECT_TRUE(pile.empty());
}

TEST(Pile, CardOperationsForwardToItsStack) {
    Pile pile(Stock, PileVisible, 0, GrabRest, 2, 0, 0, 0, 0);
    // A missing index yields a card with id 0, which real cards can have too, so the id alone does
    // not show the miss.
    EXPECT_EQ(pile.copyCard(4).id, 0);
    EXPECT_TRUE(pile.takeTop(3).empty());

    pile.append(stackOf({10, 20, 30, 40}));
    EXPECT_EQ(pile.size(), 4);
    EXPECT_EQ(pile.copyCard(1).id, 20);

    pile.setCardFaceUp(false, 3);
    EXPECT_FALSE(pile.isCardFaceUp(3));
    EXPECT_TRUE(pile.isCardFaceUp(2));

    // The taken cards keep their bottom-to-top order, so 30 stays below 40.
    CardStack top = pile.takeTop(2);
    EXPECT_EQ(idsOf(top), (std::vector<int>{30, 40}));
    EXPECT_EQ(idsOf(pile.cards()), (std::vector<int>{10, 20}));

    EXPECT_EQ(idsOf(pile.takeTop(10)), (std::vector<int>{10, 20}));
    EXPECT_TRUE(pile.empty());

    pile.setEmptyStyle(1);
    EXPECT_EQ(pile.emptyStyle, 1);
}

TEST(Pile, CopyHoldsItsOwnCards) {
    Pile original = pileWith(TableauFlags, 2, 35, 137, 0, 16);
    original.dropRules = TableauRules;
    Pile copy = original;
    copy.cards().push(Card(50));
    EXPECT_EQ(original.size(), 2);
    EXPECT_EQ(copy.size(), 3);
    EXPECT_EQ(copy.dropRules, TableauRules);
    EXPECT_EQ(copy.dy(), 16);
}

struct OverlapCase {
    const char* what;
    int rx, ry, rw, rh;
    int area;
};

TEST(PileOverlap, TableauColumnOfSeven) {
    Pile column = pileWith(TableauFlags, 7, 35, 137, 0, 16);
    // The column spans 35 to 108 and 137 to 330. The rectangle at (40, 300) shares 108 - 40 = 68
    // by 330 - 300 = 30 with it. One that covers the whole column still gives 0, because only its
    // corners are tested.
    const OverlapCase cases[] = {
        {"whole card inside", 35, 150, 73, 97, 73 * 97},
        {"covering with no corner inside", 0, 0, 800, 600, 0},
        {"far away", 500, 400, 73, 97, 0},
        {"sticking out below", 40, 300, 73, 97, 68 * 30},
        {"sticking out left", 0, 140, 73, 97, 38 * 97},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(column.overlapArea(c.rx, c.ry, c.rw, c.rh), c.area) << c.what;
    }
}

// Each row is decided by a different corner of the rectangle: the first of
// top-left, top-right, bottom-left, bottom-right that lies on the pile.
TEST(PileOverlap, FirstCornerOnThePileDecides) {
    // The pile spans 359 to 432 and 10 to 107. The "bottom-right" rectangle ends at (373, 47),
    // which leaves 14 by 37.
    Pile foundation(Foundation, FoundationFlags, FoundationRules, GrabTop, 3, 359, 10, 0, 0);
    const OverlapCase cases[] = {
        {"top-left", 400, 50, 73, 97, 32 * 57},     {"top-right", 300, 20, 73, 97, 14 * 87},
        {"bottom-left", 400, -50, 73, 97, 32 * 37}, {"bottom-right", 300, -50, 73, 97, 14 * 37},
        {"same place", 359, 10, 73, 97, 73 * 97},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(foundation.overlapArea(c.rx, c.ry, c.rw, c.rh), c.area) << c.what;
    }
}

TEST(PileOverlap, NotADropTargetMeansNoOverlap) {
    Pile column = pileWith(PileVisible, 7, 35, 137, 0, 16);
    EXPECT_EQ(column.overlapArea(35, 150, 73, 97), 0);
    // Drop rules play no part in the overlap: even with DropAny the area is 0 when the flags make
    // the pile no drop target.
    Pile waste(Waste, WasteFlags, DropAny, GrabTop, 0, 138, 10, 0, 0);
    EXPECT_EQ(waste.overlapArea(138, 10, 73, 97), 0);
}

} // namespace
