/*
 * Plays random legal games and checks that undo and redo lead back through exactly the same
 * tables. The history only hands out moves; the tests change the table themselves with applyMove
 * and revertMove, so the two must be kept in step. After each move play stores a full snapshot,
 * and states[n] is what the table has to equal whenever n moves stand. Along the way each hint is
 * checked against the legal moves and the last move.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CardFixtures.h"
#include "model/Hint.h"
#include "model/LegalMoves.h"
#include "model/MoveHistory.h"
#include "seams/TestSeams.h"

namespace {

// Every pile's cards, in order, with their faces and places.
struct CardState {
    int id, x, y;
    bool faceUp;
    bool operator==(const CardState& o) const {
        return id == o.id && x == o.x && y == o.y && faceUp == o.faceUp;
    }
};
using TableState = std::vector<std::vector<CardState>>;

// The snapshot holds copied values, so later moves on the table do not alter it. Piles come in
// table order and cards bottom first.
TableState stateOf(const CardTable& table) {
    TableState state;
    for (const Pile& p : table.piles) {
        std::vector<CardState> cards;
        for (int i = 0; i < p.size(); ++i) {
            const Card& c = p.cards()[i];
            cards.push_back({c.id, c.x, c.y, c.isFaceUp()});
        }
        state.push_back(cards);
    }
    return state;
}

std::string describe(const Move& m) {
    return "kind " + std::to_string(static_cast<int>(m.kind)) + " from " + std::to_string(m.from) +
           " to " + std::to_string(m.to) + " count " + std::to_string(m.count);
}

// Each second fixes the clock for a deal and also seeds the choice of moves, so a failing game can
// be played again.
constexpr std::time_t Deals[] = {1700000000, 1700000001, 1700003600, 1234567890,
                                 1,          86400,      2000000000, 1600000000};
constexpr int MovesPerDeal = 400;

class RandomPlay : public ::testing::Test {
  protected:
    SeamsScope seams;
    CardTable table;
    MoveHistory history;
    // states[n]: the table after n moves.
    std::vector<TableState> states;
    // Collected over all the deals of a test; deal does not clear it.
    std::set<MoveKind> kindsMade;

    // Starts a game from nothing: the clock is fixed before the cards are dealt, the old piles and
    // history are dropped, and states[0] becomes the fresh deal.
    void deal(std::time_t second) {
        testSeams.fixedTime = second;
        table.piles.clear();
        addKlondikePiles(table);
        dealKlondike(table);
        history.clear();
        states = {stateOf(table)};
    }

    // Makes random legal moves as the player's controls would, checking
    // that each hint on the way is one of them.
    void play(std::mt19937& random, int count) {
        // The generator is passed by reference, so a later call goes on with its sequence instead
        // of repeating the same choices.
        for (int n = 0; n < count; ++n) {
            const std::vector<Move> moves = legalMoves(table);
            ASSERT_FALSE(moves.empty()) << "a deal always leaves a move";
            const std::optional<Move> hint = findHint(table, history.last());
            if (hint) {
                bool legal = false;
                for (const Move& m : moves)
                    legal = legal || m == *hint;
                EXPECT_TRUE(legal) << "hint " << describe(*hint) << " is no legal move";
                const Move* last = history.last();
                if (last && movesCards(*last) && movesCards(*hint)) {
                    // If the last move carried 3 cards from pile 2 to pile 5, a hint to carry 3
                    // from 5 to 2 fails. Both moves must carry cards for their piles to be
                    // compared.
                    EXPECT_FALSE(hint->from == last->to && hint->to == last->from &&
                                 hint->count == last->count)
                        << "hint " << describe(*hint) << " only takes the last move back";
                }
            }
            // The upper bound is inclusive, hence the - 1, which needs the list to be non-empty as
            // asserted above.
            const Move move =
                moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(random)];
            applyMove(table, move);
            history.record(move);
            kindsMade.insert(move.kind);
            // After undos, states still holds the tables of the moves taken back. With 60 made and
            // 20 undone, a new move makes the count 41: the resize keeps states[0] to states[40],
            // and the push adds states[41].
            states.resize(history.madeCount());
            states.push_back(stateOf(table));
        }
    }
};

// Undo after undo gives back each table the game passed through, and redo
// after redo each later one, exactly: every pile's cards, order, faces and
// places.
TEST_F(RandomPlay, UndoAndRedoRetraceEveryTable) {
    for (std::time_t second : Deals) {
        SCOPED_TRACE("deal of second " + std::to_string(second));
        deal(second);
        std::mt19937 random(static_cast<unsigned>(second));
        play(random, MovesPerDeal);
        // A fatal failure inside play only leaves play, so the caller has to stop by itself.
        if (HasFatalFailure()) return;

        // Read before the loop, because the count falls with each undo. After 400 moves, the first
        // undo must give states[399] and the last states[0].
        const int made = static_cast<int>(history.madeCount());
        for (int k = 1; k <= made; ++k) {
            const Move* move = history.undo();
            ASSERT_NE(move, nullptr) << k << " undos";
            revertMove(table, *move);
            ASSERT_TRUE(stateOf(table) == states[static_cast<size_t>(made - k)])
                << "after " << k << " undos, the last taken back " << describe(*move);
        }
        EXPECT_EQ(history.undo(), nullptr) << "an undo past the deal";
        EXPECT_TRUE(stateOf(table) == states[0]);

        // The table is back at the deal here, so redoing k moves must give states[k].
        for (int k = 1; k <= made; ++k) {
            const Move* move = history.redo();
            ASSERT_NE(move, nullptr) << k << " redos";
            applyMove(table, *move);
            ASSERT_TRUE(stateOf(table) == states[static_cast<size_t>(k)])
                << "after " << k << " redos, the last " << describe(*move);
        }
        EXPECT_EQ(history.redo(), nullptr) << "a redo past the latest move";
    }
    // Checked after all the deals together, since a single game need not contain every kind.
    for (MoveKind kind : {MoveKind::Transfer, MoveKind::SendHome, MoveKind::Deal, MoveKind::Recycle,
                          MoveKind::TurnUp})
        EXPECT_EQ(kindsMade.count(kind), 1u)
            << "no move of kind " << static_cast<int>(kind) << " was played";
}

// A move made after undos replaces what could have been redone; the moves
// before it stay and can still be undone.
TEST_F(RandomPlay, ANewMoveAfterUndoClearsTheRedoSide) {
    for (std::time_t second : Deals) {
        SCOPED_TRACE("deal of second " + std::to_string(second));
        deal(second);
        // One more than the other test's seed, so the same deals are played with different
        // choices.
        std::mt19937 random(static_cast<unsigned>(second) + 1);
        play(random, 60);
        if (HasFatalFailure()) return;
        for (int k = 0; k < 20; ++k)
            revertMove(table, *history.undo());
        ASSERT_TRUE(history.canRedo());
        play(random, 1);
        EXPECT_FALSE(history.canRedo());
        EXPECT_EQ(history.redo(), nullptr);
        // 60 made, 20 undone and one new move leave 41, and exactly that many undos lead back to
        // the deal.
        EXPECT_EQ(history.madeCount(), 41u);

        for (int k = 1; k <= 41; ++k)
            revertMove(table, *history.undo());
        EXPECT_TRUE(stateOf(table) == states[0]) << "the deal after undoing every move";
        EXPECT_FALSE(history.canUndo());
    }
}

TEST(MoveHistory, ANewDealStartsEmpty) {
    MoveHistory history;
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(history.redo(), nullptr);
    EXPECT_EQ(history.last(), nullptr);
    // The moves are only recorded, not applied, so no table is needed.
    history.record(dealMove());
    history.record(turnUpMove(3));
    ASSERT_NE(history.last(), nullptr);
    EXPECT_TRUE(*history.last() == turnUpMove(3));
    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.last(), nullptr);
}

} // namespace
