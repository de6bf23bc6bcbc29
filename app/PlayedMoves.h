#pragma once

#include "model/Move.h"

// The deal's moves as the game plays them (PlayedMoves.cpp) and what follows
// a move (Finish.cpp). The history itself is the model's MoveHistory.

// Every change the player makes to the table is recorded here once it is
// made; a change that puts everything back where it was is no move.
void recordMove(const Move& move);
// Makes a move the game decides by itself, shown as the player's moves are,
// and records it.
void playMove(const Move& move);
// A new deal's history starts empty.
void forgetMoves();
// The last move made, or null.
const Move* lastMove();
// Whether a move was recorded since the last time this was asked.
bool movedSinceAsked();

// The stock's empty-slot mark as stock and waste now call for it: nothing
// left in either, or a waste to turn back. True when it changed.
bool markStock();

// Once a move has left the rest of the game certain, plays the remaining
// cards home one glide after another, lowest rank first, until none is left,
// or until Escape, N or the window system's quit request waits in the queue.
void finishIfDecided();
// A won game plays its cascade and is dealt again.
void celebrateIfWon();
