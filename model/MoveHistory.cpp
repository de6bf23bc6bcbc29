/*
 * Keeps one list split by `made`: undo and redo only shift that mark, while record cuts off the
 * moves after it.
 */
#include "MoveHistory.h"

void MoveHistory::record(const Move& move) {
    moves.resize(made);
    moves.push_back(move);
    made = moves.size();
}

const Move* MoveHistory::undo() {
    if (!canUndo()) return nullptr;
    // The pointer leads into `moves`, so use it before the next record or clear.
    return &moves[--made];
}

const Move* MoveHistory::redo() {
    if (!canRedo()) return nullptr;
    return &moves[made++];
}

const Move* MoveHistory::last() const { return canUndo() ? &moves[made - 1] : nullptr; }

void MoveHistory::clear() {
    moves.clear();
    made = 0;
}
