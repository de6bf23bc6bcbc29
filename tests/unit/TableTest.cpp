/*
 * Checks how a table finds its piles: by index, by a point, and by which pile would take a card.
 * Most tests fill the table with addKlondikePiles, which creates 13 piles in a fixed order: the
 * stock at 0, the columns at 1 to 7, the waste at 8 and the foundations at 9 to 12. Both searches
 * return the lowest matching index, so that order decides ties. pileAt also stores its hit in
 * selected, which a miss or a call to findAcceptingPile leaves alone.
 */
#include <gtest/gtest.h>

#include "CardFixtures.h"
#include "model/CardTable.h"

namespace {

TEST(Table, StartsEmpty) {
    CardTable table;
    EXPECT_EQ(table.pileCount(), 0);
    EXPECT_TRUE(table.dragCards.empty());
    EXPECT_EQ(table.selected, nullptr);
    // Null may be asked for and gives -1, which is no valid index.
    EXPECT_EQ(table.indexOf(nullptr), -1);
}

TEST(Table, AddPilePassesTheNineValuesInOrder) {
    CardTable table;
    const PileSetting& s = DistinctSetting;
    table.addPile(s.kind, s.flags, s.dropRules, s.grabMode, s.emptyStyle, s.x, s.y, s.dx, s.dy);
    ASSERT_EQ(table.pileCount(), 1);
    EXPECT_TRUE(settingsOf(*table.pile(0)) == DistinctSetting);
    EXPECT_TRUE(table.pile(0)->empty());
}

TEST(Table, GamePilesKeepTheirCreationOrder) {
    CardTable table;
    addKlondikePiles(table);
    // The rows below read piles up to index 12, so the count must hold before the loop runs.
    ASSERT_EQ(table.pileCount(), 13);
    const struct {
        int index;
        PileKind kind;
        int x, y;
    } rows[] = {
        {0, Stock, 35, 10},  {1, Tableau, 35, 137},    {7, Tableau, 683, 137},
        {8, Waste, 138, 10}, {9, Foundation, 359, 10}, {12, Foundation, 683, 10},
    };
    for (const auto& r : rows) {
        Pile* p = table.pile(r.index);
        EXPECT_EQ(p->kind, r.kind) << "pile " << r.index;
        EXPECT_EQ(p->x, r.x) << "pile " << r.index;
        EXPECT_EQ(p->y, r.y) << "pile " << r.index;
        EXPECT_EQ(table.indexOf(p), r.index);
    }
}

// The settings keep the numeric values the game's rules were written with.
TEST(Table, KlondikePilesCarryTheirFixedSettings) {
    CardTable table;
    addKlondikePiles(table);
    // The rows hold plain numbers, so a changed flag or rule constant fails here, where a
    // comparison with the constant itself would change along with it.
    const struct {
        int index;
        unsigned flags;
        unsigned dropRules;
        int grabMode, emptyStyle, dx, dy;
    } rows[] = {
        {0, 0x05, 0x0000, 0, 2, 2, 2},  {1, 0x19, 0x1144, 4, 3, 0, 16},
        {7, 0x19, 0x1144, 4, 3, 0, 16}, {8, 0x0F, 0x0001, 3, 0, 0, 0},
        {9, 0x1D, 0x0CA2, 3, 3, 0, 0},  {12, 0x1D, 0x0CA2, 3, 3, 0, 0},
    };
    for (const auto& r : rows) {
        const Pile& p = *table.pile(r.index);
        EXPECT_EQ(p.flags(), r.flags) << "pile " << r.index;
        EXPECT_EQ(p.dropRules, r.dropRules) << "pile " << r.index;
        EXPECT_EQ(p.grabMode(), r.grabMode) << "pile " << r.index;
        EXPECT_EQ(p.emptyStyle, r.emptyStyle) << "pile " << r.index;
        EXPECT_EQ(p.dx(), r.dx) << "pile " << r.index;
        EXPECT_EQ(p.dy(), r.dy) << "pile " << r.index;
    }
}

TEST(Table, PileAtFindsAndSelects) {
    CardTable table;
    addKlondikePiles(table);
    // The piles are empty, so each answers for a slot of 73 x 97, edges included. The stock runs
    // from (35, 10) to (108, 107) and the waste from (138, 10) to (211, 107).
    const struct {
        int x, y, index;
    } rows[] = {
        {35, 10, 0},   {108, 107, 0}, {138, 10, 8}, {211, 107, 8},  {35, 137, 1},
        {683, 137, 7}, {756, 234, 7}, {359, 10, 9}, {756, 107, 12}, {500, 60, 10},
    };
    for (const auto& r : rows) {
        Pile* found = table.pileAt(r.x, r.y);
        ASSERT_NE(found, nullptr) << "(" << r.x << ", " << r.y << ")";
        EXPECT_EQ(table.indexOf(found), r.index) << "(" << r.x << ", " << r.y << ")";
        EXPECT_EQ(table.selected, found);
    }
}

TEST(Table, PileAtMissKeepsTheSelection) {
    CardTable table;
    addKlondikePiles(table);
    EXPECT_EQ(table.pileAt(5, 5), nullptr);
    EXPECT_EQ(table.selected, nullptr);

    Pile* column = table.pileAt(260, 150);
    ASSERT_EQ(table.indexOf(column), 3);
    // Several of these are near misses: x 120 is in the gap between two columns, y 235 is one
    // below an empty column's end at 137 + 97 = 234, and x 109 is one past the stock.
    const int misses[][2] = {{5, 5}, {120, 200}, {260, 235}, {790, 590}, {109, 10}};
    for (const auto& m : misses) {
        EXPECT_EQ(table.pileAt(m[0], m[1]), nullptr) << "(" << m[0] << ", " << m[1] << ")";
        EXPECT_EQ(table.selected, column);
    }
}

TEST(Table, PileAtPrefersTheLowerIndex) {
    CardTable table;
    // Piles 0 and 2 share one place and pile 1 overlaps them. (150, 150) lies on all three and
    // goes to pile 0. (200, 210) is beyond the others' far corner at (173, 197), so only pile 1 is
    // left.
    table.addPile(Tableau, PileVisible, 0, 0, 0, 100, 100, 0, 16);
    table.addPile(Tableau, PileVisible, 0, 0, 0, 140, 120, 0, 16);
    table.addPile(Tableau, PileVisible, 0, 0, 0, 100, 100, 0, 16);
    EXPECT_EQ(table.indexOf(table.pileAt(150, 150)), 0);
    EXPECT_EQ(table.indexOf(table.pileAt(200, 210)), 1);
}

TEST(Table, PileAtSkipsInvisiblePiles) {
    CardTable table;
    // This pile comes first and covers the same place, so it would win if it were visible.
    table.addPile(Tableau, 0, 0, 0, 0, 100, 100, 0, 16);
    table.addPile(Tableau, PileVisible, 0, 0, 0, 100, 100, 0, 16);
    EXPECT_EQ(table.indexOf(table.pileAt(120, 120)), 1);
}

TEST(Table, FirstEmptyFoundationTakesAnAce) {
    CardTable table;
    addKlondikePiles(table);
    // Ids run 13 to a suit, which makes these the four aces. Nothing is placed between the calls,
    // so each ace is offered the same first foundation.
    for (int ace : {0, 13, 26, 39}) {
        EXPECT_EQ(table.indexOf(table.findAcceptingPile(Foundation, Card(ace))), 9)
            << "ace " << ace;
    }

    // Foundation 9 now holds an ace and wants 14 next. The ace 0 therefore goes on to foundation
    // 10, while 15 skips a rank and finds no place.
    table.pile(9)->cards().push(Card(13));
    EXPECT_EQ(table.indexOf(table.findAcceptingPile(Foundation, Card(0))), 10);
    EXPECT_EQ(table.indexOf(table.findAcceptingPile(Foundation, Card(14))), 9);
    EXPECT_EQ(table.indexOf(table.findAcceptingPile(Foundation, stackOf({14}))), 9);
    // Card 14 fits by itself, but a second card makes the stack unacceptable.
    EXPECT_EQ(table.findAcceptingPile(Foundation, stackOf({14, 2})), nullptr);
    EXPECT_EQ(table.findAcceptingPile(Foundation, Card(15)), nullptr);
}

TEST(Table, FindAcceptingPileLooksOnlyAtTheAskedKind) {
    CardTable table;
    addKlondikePiles(table);
    // An empty column takes a king, an empty foundation an ace; neither helps
    // when the other kind is asked for.
    EXPECT_EQ(table.findAcceptingPile(Foundation, Card(12)), nullptr);
    EXPECT_EQ(table.findAcceptingPile(Tableau, Card(0)), nullptr);
    EXPECT_EQ(table.indexOf(table.findAcceptingPile(Tableau, Card(12))), 1);
    EXPECT_EQ(table.findAcceptingPile(Waste, Card(12)), nullptr);
    EXPECT_EQ(table.findAcceptingPile(Stock, Card(12)), nullptr);

    // Card 20 is an eight (20 % 13 = 7, counting from 0), so columns 1 to 4 no longer take a king
    // and 5 is the first empty one. The last stack has a seven, 6, at its bottom, which fits on an
    // eight of the other colour, and column 1 is the first of the four.
    for (int n = 1; n <= 4; ++n)
        table.pile(n)->cards().push(Card(20));
    EXPECT_EQ(table.indexOf(table.findAcceptingPile(Tableau, Card(12))), 5);
    EXPECT_EQ(table.indexOf(table.findAcceptingPile(Tableau, stackOf({6, 18}))), 1);
}

TEST(Table, FindAcceptingPileLeavesTheSelectionAlone) {
    CardTable table;
    addKlondikePiles(table);
    Pile* stock = table.pileAt(40, 20);
    ASSERT_EQ(table.indexOf(stock), 0);
    // The search has to succeed here, or the unchanged selection would say nothing about a hit.
    ASSERT_NE(table.findAcceptingPile(Foundation, Card(0)), nullptr);
    EXPECT_EQ(table.selected, stock);
}

TEST(Table, LayoutAllPlacesCardsAndResetsFaces) {
    CardTable table;
    addKlondikePiles(table);
    table.pile(0)->fillNewDeck();
    for (int n = 1; n <= 7; ++n) {
        for (int i = 0; i < n; ++i)
            table.pile(0)->cards().push(table.pile(0)->popTop());
        // Column n gets n cards, 28 over the seven columns. With 3 more for the waste and 2 for a
        // foundation, the stock keeps 19.
        table.pile(n)->append(table.pile(0)->takeTop(n));
    }
    table.pile(8)->append(table.pile(0)->takeTop(3));
    // The waste is turned face down first, so finding it face up later shows that layoutAll sets
    // the faces itself.
    table.pile(8)->cards().setAllFaceUp(false);
    table.pile(9)->append(table.pile(0)->takeTop(2));

    table.layoutAll();

    for (int index = 0; index < table.pileCount(); ++index) {
        Pile* p = table.pile(index);
        // The waste alone ends face up; even the cards on the foundation end face down.
        const bool faceUp = index == 8;
        for (int i = 0; i < p->size(); ++i) {
            EXPECT_EQ(p->isCardFaceUp(i), faceUp) << "pile " << index << " card " << i;
        }
    }
    EXPECT_EQ(table.pile(0)->size(), 52 - 28 - 5);
    // The seventh card lies at 137 + 6 * 16 = 233. The waste has no fan offset, so its third card
    // at 138 + 2 = 140 shows the small shift of a squared pile.
    EXPECT_EQ(table.pile(7)->cards()[6].y, 233);
    EXPECT_EQ(table.pile(7)->cards()[6].x, 683);
    EXPECT_EQ(table.pile(8)->cards()[2].x, 140);
    EXPECT_EQ(table.pile(0)->cards()[0].x, 35);
}

TEST(Table, ClearPilesThenLayoutAllLeavesEmptyPilesOnly) {
    CardTable table;
    addKlondikePiles(table);
    for (int index = 0; index < table.pileCount(); ++index) {
        table.pile(index)->append(stackOf({index, index + 13}));
    }
    Pile* foundation = table.pileAt(360, 11);
    table.clearPiles();
    table.layoutAll();
    // Clearing removes the cards but not the piles, and the rules and flags checked below are
    // still in place.
    ASSERT_EQ(table.pileCount(), 13);
    for (int index = 0; index < table.pileCount(); ++index) {
        EXPECT_TRUE(table.pile(index)->empty()) << "pile " << index;
    }
    EXPECT_EQ(table.selected, foundation);
    EXPECT_EQ(table.pile(1)->dropRules, TableauRules);
    EXPECT_EQ(table.pile(9)->flags(), FoundationFlags);
}

} // namespace
