#pragma once

#include "SheetLayout.h"

// How a rendered picture's pixel becomes a pixel of the card sheet, whose only
// transparency is the colour key. The sheet's generator keys the 800x600
// sheet so when it renders it; the game keys the cards it makes at any other
// size, from a picture set or from the sheet's cells (CardResize.cpp), the
// same way, so that cards of every size are cut alike. Nothing here needs SDL.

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

// Whether a picture pixel of coverage `alpha` (0-255) is kept in the sheet;
// one that is not becomes the colour key.
constexpr bool sheetPixelKept(unsigned alpha, SheetRim rim) {
    return alpha > 0 && (rim == SheetRim::OverTable || alpha >= SheetRimMinAlpha);
}

// A kept pixel that happens to be the colour key is moved off it.
constexpr SheetRgb offTheKey(SheetRgb c) {
    return c.r == SheetColourKey.r && c.g == SheetColourKey.g && c.b == SheetColourKey.b
               ? SheetNearKey
               : c;
}

// The sheet pixel for a picture pixel of coverage `alpha` whose colour
// channels are premultiplied by it, in whole numbers of 0-255 as cairo keeps
// them: how the 800x600 sheet is made.
inline SheetRgb keyedSheetPixel(unsigned r, unsigned g, unsigned b, unsigned alpha, SheetRim rim) {
    if (!sheetPixelKept(alpha, rim)) return SheetColourKey;
    if (rim == SheetRim::OverTable) {
        auto over = [alpha](unsigned premultiplied, unsigned char under) {
            return static_cast<unsigned char>(premultiplied + ((255 - alpha) * under + 127) / 255);
        };
        return offTheKey({over(r, TableColour.r), over(g, TableColour.g), over(b, TableColour.b)});
    }
    auto straight = [alpha](unsigned premultiplied) {
        const unsigned value = (premultiplied * 255 + alpha / 2) / alpha;
        return static_cast<unsigned char>(value > 255 ? 255 : value);
    };
    return offTheKey({straight(r), straight(g), straight(b)});
}

// The same for a pixel worked out in fractions (the mean of several), whose
// coverage rounded to 0-255 decides as above: its colour is taken before any
// rounding, so that the mean of pixels of one colour is that colour.
inline SheetRgb keyedSheetPixel(float r, float g, float b, float alpha, SheetRim rim) {
    if (!sheetPixelKept(alpha >= 254.5f ? 255 : static_cast<unsigned>(alpha + 0.5f), rim))
        return SheetColourKey;
    auto byte = [](float v) { return static_cast<unsigned char>(v >= 254.5f ? 255 : v + 0.5f); };
    if (rim == SheetRim::OverTable) {
        const float clear = (255 - alpha) / 255;
        return offTheKey({byte(r + clear * TableColour.r), byte(g + clear * TableColour.g),
                          byte(b + clear * TableColour.b)});
    }
    const float straight = 255 / alpha;
    return offTheKey({byte(r * straight), byte(g * straight), byte(b * straight)});
}
