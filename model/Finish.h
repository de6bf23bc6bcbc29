#pragma once

#include <optional>

#include "CardTable.h"
#include "Move.h"

// Whether the rest of the game is certain: the stock and the waste are empty
// and no card on the table is face down, so every column is a run that the
// foundations take card by card.
bool gameDecided(const CardTable& table);

// The next card the game sends home by itself: of the columns' top cards a
// foundation takes, the lowest rank (the lower column on a tie); none when
// no foundation takes any.
std::optional<Move> nextFinishingMove(CardTable& table);
