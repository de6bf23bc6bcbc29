#pragma once

#include <cstdint>

#include "CardStack.h"
#include "CardTable.h"

// Every kind of change the player makes to the table.
enum class MoveKind : std::uint8_t {
    // Cards carried from one pile to another by a drag: the top `count` cards
    // of `from`, put on `to` in the same order and with the same faces.
    Transfer,
    // A column's or the waste's top card sent to its foundation by a click;
    // it changes the table exactly as a Transfer of one card does.
    SendHome,
    // The stock's top card dealt face up to the waste.
    Deal,
    // The whole waste, `count` cards, turned back face down into the empty
    // stock, so that its first card is dealt first again.
    Recycle,
    // The face-down top card of column `from` turned face up.
    TurnUp,
};

// One change to the table as a value: enough to make it again and to take it
// back, and nothing of the cards themselves, which are where the move left
// them. Four bytes, so that a deal's whole history costs almost nothing.
struct Move {
    MoveKind kind = MoveKind::Transfer;
    std::int8_t from = -1;
    std::int8_t to = -1;
    std::uint8_t count = 0;
};
static_assert(sizeof(Move) == 4, "a move is four bytes");

bool operator==(const Move& a, const Move& b);
inline bool operator!=(const Move& a, const Move& b) { return !(a == b); }

Move transferMove(int from, int to, int count);
Move sendHomeMove(int from, int to);
Move dealMove();
Move recycleMove(int count);
Move turnUpMove(int column);

// Whether the move carries cards that a picture can glide (Transfer and
// SendHome); the others change the table where it stands.
bool movesCards(const Move& move);

// The cards a move takes off the pile they leave, as they will lie on the pile
// they reach (turned and ordered): the hand the game glides. `forward` takes
// them for the move itself, from `from` to `to`; otherwise for taking it
// back, from `to` to `from`. Nothing for a TurnUp.
CardStack takeMovedCards(CardTable& table, const Move& move, bool forward);
// The pile `takeMovedCards` takes the cards to.
Pile* movedCardsTarget(CardTable& table, const Move& move, bool forward);

// Makes the move, or takes it back, on the table at once; both piles are laid
// out again. The move must be one that was made on this table (or can be).
void applyMove(CardTable& table, const Move& move);
void revertMove(CardTable& table, const Move& move);
