#include "PresentAreas.h"

#include <algorithm>

void presentAreas(SDL_Surface* screen, const SDL_Rect* areas, int count) {
    constexpr int MaxAreas = 4;
    SDL_Rect clipped[MaxAreas];
    int kept = 0;
    for (int i = 0; i < count && kept < MaxAreas; ++i) {
        int left = std::max<int>(areas[i].x, 0);
        int top = std::max<int>(areas[i].y, 0);
        int right = std::min<int>(areas[i].x + areas[i].w, screen->w);
        int bottom = std::min<int>(areas[i].y + areas[i].h, screen->h);
        if (right <= left || bottom <= top) continue;
        clipped[kept++] = {static_cast<Sint16>(left), static_cast<Sint16>(top),
                           static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
    }
    if (kept > 0) SDL_UpdateRects(screen, kept, clipped);
}
