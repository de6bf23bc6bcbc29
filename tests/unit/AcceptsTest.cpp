/*
 * Checks which offered stacks a pile takes under each combination of flags and drop rules, and
 * when the asking itself changes the pile. Table rows are turned into a pile and an offer by two
 * small builders, then passed to Pile::accepts. That call may add DropOrEqual to the pile's own
 * dropRules, so one set of tests looks at the answer and another at the rules left behind. The
 * last test checks the function that works out the added bit, without a pile.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CardFixtures.h"
#include "model/Pile.h"
#include "model/PlacementRules.h"

namespace {

// A visible pile that takes drops and has no other flag, so that a row's answer turns on its rules
// and cards. Leaving out PileDropTarget turns a take into a refusal, as the rows with plain
// PileVisible expect.
constexpr unsigned Target = PileVisible | PileDropTarget;
constexpr unsigned Col = TableauFlags;
constexpr unsigned ColRules = TableauRules;
constexpr unsigned Fnd = FoundationFlags;
constexpr unsigned FndRules = FoundationRules;
// Both rank directions together switch rank order off, so a row can look at
// one other rule alone.
constexpr unsigned AnyRank = DropHigher | DropLower;

// Two separate enums rather than plain bools: the rows read as words, and a face put where an
// answer belongs does not compile.
enum Top : bool { Down = false, Up = true };
enum Answer : bool { Refuse = false, Take = true };

struct AcceptCase {
    const char* what;
    unsigned flags;
    unsigned rules;
    // May be empty, and then the row's Top has no effect, because there is no card to turn.
    std::vector<int> pileIds; // bottom first; only the top card's face varies
    Top top;
    std::vector<int> offered; // bottom first
    Answer answer;
};

// Builds the pile a row describes. The kind is Tableau even for foundation and waste rows, so rows
// differ only in flags, rules and cards, not in kind.
Pile buildPile(unsigned flags, unsigned rules, const std::vector<int>& ids, Top top) {
    Pile pile(Tableau, flags, rules, GrabRest, 0, 35, 137, 0, 16);
    for (int id : ids)
        pile.cards().push(Card(id));
    // An empty pile has no top card, and size() - 1 would be -1.
    if (!pile.empty()) pile.setCardFaceUp(top == Up, pile.size() - 1);
    pile.layout();
    return pile;
}

// The first id is pushed first and so becomes the bottom card, the one that the pile's rules
// compare with its top.
CardStack offer(const std::vector<int>& ids) {
    CardStack stack;
    for (int id : ids)
        stack.push(Card(id));
    return stack;
}

// An id is suit * 13 + rank - 1, with the ace as rank 1. So 24 is 1 * 13 + 11, the queen of suit
// 1, and goes on 12, the king of suit 0: one rank lower and of the other parity. 37 is the queen
// of suit 2, refused because both suits are even. Bits that oppose each other cancel out rather
// than refuse: with both distance limits set, 21 (rank 9) still goes on 4 (rank 5). The two
// empty-pile rules are the exception, as together they refuse ace and king alike.
const AcceptCase cases[] = {
    // A tableau column with the king of suit 0 (id 12) on top.
    {"queen of suit 1 on king", Col, ColRules, {3, 12}, Up, {24}, Take},
    {"queen of suit 1, cards above", Col, ColRules, {3, 12}, Up, {24, 10, 51, 0}, Take},
    {"queen of suit 3 on king", Col, ColRules, {12}, Up, {50}, Take},
    {"queen of suit 2: same parity", Col, ColRules, {12}, Up, {37}, Refuse},
    {"jack of suit 1: two lower", Col, ColRules, {12}, Up, {23}, Refuse},
    {"king of suit 1: not lower", Col, ColRules, {12}, Up, {25}, Refuse},
    {"column top face down", Col, ColRules, {12}, Down, {24}, Refuse},

    // Empty tableau column.
    {"king on empty column", Col, ColRules, {}, Up, {25}, Take},
    {"king under other cards", Col, ColRules, {}, Up, {38, 0, 51}, Take},
    {"queen on empty column", Col, ColRules, {}, Up, {24}, Refuse},
    {"ace on empty column", Col, ColRules, {}, Up, {0}, Refuse},

    // Foundations: empty, then holding the ace of suit 0.
    {"ace, cards above, empty foundation", Fnd, FndRules, {}, Up, {13, 5, 40}, Take},
    {"ace on empty foundation", Fnd, FndRules, {}, Up, {39}, Take},
    {"two on empty foundation", Fnd, FndRules, {}, Up, {1}, Refuse},
    {"two of suit 0 on its ace", Fnd, FndRules, {0}, Up, {1}, Take},
    {"two of suit 0, a card above", Fnd, FndRules, {0}, Up, {1, 20}, Refuse},
    {"three of suit 0 on the ace", Fnd, FndRules, {0}, Up, {2}, Refuse},
    {"two of suit 1 on ace of suit 0", Fnd, FndRules, {0}, Up, {14}, Refuse},
    {"ace of suit 1 on ace of suit 0", Fnd, FndRules, {0}, Up, {13}, Refuse},

    // Empty-pile rules.
    {"no empty rule", Target, DropAny, {}, Up, {0}, Refuse},
    {"both empty rules, ace", Target, DropKingOnEmpty | DropAceOnEmpty, {}, Up, {0}, Refuse},
    {"both empty rules, king", Target, DropKingOnEmpty | DropAceOnEmpty, {}, Up, {12}, Refuse},
    {"empty pile ignores flags", 0, DropAceOnEmpty, {}, Up, {26, 7}, Take},

    // DropAny.
    {"any on a drop target", Target, DropAny, {5}, Up, {20, 33, 2}, Take},
    {"any beats the other rules",
     Target,
     DropAny | DropSingleCard | DropSameSuit,
     {5},
     Up,
     {20, 33},
     Take},
    {"any on a face-down top", Target, DropAny, {5}, Down, {20}, Refuse},
    {"any, no drop target (waste)", WasteFlags, DropAny, {5}, Up, {20}, Refuse},
    {"empty waste", WasteFlags, DropAny, {}, Up, {12}, Refuse},

    // No rank direction: equal rank of any suit (top: rank 5, id 4).
    {"rules 0, same rank, suit 1", Target, 0, {4}, Up, {17}, Take},
    {"rules 0, same rank, suit 3", Target, 0, {4}, Up, {43}, Take},
    {"rules 0, one higher", Target, 0, {4}, Up, {5}, Refuse},
    {"rules 0, one lower", Target, 0, {4}, Up, {3}, Refuse},
    {"rules 0, no drop target", PileVisible, 0, {4}, Up, {17}, Refuse},
    {"odd only, no direction", Target, DropOddSuitOnly, {4}, Up, {17}, Take},

    // Rank order (top: rank 5, id 4).
    {"higher, equal", Target, DropHigher, {4}, Up, {17}, Refuse},
    {"higher, above", Target, DropHigher, {4}, Up, {21}, Take},
    {"higher or equal, equal", Target, DropHigher | DropOrEqual, {4}, Up, {17}, Take},
    {"higher or equal, below", Target, DropHigher | DropOrEqual, {4}, Up, {16}, Refuse},
    {"lower, equal", Target, DropLower, {4}, Up, {17}, Refuse},
    {"lower, below", Target, DropLower, {4}, Up, {13}, Take},
    {"lower or equal, equal", Target, DropLower | DropOrEqual, {4}, Up, {17}, Take},
    {"lower or equal, above", Target, DropLower | DropOrEqual, {4}, Up, {18}, Refuse},
    {"both directions, far below", Target, AnyRank, {6}, Up, {1}, Take},
    {"both directions, far above", Target, AnyRank, {6}, Up, {12}, Take},

    // Rank distance.
    {"one up, two above", Target, DropHigher | DropAtMostOneUp, {4}, Up, {19}, Refuse},
    {"one up, one above", Target, DropHigher | DropAtMostOneUp, {4}, Up, {18}, Take},
    {"one down, two below", Target, DropLower | DropAtMostOneDown, {4}, Up, {15}, Refuse},
    {"one down, one below", Target, DropLower | DropAtMostOneDown, {4}, Up, {16}, Take},
    {"distances cancel",
     Target,
     DropHigher | DropAtMostOneUp | DropAtMostOneDown,
     {4},
     Up,
     {21},
     Take},

    // Single card.
    {"single card, one", Target, AnyRank | DropSingleCard, {4}, Up, {30}, Take},
    {"single card, two", Target, AnyRank | DropSingleCard, {4}, Up, {30, 31}, Refuse},

    // Colour and suit (top: id 4 of suit 0, or id 45 of suit 3).
    {"alternate, even on even", Target, AnyRank | DropAlternateColour, {4}, Up, {30}, Refuse},
    {"alternate, odd on even", Target, AnyRank | DropAlternateColour, {4}, Up, {17}, Take},
    {"alternate, odd on odd", Target, AnyRank | DropAlternateColour, {45}, Up, {17}, Refuse},
    {"alternate, even on odd", Target, AnyRank | DropAlternateColour, {45}, Up, {30}, Take},
    {"odd only, even card", Target, AnyRank | DropOddSuitOnly, {4}, Up, {30}, Refuse},
    {"odd only, odd card", Target, AnyRank | DropOddSuitOnly, {4}, Up, {43}, Take},
    {"even only, odd card", Target, AnyRank | DropEvenSuitOnly, {4}, Up, {17}, Refuse},
    {"even only, even card", Target, AnyRank | DropEvenSuitOnly, {4}, Up, {30}, Take},
    {"parities cancel, even",
     Target,
     AnyRank | DropOddSuitOnly | DropEvenSuitOnly,
     {4},
     Up,
     {30},
     Take},
    {"parities cancel, odd",
     Target,
     AnyRank | DropOddSuitOnly | DropEvenSuitOnly,
     {4},
     Up,
     {17},
     Take},
    {"same suit, same", Target, AnyRank | DropSameSuit, {4}, Up, {9}, Take},
    {"same suit, other", Target, AnyRank | DropSameSuit, {4}, Up, {30}, Refuse},
};

TEST(PileAccepts, RuleTable) {
    for (const AcceptCase& c : cases) {
        // Each row needs a fresh pile, since accepts may change dropRules and would carry one
        // row's change into the next.
        Pile pile = buildPile(c.flags, c.rules, c.pileIds, c.top);
        EXPECT_EQ(pile.accepts(offer(c.offered)), c.answer == Take) << c.what;
    }
}

// A row for the side effect of accepts: one offered card, and the rules the pile should hold
// afterwards.
struct LearnCase {
    const char* what;
    unsigned flags;
    unsigned rules;
    std::vector<int> pileIds;
    Top top;
    int offered;
    // The whole value of dropRules, not just the added bit, so a rule that is lost or wrongly
    // added also fails the row.
    unsigned rulesAfter;
};

// DropOrEqual is written into the pile only when the test gets that far: a
// refusal or acceptance decided earlier leaves the rules as they were.
TEST(PileAccepts, PileLearnsOrEqualOnlyWhenTheRankRulesAreReached) {
    // What counts is how far the test gets, not its answer. Id 5 (rank 6) on id 4 (rank 5) is
    // refused on rank, yet the pile has learned DropOrEqual by then. Id 30 has the same rank as id
    // 4 but also an even suit, so under DropAlternateColour it is refused earlier and the rules
    // stay as they were.
    const LearnCase learnCases[] = {
        {"accepted on equal rank", Target, 0, {4}, Up, 17, DropOrEqual},
        {"refused on rank", Target, 0, {4}, Up, 5, DropOrEqual},
        {"with a suit rule", Target, DropOddSuitOnly, {4}, Up, 17, DropOddSuitOnly | DropOrEqual},
        {"empty pile", Target, 0, {}, Up, 0, 0},
        {"face-down top", Target, 0, {4}, Down, 17, 0},
        {"no drop target", PileVisible, 0, {4}, Up, 17, 0},
        {"taken by DropAny", Target, DropAny, {4}, Up, 30, DropAny},
        {"refused on colour", Target, DropAlternateColour, {4}, Up, 30, DropAlternateColour},
        {"refused on parity", Target, DropEvenSuitOnly, {4}, Up, 17, DropEvenSuitOnly},
        {"a direction is set", Target, DropHigher, {4}, Up, 17, DropHigher},
        {"both directions", Target, AnyRank, {4}, Up, 17, AnyRank},
        {"game column", Col, ColRules, {12}, Up, 24, ColRules},
        {"game foundation", Fnd, FndRules, {0}, Up, 1, FndRules},
    };
    for (const LearnCase& c : learnCases) {
        Pile pile = buildPile(c.flags, c.rules, c.pileIds, c.top);
        // The answer is dropped on purpose, as the table above covers answers and only the change
        // to the pile matters here.
        pile.accepts(offer({c.offered}));
        EXPECT_EQ(pile.dropRules, c.rulesAfter) << c.what;
    }
}

TEST(PileAccepts, LearnedOrEqualStaysForLaterOffers) {
    Pile pile = buildPile(Target, 0, {4}, Up);
    // Rank 6 on rank 5 is refused, but this call is the one that writes DropOrEqual into the pile.
    EXPECT_FALSE(pile.accepts(offer({5})));
    EXPECT_EQ(pile.dropRules, DropOrEqual);
    // Id 30 is 2 * 13 + 4, rank 5 like the top card. With the learned bit in place the pile still
    // takes an equal rank and, below, still refuses rank 4, so learning does not loosen the rule.
    EXPECT_TRUE(pile.accepts(offer({30})));
    EXPECT_FALSE(pile.accepts(offer({3})));
    EXPECT_EQ(pile.dropRules, DropOrEqual);
}

TEST(PileAccepts, OnlyTheBottomOfferedCardCounts) {
    // Cards above the bottom one are not compared, and no face is looked at.
    Pile column = buildPile(Col, ColRules, {12}, Up);
    // Only 24, the queen of suit 1, fits the king. Ids 3 and 49 are a four and a jack, so the
    // three cards form no sequence, and two of them are turned face down as well.
    CardStack run = offer({24, 3, 49});
    run[0].setFaceUp(false);
    run[2].setFaceUp(false);
    EXPECT_TRUE(column.accepts(run));
}

TEST(PileAccepts, EmptyOfferIsRefused) {
    Pile pile = buildPile(Fnd, FndRules, {}, Up);
    // Asked once of an empty pile and once with a card on it, because the two cases are decided by
    // different rules and neither may look for a bottom card that is not there.
    EXPECT_FALSE(pile.accepts(CardStack()));
    pile.cards().push(Card(0));
    EXPECT_FALSE(pile.accepts(CardStack()));
}

TEST(PlacementRules, ImpliedOrEqualOnlyWithoutDirection) {
    using placement::withImpliedOrEqual;
    // Each pair is the rules passed in and the rules expected back. The bit is added only when
    // neither direction is set, other bits are kept, and a value that already has it comes back
    // unchanged.
    const unsigned rows[][2] = {
        {0, DropOrEqual},           {DropSameSuit, DropSameSuit | DropOrEqual},
        {DropOrEqual, DropOrEqual}, {DropHigher, DropHigher},
        {DropLower, DropLower},     {AnyRank, AnyRank},
    };
    // Prints the input bits on failure, since these rows carry no description.
    for (const auto& row : rows)
        EXPECT_EQ(withImpliedOrEqual(row[0]), row[1]) << row[0];
}

} // namespace
