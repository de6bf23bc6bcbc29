/*
 * Checks CardStack against small hand-written stacks, then its shuffle against the C library's
 * random generator. Expected contents are lists of ids, bottom first, built with stackOf and read
 * back with idsOf, so index 0 is the bottom card and the last index the top. The shuffle tests
 * share testSeams.fixedTime: a test sets it before calling shuffle, which seeds the generator from
 * that second. As the generator is global to the process, the order of srand, rand and shuffle
 * calls matters in these tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "CardFixtures.h"
#include "model/CardStack.h"
#include "model/GameClock.h"
#include "seams/TestSeams.h"

namespace {

using Ids = std::vector<int>;

// One request to take count cards off the top of a stack, with the ids expected in the new stack
// and in the source afterwards, both bottom first.
struct TakeCase {
    int count;
    Ids taken;
    Ids left;
};

TEST(CardStack, TakingConstructorKeepsTheOrderTheCardsHad) {
    // The source has four cards, so 3 leaves only the bottom one. A count of 9 takes everything
    // there is, while 0 and -2 take nothing and leave the source whole.
    const TakeCase cases[] = {
        {3, {20, 30, 40}, {10}},   {1, {40}, {10, 20, 30}},   {4, {10, 20, 30, 40}, {}},
        {9, {10, 20, 30, 40}, {}}, {0, {}, {10, 20, 30, 40}}, {-2, {}, {10, 20, 30, 40}},
    };
    for (const TakeCase& c : cases) {
        CardStack source = stackOf({10, 20, 30, 40});
        CardStack taken(source, c.count);
        EXPECT_EQ(idsOf(taken), c.taken) << "count " << c.count;
        EXPECT_EQ(idsOf(source), c.left) << "count " << c.count;
    }
}

TEST(CardStack, TakenCardsKeepPositionAndFace) {
    // Index 1 is the top card of the source. Taken alone, it becomes index 0 of the new stack and
    // must bring its place and face along.
    CardStack source = stackOf({10, 20});
    source[1].setPosition(35, 153);
    source[1].setFaceUp(false);
    CardStack taken(source, 1);
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0].x, 35);
    EXPECT_EQ(taken[0].y, 153);
    EXPECT_TRUE(taken[0].isFaceDown());
}

TEST(CardStack, FillNewDeckReplacesWhateverWasThere) {
    CardStack stack = stackOf({7, 7, 7});
    stack[0].setFaceUp(false);
    stack.fillNewDeck();
    ASSERT_EQ(stack.size(), 52);
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(stack[i].id, i);
        EXPECT_TRUE(stack[i].isFaceUp()) << "index " << i;
    }
}

TEST(CardStack, EmptyStackAnswersWithFaceUpAceOfSuitZero) {
    CardStack stack;
    // Each call meets an empty stack, and indexes past the end get the same answer as popTop. The
    // answer is not a default Card, whose id is 1.
    const Card answers[] = {stack.popTop(), stack.removeAt(0), stack.removeAt(5), stack.copyAt(3)};
    for (const Card& card : answers) {
        EXPECT_EQ(card.id, 0);
        EXPECT_TRUE(card.isFaceUp());
    }
    EXPECT_TRUE(stack.empty());
}

TEST(CardStack, RemovingAndCopying) {
    CardStack stack = stackOf({10, 20, 30, 40});
    EXPECT_EQ(stack.copyAt(2).id, 30);
    EXPECT_EQ(stack.size(), 4);
    EXPECT_EQ(stack.removeAt(1).id, 20);
    EXPECT_EQ(idsOf(stack), (Ids{10, 30, 40}));
    EXPECT_EQ(stack.popTop().id, 40);
    EXPECT_EQ(idsOf(stack), (Ids{10, 30}));
}

TEST(CardStack, AppendAllPutsOtherOnTopInOrderAndLeavesItAlone) {
    CardStack stack = stackOf({1, 2});
    const CardStack other = stackOf({30, 31, 32});
    stack.appendAll(other);
    EXPECT_EQ(idsOf(stack), (Ids{1, 2, 30, 31, 32}));
    EXPECT_EQ(idsOf(other), (Ids{30, 31, 32}));
}

TEST(CardStack, ReverseInsertAndSort) {
    CardStack stack = stackOf({10, 20, 30});
    stack.reverse();
    EXPECT_EQ(idsOf(stack), (Ids{30, 20, 10}));

    // From 30, 20, 10 the inserts give 5, 30, 20, 10, then 5, 30, 6, 20, 10. Inserting at size()
    // is allowed and puts the 7 on top.
    stack.insertAt(0, Card(5));
    stack.insertAt(2, Card(6));
    stack.insertAt(stack.size(), Card(7));
    EXPECT_EQ(idsOf(stack), (Ids{5, 30, 6, 20, 10, 7}));

    // Ranks: 6, 5, 7, 8, 11, 8.
    stack.sortByRank();
    // Ids 20 and 7 both have rank 8, so ranks are compared rather than ids, and the order among
    // equals is left open.
    std::vector<int> ranks;
    for (int i = 0; i < stack.size(); ++i)
        ranks.push_back(stack[i].rank());
    EXPECT_EQ(ranks, (std::vector<int>{5, 6, 7, 8, 8, 11}));
    // Id 13 is rank 1 and id 1 is rank 2, so comparing by id would give the opposite answers.
    EXPECT_TRUE(compareByRank(Card(13), Card(1)));
    EXPECT_FALSE(compareByRank(Card(1), Card(13)));
}

TEST(CardStack, SetAllFaceUpTurnsEveryCard) {
    CardStack stack = stackOf({1, 2, 3});
    stack.setAllFaceUp(false);
    for (int i = 0; i < stack.size(); ++i)
        EXPECT_TRUE(stack[i].isFaceDown());
    stack.setAllFaceUp(true);
    for (int i = 0; i < stack.size(); ++i)
        EXPECT_TRUE(stack[i].isFaceUp());
}

TEST(CardStack, IndexAtFindsTheTopmostCardUnderThePoint) {
    CardStack stack = stackOf({3, 4});
    stack[0].setPosition(10, 10);
    stack[1].setPosition(10, 26);
    // The cards cover y from 10 to 107 and from 26 to 123, both x from 10 to 83. At (20, 30) they
    // overlap and the upper one wins; (83, 25) is one row above it and finds the lower; x = 84 is
    // just past both.
    const struct {
        int px, py, index;
    } cases[] = {
        {20, 30, 1}, {20, 20, 0}, {20, 5, -1}, {83, 123, 1}, {83, 25, 0}, {84, 30, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stack.indexAt(c.px, c.py), c.index) << "(" << c.px << ", " << c.py << ")";
    }
    EXPECT_EQ(CardStack().indexAt(0, 0), -1);
}

TEST(CardStack, CopiesAreIndependent) {
    CardStack original = stackOf({1, 2});
    CardStack copy = original;
    copy.push(Card(3));
    copy[0].setId(40);
    EXPECT_EQ(idsOf(original), (Ids{1, 2}));
    EXPECT_EQ(idsOf(copy), (Ids{40, 2, 3}));
}

class Shuffle : public ::testing::Test {
  protected:
    SeamsScope seams;

    static Ids shuffledDeck(std::time_t second) {
        // The fixed second stays set after the return, so each call sets it anew before shuffling.
        testSeams.fixedTime = second;
        CardStack deck;
        deck.fillNewDeck();
        deck.shuffle();
        return idsOf(deck);
    }
};

TEST_F(Shuffle, SameSecondGivesTheSameOrder) {
    const Ids first = shuffledDeck(1700000000);
    // Whatever the generator did in between, the shuffle reseeds it.
    for (int i = 0; i < 5; ++i)
        std::rand();
    EXPECT_EQ(shuffledDeck(1700000000), first);
}

TEST_F(Shuffle, AnotherSecondGivesAnotherOrder) {
    EXPECT_NE(shuffledDeck(1700000000), shuffledDeck(1700000001));
}

TEST_F(Shuffle, ResultIsAPermutationThatMovesCards) {
    Ids ids = shuffledDeck(1234567);
    EXPECT_NE(ids, idsOf([] {
                  CardStack deck;
                  deck.fillNewDeck();
                  return deck;
              }()));
    std::vector<bool> seen(52, false);
    for (int id : ids) {
        // These two checks stop the test at once, because an id out of range would index outside
        // seen below.
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 52);
        EXPECT_FALSE(seen[static_cast<size_t>(id)]) << "id " << id << " twice";
        seen[static_cast<size_t>(id)] = true;
    }
}

// One rand() per position from 1 upwards, none for position 0: after the
// shuffle the generator stands exactly size - 1 draws past the seed.
TEST_F(Shuffle, DrawsOneNumberPerPositionAfterTheFirst) {
    const std::time_t second = 99991;
    for (int size : {0, 1, 2, 3, 52}) {
        CardStack stack;
        for (int i = 0; i < size; ++i)
            stack.push(Card(i));
        testSeams.fixedTime = second;
        stack.shuffle();
        // This draw has to be taken before the srand below, which puts the generator back to the
        // seed. For sizes 0 and 1 nothing is skipped, so the shuffle must have seeded without
        // drawing; for 52 it is 51 draws.
        const int next = std::rand();

        std::srand(static_cast<unsigned>(second));
        for (int i = 1; i < size; ++i)
            std::rand();
        EXPECT_EQ(next, std::rand()) << "size " << size;
    }
}

TEST_F(Shuffle, SmallStacksAreUnchanged) {
    testSeams.fixedTime = 42;
    CardStack none;
    none.shuffle();
    EXPECT_TRUE(none.empty());
    CardStack one = stackOf({17});
    one.shuffle();
    EXPECT_EQ(idsOf(one), (Ids{17}));
}

// Three cards, worked through by hand from the two draws the shuffle makes:
// position 1 swaps with r1 % 2, then position 2 with r2 % 3.
TEST_F(Shuffle, ThreeCardsFollowTheDrawsInOrder) {
    for (std::time_t second : {1, 2, 3, 77, 1700000000}) {
        // Both draws are made ahead of the shuffle, which restarts the same sequence. An odd r1
        // swaps position 1 with itself. With r1 even and r2 % 3 equal to 0, the cards go from 10,
        // 20, 30 to 20, 10, 30 and then to 30, 10, 20.
        std::srand(static_cast<unsigned>(second));
        const int r1 = std::rand();
        const int r2 = std::rand();
        Ids expected{10, 20, 30};
        std::swap(expected[1], expected[static_cast<size_t>(r1 % 2)]);
        std::swap(expected[2], expected[static_cast<size_t>(r2 % 3)]);

        CardStack stack = stackOf({10, 20, 30});
        testSeams.fixedTime = second;
        stack.shuffle();
        EXPECT_EQ(idsOf(stack), expected) << "second " << second;
    }
}

TEST_F(Shuffle, ClockFollowsTheRealTimeUnlessFixed) {
    testSeams.fixedTime = 12345;
    EXPECT_EQ(gameTime(), 12345);
    testSeams.fixedTime.reset();
    // The game's clock is read between two readings of the real one, so a second that ticks over
    // meanwhile does not fail the test.
    const std::time_t before = std::time(nullptr);
    const std::time_t now = gameTime();
    const std::time_t after = std::time(nullptr);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

} // namespace
