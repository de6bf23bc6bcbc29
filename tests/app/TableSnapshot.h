#pragma once

#include <SDL.h>

#include <cstring>
#include <vector>

#include "model/CardTable.h"

// The table and the screen as they stand, to tell whether an undo gave back
// exactly what was there: every pile's cards with their faces and places,
// the stock's empty-slot mark, and every pixel of the display.
struct TableSnapshot {
    std::vector<std::vector<int>> piles;
    std::vector<Uint32> pixels;

    static TableSnapshot of(const CardTable& cards, SDL_Surface* screen) {
        TableSnapshot s;
        for (const Pile& p : cards.piles) {
            std::vector<int> pile = {p.emptyStyle};
            for (int i = 0; i < p.size(); ++i) {
                const Card& c = p.cards()[i];
                pile.insert(pile.end(), {c.id, c.isFaceUp() ? 1 : 0, c.x, c.y});
            }
            s.piles.push_back(pile);
        }
        SDL_LockSurface(screen);
        for (int y = 0; y < screen->h; ++y) {
            const auto* row = static_cast<const Uint32*>(screen->pixels) +
                              static_cast<size_t>(y) * (screen->pitch / 4);
            s.pixels.insert(s.pixels.end(), row, row + screen->w);
        }
        SDL_UnlockSurface(screen);
        return s;
    }

    bool sameTable(const TableSnapshot& o) const { return piles == o.piles; }
    bool samePicture(const TableSnapshot& o) const { return pixels == o.pixels; }
};
