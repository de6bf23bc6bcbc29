#pragma once

#include <vector>

#include "CardTable.h"
#include "Move.h"

// Every move the Klondike rules allow on the table as it stands, as the
// player's controls make them: a deal or the waste turned back, a face-down
// column top turned up, a column's top card or the waste's sent to its
// foundation, and each run a drag may carry to another pile that takes it (a
// column's face-up run or part of it, the waste's or a foundation's top card,
// to a column; the top of a foundation is never carried to another
// foundation, which takes the same card only when it is the same suit's).
std::vector<Move> legalMoves(CardTable& table);

// The cards `move` carries, copied, as they lie now on the pile they leave.
CardStack carriedCards(const CardTable& table, const Move& move);
