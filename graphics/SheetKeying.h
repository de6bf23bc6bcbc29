#pragma once

#include "SheetLayout.h"

// How a rendered picture's pixel becomes a pixel of the card sheet, whose only
// transparency is the colour key. The sheet's generator keys the 800x600
// sheet so when it renders it; the game keys the cards it reduces from a
// larger picture set for a larger screen (DeckSheet.cpp) the same way, so
// that both are cut alike. Nothing here needs SDL.

// How a cell's translucent pixels are kept.
enum class SheetRim {
    // Empty-slot pictures are faint marks that only ever lie on the table:
    // every painted pixel is composed over the table's colour.
    OverTable,
    // A card may lie on the table or on another card, and the colour key
    // makes each pixel wholly opaque or wholly clear, so no precomposed
    // colour suits both. A pixel of a card's anti-aliased rim keeps its own
    // colour where the card covers at least half of it and is clear
    // otherwise: the rim is cut where the outline really runs.
    Cut,
};

// The rim of the pictures in `cell`: the empty slots are composed, the rest cut.
constexpr SheetRim sheetRimOf(int cell) {
    return cell >= SheetFirstSlotCell ? SheetRim::OverTable : SheetRim::Cut;
}

// What a painted pixel becomes when it happens to land exactly on the colour key.
constexpr SheetRgb SheetNearKey{0, 254, 0};
constexpr unsigned char SheetRimMinAlpha = 128;

// The sheet pixel for a picture pixel of coverage `alpha` whose colour
// channels are premultiplied by it (0-255 each, as cairo keeps them).
inline SheetRgb keyedSheetPixel(unsigned r, unsigned g, unsigned b, unsigned alpha, SheetRim rim) {
    if (alpha == 0) return SheetColourKey;
    SheetRgb out;
    if (rim == SheetRim::OverTable) {
        auto over = [alpha](unsigned premultiplied, unsigned char table) {
            return static_cast<unsigned char>(premultiplied + ((255 - alpha) * table + 127) / 255);
        };
        out = {over(r, TableColour.r), over(g, TableColour.g), over(b, TableColour.b)};
    } else {
        if (alpha < SheetRimMinAlpha) return SheetColourKey;
        auto straight = [alpha](unsigned premultiplied) {
            const unsigned value = (premultiplied * 255 + alpha / 2) / alpha;
            return static_cast<unsigned char>(value > 255 ? 255 : value);
        };
        out = {straight(r), straight(g), straight(b)};
    }
    const bool isKey =
        out.r == SheetColourKey.r && out.g == SheetColourKey.g && out.b == SheetColourKey.b;
    return isKey ? SheetNearKey : out;
}
