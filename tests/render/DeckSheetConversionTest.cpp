/*
 * Draws the card sheet's cells twice, once blitted from the BMP as SDL loads it and once through
 * the game's own drawing calls, and counts the pixels where the two pictures differ. The drawing
 * calls take no sheet argument and rely on the one loadDeckSheet has loaded, so loading must come
 * before the second picture and unloading after it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "SyntheticSheet.h"
#include "graphics/DeckSheet.h"

namespace {

// Draws every cell of the sheet, over a striped background so that keyed
// pixels show what lies beneath, and returns the picture.
SDL_Surface* drawAllCells(SDL_Surface* sheet, bool useLoadedSheet) {
    SDL_Surface* target =
        SDL_CreateRGBSurface(0, CardWidth * 8, CardHeight * 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    // Blue follows the row number, so a keyed pixel shows which row lies beneath it: row 10 is
    // striped (200, 30, 10). Odd rows stay black.
    for (int row = 0; row < target->h; row += 2) {
        SDL_Rect stripe = {0, static_cast<Sint16>(row), static_cast<Uint16>(target->w), 1};
        SDL_FillRect(target, &stripe, SDL_MapRGB(target->format, 200, 30, row % 256));
    }
    for (int cell = 0; cell < SheetCells; ++cell) {
        int x = (cell % 8) * CardWidth, y = (cell / 8) * CardHeight;
        if (useLoadedSheet) {
            if (cell < SheetFaceCells) drawCardFace(x, y, cell, target);
            if (cell == SheetBackCell) drawCardBack(x, y, target);
            // Slots count from 1, so the first slot cell is drawn as slot 1.
            if (cell >= SheetFirstSlotCell)
                drawEmptySlot(x, y, cell - SheetFirstSlotCell + 1, target);
        } else if (cell != SheetUnusedCell) {
            // The sheet's cells lie side by side in a single row, hence y = 0.
            SDL_Rect from = {static_cast<Sint16>(sheetCellX(cell)), 0, CardWidth, CardHeight};
            SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
            SDL_BlitSurface(sheet, &from, target, &to);
        }
    }
    return target;
}

// Walks the size of the first surface, so the second must be at least as large.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int differ = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (!(pixelAt(a, x, y) == pixelAt(b, x, y))) ++differ;
    return differ;
}

// Rewrites the synthetic sheet as an 8-bit palette BMP.
bool writePaletteSheet(const std::string& path) {
    SDL_Surface* rgb = SDL_LoadBMP(path.c_str());
    if (!rgb) return false;
    SDL_Surface* indexed = SDL_CreateRGBSurface(0, rgb->w, rgb->h, 8, 0, 0, 0, 0);
    SDL_Color colours[256] = {};
    for (int cell = 0; cell < SheetCells; ++cell) {
        Rgb c = syntheticCellColour(cell);
        // Each cell's colour takes the palette index equal to its cell number; the key sits at
        // 100, beyond which the entries stay black.
        colours[cell] = {static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                         0};
    }
    colours[100] = {SheetColourKey.r, SheetColourKey.g, SheetColourKey.b, 0};
    SDL_SetColors(indexed, colours, 0, 256);
    // The blit maps each pixel to the nearest palette entry, so the palette must be filled first;
    // colours listed there exactly come through unchanged.
    SDL_BlitSurface(rgb, nullptr, indexed, nullptr);
    bool ok = SDL_SaveBMP(indexed, path.c_str()) == 0;
    SDL_FreeSurface(indexed);
    SDL_FreeSurface(rgb);
    return ok;
}

// The parameter is the sheet file's depth in bits per pixel; at 8 the file is rewritten with a
// palette before it is loaded.
class DeckSheetConversion : public ::testing::TestWithParam<int> {};

// The sheet is converted to the display's format once at load time; what it
// draws must be exactly what the file's own pixels, keyed, would draw.
TEST_P(DeckSheetConversion, DrawsTheSamePixelsAsTheFile) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(800, 600, 32, SDL_FULLSCREEN | SDL_HWPALETTE), nullptr);
    ScratchDirectory scratch;
    if (GetParam() == 8) {
        ASSERT_TRUE(writePaletteSheet(DeckSheetPath));
    }

    SDL_Surface* original = SDL_LoadBMP(DeckSheetPath);
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(original->format->BitsPerPixel, GetParam());
    // For the palette file SDL_MapRGB gives the index of the nearest entry, for the 24-bit one a
    // packed colour.
    SDL_SetColorKey(original, SDL_SRCCOLORKEY, SDL_MapRGB(original->format, 0, 255, 0));

    ASSERT_EQ(loadDeckSheet(SDL_GetVideoSurface()), 0);
    EXPECT_EQ(deckSheet->format->BitsPerPixel, 32);

    SDL_Surface* expected = drawAllCells(original, false);
    SDL_Surface* actual = drawAllCells(nullptr, true);
    // Equal pictures alone would not prove keying, since both could lack it. Cell 0 is drawn at
    // the origin, so the patch's coordinates within a cell serve for the whole picture.
    EXPECT_EQ(differingPixels(expected, actual), 0);
    // The key really was applied: a green patch shows the stripes beneath.
    EXPECT_EQ(pixelAt(actual, GreenPatchX + 1, GreenPatchY), (Rgb{200, 30, GreenPatchY}));

    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
    SDL_FreeSurface(original);
    unloadDeckSheet();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

INSTANTIATE_TEST_SUITE_P(FileDepths, DeckSheetConversion, ::testing::Values(24, 8));

} // namespace
