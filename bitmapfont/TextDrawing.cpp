#include "TextDrawing.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int GridCells = 16;
// Each glyph is blitted this much wider than its advance, so the next glyph,
// drawn later, covers the overhang.
constexpr int GlyphOverhang = 2;

// Longer text is cut to fit the buffer; a failed format leaves it empty.
void formatText(char (&buffer)[TextBufferSize], const char* format, va_list args) {
    if (vsnprintf(buffer, TextBufferSize, format, args) < 0) buffer[0] = '\0';
}

} // namespace

void drawText(SDL_Surface* target, const BitmapFont* font, int x, int y, const char* format, ...) {
    char text[TextBufferSize];
    va_list args;
    va_start(args, format);
    formatText(text, format, args);
    va_end(args);

    const int s = font->cellSize;
    int pen = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const int c = *p;
        const int w = font->widths[c];
        const int sx = s * (c % GridCells) + (s / 2 - w / 2);
        const int sy = s * (c / GridCells);
        blitRegion(target, font->sheet, x + pen, y, w + GlyphOverhang, s, sx, sy);
        pen += w;
    }
}

int textWidth(const BitmapFont* font, const char* format, ...) {
    char text[TextBufferSize];
    va_list args;
    va_start(args, format);
    formatText(text, format, args);
    va_end(args);

    int width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        width += font->widths[*p];
    return width;
}

int blitRegion(SDL_Surface* target, SDL_Surface* source, int x, int y, int w, int h, int sx,
               int sy) {
    SDL_Rect from = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                     static_cast<Uint16>(h)};
    SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    return SDL_BlitSurface(source, &from, target, &to);
}
