#pragma once

#include <cstddef>
#include <vector>

#include "Move.h"

// The moves of one deal, oldest first, and how many of them are made: those
// after that point were taken back and may be made again. Moves only, never
// a copy of the table, so a long game costs four bytes a move.
class MoveHistory {
  public:
    // A new move: what was taken back can no longer be made again.
    void record(const Move& move);
    // The move to take back, now counted as taken back; null when the table
    // is as dealt.
    const Move* undo();
    // The move to make again, now counted as made; null when none was taken
    // back.
    const Move* redo();
    // The last move made, or null.
    const Move* last() const;
    bool canUndo() const { return made > 0; }
    bool canRedo() const { return made < moves.size(); }
    std::size_t madeCount() const { return made; }
    void clear();

  private:
    std::vector<Move> moves;
    std::size_t made = 0;
};
