#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CardFixtures.h"
#include "model/DragRules.h"

namespace {

struct Dealt {
    int id;
    bool faceUp;
};

Pile pileOf(int grabMode, std::vector<Dealt> cards, int x = 35, int y = 137) {
    Pile p(Tableau, TableauFlags, TableauRules, grabMode, 3, x, y, 0, 16);
    for (const Dealt& d : cards) {
        Card c(d.id);
        c.setFaceUp(d.faceUp);
        CardStack one;
        one.push(c);
        p.append(one);
    }
    p.layout();
    return p;
}

// A column at (35, 137): two face-down cards under three face-up ones, at
// y = 137, 153, 169, 185 and 201.
const std::vector<Dealt> FiveCards = {{12, false}, {24, false}, {10, true}, {48, true}, {8, true}};
const std::vector<int> FiveCardIds = {12, 24, 10, 48, 8};

TEST(DragRules, WhatAPressLiftsByGrabMode) {
    struct Row {
        const char* what;
        int grabMode;
        int x, y;
        int index, count; // count 0: nothing
    };
    const Row rows[] = {
        {"face-up card lifts it and the cards above", GrabFaceUpRest, 40, 174, 2, 3},
        {"face-up top card", GrabFaceUpRest, 40, 251, 4, 1},
        {"face-down card lifts nothing", GrabFaceUpRest, 40, 140, -1, 0},
        {"face-down strip under face-up cards", GrabFaceUpRest, 40, 160, -1, 0},
        {"GrabRest ignores faces", GrabRest, 40, 140, 0, 5},
        {"an unnamed mode lifts like GrabRest", 1, 40, 160, 1, 4},
        {"GrabTop below the top lifts nothing", GrabTop, 40, 174, -1, 0},
        {"GrabTop on the top card", GrabTop, 40, 251, 4, 1},
        {"GrabOne lifts the pressed card alone", GrabOne, 40, 160, 1, 1},
        {"a point on none of the cards", GrabRest, 300, 500, -1, 0},
    };
    for (const Row& row : rows) {
        Pile p = pileOf(row.grabMode, FiveCards);
        Lift lift = liftedByPress(p, row.x, row.y);
        EXPECT_EQ(lift.count, row.count) << row.what;
        if (row.count > 0) {
            EXPECT_EQ(lift.index, row.index) << row.what;
        }
        EXPECT_EQ(p.size(), 5) << row.what << ": the question changes nothing";
    }
    Pile empty = pileOf(GrabRest, {});
    EXPECT_EQ(liftedByPress(empty, 40, 140).count, 0);
}

TEST(DragRules, TakingTheLiftedCardsClosesUpThePile) {
    struct Row {
        const char* what;
        Lift lift;
        std::vector<int> taken, left;
    };
    const Row rows[] = {
        {"the rest from a card up", {2, 3}, {10, 48, 8}, {12, 24}},
        {"the top card", {4, 1}, {8}, {12, 24, 10, 48}},
        {"one card from under others", {1, 1}, {24}, {12, 10, 48, 8}},
        {"the whole pile", {0, 5}, {12, 24, 10, 48, 8}, {}},
    };
    for (const Row& row : rows) {
        Pile p = pileOf(GrabRest, FiveCards);
        CardStack taken = takeLifted(p, row.lift);
        EXPECT_EQ(idsOf(taken), row.taken) << row.what;
        EXPECT_EQ(idsOf(p.cards()), row.left) << row.what;
    }
}

// The whole pick-up as the model makes it: the lifted cards keep their places
// on the table, the source closes up, and the picture's cards are placed from
// (0, 0) as the source places its cards.
TEST(DragRules, LiftingCardsTellsTheRunAndItsPicture) {
    struct Corner {
        int x, y;
        bool operator==(const Corner& o) const { return x == o.x && y == o.y; }
    };
    struct Row {
        const char* what;
        int grabMode;
        unsigned flags;
        int pressY;              // on the source at x = 40; -1 for no selected pile
        std::vector<int> handed; // the game's own moves hand over their cards
        std::vector<int> lifted, left;
        int x, y, w, h;
        std::vector<Corner> picture;
    };
    constexpr unsigned Fanned = TableauFlags;
    constexpr unsigned Squared = PileVisible | PileSquared;
    // clang-format off
    const Row rows[] = {
        {"a press on a face-up card lifts the run above it", GrabFaceUpRest, Fanned, 174, {},
         {10, 48, 8}, {12, 24}, 35, 169, 73, 129, {{0, 0}, {0, 16}, {0, 32}}},
        {"a press on a face-down card lifts nothing", GrabFaceUpRest, Fanned, 140, {},
         {}, FiveCardIds, 0, 0, 0, 0, {}},
        {"one card from under others", GrabOne, Fanned, 160, {},
         {24}, {12, 10, 48, 8}, 35, 153, 73, 97, {{0, 0}}},
        {"cards handed over from a squared pile are pictured squared", GrabRest, Squared, 140,
         {30, 31, 32, 33, 34, 35}, {30, 31, 32, 33, 34, 35}, FiveCardIds, 0, 0, 73, 97,
         {{0, 0}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {4, 2}}},
        {"cards handed over, with no pile selected", GrabRest, Fanned, -1, {30, 31},
         {30, 31}, FiveCardIds, 0, 0, 73, 97, {{0, 0}, {0, 0}}},
    };
    // clang-format on
    for (const Row& row : rows) {
        CardTable t;
        t.piles = {Pile(Tableau, row.flags, TableauRules, row.grabMode, 3, 35, 137, 0, 16)};
        for (const Dealt& d : FiveCards) {
            Card c(d.id);
            c.setFaceUp(d.faceUp);
            t.piles[0].cards().push(c);
        }
        t.piles[0].layout();
        if (row.pressY >= 0) {
            ASSERT_EQ(t.pileAt(40, row.pressY), t.pile(0)) << row.what;
        }
        CardStack hand;
        for (int id : row.handed)
            hand.push(Card(id));

        LiftedRun run = liftCards(t, row.handed.empty() ? nullptr : &hand, 40, row.pressY);

        EXPECT_EQ(run.count, static_cast<int>(row.lifted.size())) << row.what;
        EXPECT_EQ(idsOf(t.dragCards), row.lifted) << row.what;
        EXPECT_EQ(idsOf(t.pile(0)->cards()), row.left) << row.what;
        if (row.lifted.empty()) continue;
        EXPECT_EQ(run.x, row.x) << row.what;
        EXPECT_EQ(run.y, row.y) << row.what;
        EXPECT_EQ(run.w, row.w) << row.what;
        EXPECT_EQ(run.h, row.h) << row.what;
        std::vector<Corner> picture;
        for (int i = 0; i < run.picture.size(); ++i)
            picture.push_back({run.picture[i].x, run.picture[i].y});
        EXPECT_EQ(picture, row.picture) << row.what;
        EXPECT_EQ(idsOf(run.picture), row.lifted) << row.what;
        // The source closed up: its cards lie where its own layout puts them.
        Pile laidOut = *t.pile(0);
        laidOut.layout();
        for (int i = 0; i < laidOut.size(); ++i)
            EXPECT_EQ(t.pile(0)->cards()[i].y, laidOut.cards()[i].y) << row.what;
    }
}

// Three piles looked at in index order: `first` and `second` are empty columns
// at y = 300 that take a king; pile 0 holds a nine that refuses it.
struct DropRow {
    const char* what;
    int firstX, secondX;
    int dropX, dropY;
    int receiver; // -1: no taker
};

TEST(DragRules, ADropLandsOnTheAcceptingPileItOverlapsMost) {
    // A king dropped between two columns 100 apart overlaps the left one by
    // 173 - dropX columns and the right one by dropX - 127.
    const DropRow rows[] = {
        {"tie, lower number on the left", 100, 200, 150, 300, 1},
        {"tie, lower number on the right", 200, 100, 150, 300, 1},
        {"one column more on the right", 100, 200, 151, 300, 2},
        {"one column more on the left", 200, 100, 149, 300, 2},
        {"wholly within one column", 100, 400, 100, 310, 1},
        {"overlapping no column", 100, 200, 600, 100, -1},
        {"over the refusing pile only", 100, 200, 500, 50, -1},
        {"bottom edge on the column's top edge, an overlap of 0", 100, 200, 100, 300 - 97, -1},
    };
    for (const DropRow& row : rows) {
        std::vector<Pile> piles = {pileOf(GrabFaceUpRest, {{8, true}}, 500, 50),
                                   pileOf(GrabFaceUpRest, {}, row.firstX, 300),
                                   pileOf(GrabFaceUpRest, {}, row.secondX, 300)};
        Pile* target =
            dropTarget(piles, row.dropX, row.dropY, CardWidth, CardHeight, stackOf({12}));
        Pile* expected = row.receiver < 0 ? nullptr : &piles[static_cast<size_t>(row.receiver)];
        EXPECT_EQ(target, expected) << row.what;
    }
}

TEST(DragRules, OnlyACornerOnTheTopCardOfASquaredPileCounts) {
    // The squared pile at (300, 100) holds 13 cards; its top card lies at
    // (306, 103), while its bottom card's uncovered edge reaches from x = 300.
    const std::pair<int, bool> rows[] = {{306 - 74, false}, {306 - 73, true}};
    for (const auto& [dropX, lands] : rows) {
        std::vector<Pile> piles = {Pile(Foundation, PileVisible | PileSquared | PileDropTarget,
                                        DropAny, GrabTop, 0, 300, 100, 0, 0)};
        for (int id = 13; id < 26; ++id)
            piles[0].append(stackOf({id}));
        piles[0].layout();
        ASSERT_EQ(piles[0].cards()[12].x, 306);
        Pile* target = dropTarget(piles, dropX, 103, CardWidth, CardHeight, stackOf({7}));
        EXPECT_EQ(target != nullptr, lands) << "dropped at x = " << dropX;
    }
}

TEST(DragRules, LiftedCardsLandAndTellWhereTheirPictureGlides) {
    // The source column at (35, 137) holds FiveCards; column 1 at (400, 137)
    // holds the ten of suit 1 (22), which takes the nine of suit 0 (8). The
    // game's own moves hand over cards of their own, naming the pile, while
    // the pile last pressed stays the selected one.
    struct Row {
        const char* what;
        int grabMode;
        int pressY;              // on the source column, x = 40
        std::vector<int> handed; // in place of what the press lifts
        bool named;              // column 1 named as the target
        int dropX, dropY;        // the bottom card's corner
        int lands;               // pile number
        std::vector<int> source, other;
        int anchorX, anchorY;
    };
    // clang-format off
    const Row rows[] = {
        {"dropped on a pile that takes it", GrabFaceUpRest, 251, {}, false, 400, 150,
         1, {12, 24, 10, 48}, {22, 8}, 400, 153},
        {"refused, back where it came from", GrabFaceUpRest, 174, {}, false, 600, 450,
         0, {12, 24, 10, 48, 8}, {22}, 35, 169},
        {"a pile named takes it wherever it lies", GrabFaceUpRest, 251, {}, true, 600, 450,
         1, {12, 24, 10, 48}, {22, 8}, 400, 153},
        {"GrabOne from under others, refused: back on top", GrabOne, 160, {}, false, 600, 450,
         0, {12, 10, 48, 8, 24}, {22}, 35, 201},
        {"cards handed over glide to the first put down", GrabFaceUpRest, 251, {30, 31}, true,
         0, 0, 1, FiveCardIds, {22, 30, 31}, 400, 153},
        {"after a press on a GrabTop pile, to the top one", GrabTop, 251, {30, 31}, true,
         0, 0, 1, FiveCardIds, {22, 30, 31}, 400, 169},
        {"after a press on a GrabOne pile, to the top one", GrabOne, 251, {30, 31}, true,
         0, 0, 1, FiveCardIds, {22, 30, 31}, 400, 169},
    };
    // clang-format on
    for (const Row& row : rows) {
        CardTable t;
        t.piles = {pileOf(row.grabMode, FiveCards), pileOf(GrabFaceUpRest, {{22, true}}, 400)};
        ASSERT_EQ(t.pileAt(40, row.pressY), t.pile(0)) << row.what;
        CardStack hand;
        for (int id : row.handed)
            hand.push(Card(id));
        ASSERT_GT(liftCards(t, row.handed.empty() ? nullptr : &hand, 40, row.pressY).count, 0)
            << row.what;

        Landing landing = landLiftedCards(t, row.named ? t.pile(1) : nullptr, row.dropX, row.dropY,
                                          CardWidth, CardHeight);

        EXPECT_EQ(landing.pile, t.pile(row.lands)) << row.what;
        EXPECT_EQ(idsOf(t.pile(0)->cards()), row.source) << row.what;
        EXPECT_EQ(idsOf(t.pile(1)->cards()), row.other) << row.what;
        EXPECT_EQ(landing.anchorX, row.anchorX) << row.what;
        EXPECT_EQ(landing.anchorY, row.anchorY) << row.what;
        EXPECT_FALSE(t.cardsLifted()) << row.what;
    }
}

int pilesLookedAt = 0;
void countPile() { ++pilesLookedAt; }

TEST(DragRules, TheHookRunsBeforeEveryPile) {
    std::vector<Pile> piles = {pileOf(GrabRest, {{8, true}}), pileOf(GrabRest, {}, 200),
                               pileOf(GrabRest, {}, 400)};
    pilesLookedAt = 0;
    dropTarget(piles, 0, 0, CardWidth, CardHeight, stackOf({12}), countPile);
    EXPECT_EQ(pilesLookedAt, 3);
}

} // namespace
