/*
 * Checks the end of a game and the hints on tables laid out by hand. Each case lists a few piles
 * as Placed entries, which tableOf puts on an otherwise empty Klondike table, and the model's
 * answer is compared with an expected flag or Move. The finishing test also applies each move it
 * is given, so that the next question is asked of the changed table. The hint cases put competing
 * moves on one table to show which is preferred.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "CardFixtures.h"
#include "model/Finish.h"
#include "model/Hint.h"

namespace {

// Spades and clubs are black, hearts and diamonds red.
constexpr int Spades = 0, Hearts = 1, Clubs = 2, Diamonds = 3;

// Ranks count from 1, so the 3 of hearts is 13 + 3 - 1 = 15.
int cardId(int suit, int rank) { return suit * CardsPerSuit + rank - 1; }

// The cards to put on one pile, given by its number in the table. When faceUp is not empty it
// needs an entry for each id, since both are read with the same index.
struct Placed {
    int pile;
    std::vector<int> ids;
    // Faces bottom first; empty means every card face up.
    std::vector<bool> faceUp = {};
};

// Cards are pushed straight onto the piles, so a layout need not be one that play could reach.
// Each pile is laid out once its cards are on it, and piles not named get no cards.
CardTable tableOf(const std::vector<Placed>& piles) {
    CardTable table;
    addKlondikePiles(table);
    for (const Placed& p : piles) {
        Pile* pile = table.pile(p.pile);
        for (size_t i = 0; i < p.ids.size(); ++i) {
            Card c(p.ids[i]);
            c.setFaceUp(p.faceUp.empty() || p.faceUp[i]);
            pile->cards().push(c);
        }
        pile->layout();
    }
    return table;
}

// A foundation's contents from the ace at the bottom up to rank.
std::vector<int> suitUpTo(int suit, int rank) {
    std::vector<int> ids;
    for (int r = 1; r <= rank; ++r)
        ids.push_back(cardId(suit, r));
    return ids;
}

TEST(Finish, TheGameIsDecidedOnlyWithStockAndWasteEmptyAndNoCardFaceDown) {
    // Each refused row breaks one part of the rule. The waste card is face up, so the waste alone
    // refuses it, and the last row shows that cards below the top of a column count too.
    const struct {
        const char* what;
        std::vector<Placed> piles;
        bool decided;
    } rows[] = {
        {"every card face up on the columns",
         {{FirstColumnPile, {cardId(Spades, 3), cardId(Hearts, 2)}}},
         true},
        {"a card left in the stock",
         {{StockPile, {cardId(Spades, 3)}, {false}}, {FirstColumnPile, {cardId(Hearts, 2)}}},
         false},
        {"a card left on the waste", {{WastePile, {cardId(Spades, 3)}}}, false},
        {"a face-down card under a face-up one",
         {{FirstColumnPile + 4, {cardId(Spades, 3), cardId(Hearts, 2)}, {false, true}}},
         false},
    };
    for (const auto& row : rows) {
        const CardTable table = tableOf(row.piles);
        EXPECT_EQ(gameDecided(table), row.decided) << row.what;
    }
}

TEST(Finish, TheLowestRankGoesHomeFirst) {
    // Spades are home up to 4, hearts up to 2: the 3 of hearts on column 5
    // goes before the 5 of spades on column 2, and then the 5.
    CardTable table = tableOf({{FirstFoundationPile, suitUpTo(Spades, 4)},
                               {FirstFoundationPile + 1, suitUpTo(Hearts, 2)},
                               {FirstColumnPile + 1, {cardId(Spades, 5)}},
                               {FirstColumnPile + 4, {cardId(Hearts, 4), cardId(Hearts, 3)}},
                               {FirstColumnPile + 6, {cardId(Spades, 9)}}});
    // Taking the 3 of hearts uncovers the 4, which is still lower than the 5 of spades. That is
    // why the same move, from column 5 to the hearts foundation, is expected twice before the 5
    // goes.
    std::optional<Move> next = nextFinishingMove(table);
    ASSERT_TRUE(next);
    EXPECT_TRUE(*next == sendHomeMove(FirstColumnPile + 4, FirstFoundationPile + 1));
    applyMove(table, *next);
    next = nextFinishingMove(table);
    ASSERT_TRUE(next);
    EXPECT_TRUE(*next == sendHomeMove(FirstColumnPile + 4, FirstFoundationPile + 1));
    applyMove(table, *next);
    next = nextFinishingMove(table);
    ASSERT_TRUE(next);
    EXPECT_TRUE(*next == sendHomeMove(FirstColumnPile + 1, FirstFoundationPile));
    applyMove(table, *next);
    // The 9 of spades waits for 6, 7 and 8, which are nowhere.
    EXPECT_FALSE(nextFinishingMove(table));
}

TEST(Hint, PrefersHomeThenUncoveringThenTheWasteThenTheStock) {
    // In the first row the 7 of spades could go on the 8 of hearts and uncover a card, yet the ace
    // wins. In the third, the waste's 8 of diamonds would fit on the 9 of spades but comes second.
    // In the fourth, the jack of spades could go on the queen of diamonds, but would only bare a
    // face-up queen, so the waste's jack goes to the queen of clubs.
    const struct {
        const char* what;
        std::vector<Placed> piles;
        // No value means that no hint is expected.
        std::optional<Move> hint;
    } rows[] = {
        {"an ace goes home before a run uncovers a card",
         {{FirstColumnPile, {cardId(Hearts, 9), cardId(Spades, 7)}, {false, true}},
          {FirstColumnPile + 1, {cardId(Hearts, 8)}},
          {FirstColumnPile + 2, {cardId(Hearts, 1)}},
          {StockPile, {cardId(Spades, 12)}, {false}}},
         sendHomeMove(FirstColumnPile + 2, FirstFoundationPile)},
        {"a face-down top card is turned up",
         {{FirstColumnPile + 3, {cardId(Hearts, 9)}, {false}},
          {StockPile, {cardId(Spades, 12)}, {false}}},
         turnUpMove(FirstColumnPile + 3)},
        {"a card carried off a face-down card, before the waste's",
         {{FirstColumnPile, {cardId(Hearts, 9), cardId(Spades, 7)}, {false, true}},
          {FirstColumnPile + 1, {cardId(Hearts, 8)}},
          {FirstColumnPile + 2, {cardId(Spades, 9)}},
          {WastePile, {cardId(Diamonds, 8)}}},
         transferMove(FirstColumnPile, FirstColumnPile + 1, 1)},
        {"the waste's card to a column; a card moved between face-up cards does not help",
         {{FirstColumnPile, {cardId(Spades, 13), cardId(Hearts, 12), cardId(Spades, 11)}},
          {FirstColumnPile + 1, {cardId(Diamonds, 12)}},
          {FirstColumnPile + 2, {cardId(Hearts, 13), cardId(Clubs, 12)}},
          {WastePile, {cardId(Diamonds, 11)}}},
         transferMove(WastePile, FirstColumnPile + 2, 1)},
        {"a column emptied for a king, but a king not moved to an empty column",
         {{FirstColumnPile, {cardId(Spades, 13)}},
          {FirstColumnPile + 2, {cardId(Hearts, 12)}},
          {FirstColumnPile + 3, {cardId(Hearts, 13)}}},
         transferMove(FirstColumnPile + 2, FirstColumnPile, 1)},
        {"the stock when nothing else helps",
         {{FirstColumnPile, {cardId(Spades, 13)}}, {StockPile, {cardId(Spades, 2)}, {false}}},
         dealMove()},
        {"the waste turned back when the stock is empty",
         {{FirstColumnPile, {cardId(Spades, 13)}}, {WastePile, {cardId(Spades, 2)}}},
         recycleMove(1)},
        {"nothing helps", {{FirstColumnPile, {cardId(Spades, 13)}}}, std::nullopt},
    };
    for (const auto& row : rows) {
        CardTable table = tableOf(row.piles);
        // The second argument is the last move made; null stands for a game without one.
        const std::optional<Move> hint = findHint(table, nullptr);
        // This must hold before the moves are compared, since the expected one is read without a
        // further check.
        ASSERT_EQ(hint.has_value(), row.hint.has_value()) << row.what;
        if (hint) {
            EXPECT_TRUE(*hint == *row.hint) << row.what;
        }
    }
}

} // namespace
