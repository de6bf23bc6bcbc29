#pragma once

#include <optional>

#include "CardTable.h"
#include "Move.h"

// One move that helps, or none. In order of preference: a card sent to its
// foundation; a face-down card turned up, or a column's run carried off the
// face-down card under it or off an empty column (a king may take it then,
// so a run that begins with a king is carried only off a face-down card);
// the waste's card carried to a column; and when nothing else is left, a
// deal or the waste turned back. `last`, the move just made, is never
// suggested back: the same cards straight back to where they came from.
std::optional<Move> findHint(CardTable& table, const Move* last);
