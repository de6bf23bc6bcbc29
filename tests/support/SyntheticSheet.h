#pragma once

#include <SDL.h>

#include <ostream>
#include <string>

#include "graphics/SheetLayout.h"

// A card sheet whose cells each have their own flat colour, so the colour of
// a drawn pixel names the cell it came from. Every cell also holds a pure green
// patch, which the colour key must make transparent.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// Lets failing pixel checks print colours as (r,g,b).
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Where the green patch lies inside each cell.
constexpr int GreenPatchX = 30;
constexpr int GreenPatchY = 40;
constexpr int GreenPatchSize = 10;

Rgb syntheticCellColour(int cell);
// Writes the sheet as a 24-bit BMP; returns false when it could not be written.
bool writeSyntheticSheet(const std::string& path, int width = SheetWidth, int height = SheetHeight);

// A larger picture set (SheetLayout.h) of `scale` times the cards' size, each
// pixel's colour and coverage given by `pixel(cell, x, y)` in the cell's own
// pixels, in the game's cell file. Returns false when it could not be written.
struct Rgba {
    int r, g, b, a;
};
using LargerPixel = Rgba (*)(int cell, int x, int y);
bool writeLargerSet(const std::string& path, int scale, LargerPixel pixel);
// A larger set of flat, opaque cells of the synthetic sheet's colours.
bool writeSyntheticLargerSet(const std::string& path, int scale);

// The file header and a 40-byte information header of a BMP declaring the
// given picture, its pixels declared to start right after them: what a damaged
// or hostile sheet file begins with. A negative height stores the rows from the
// top down.
std::string bmpHeader(int width, int height, int bitsPerPixel, Uint32 compression = 0,
                      Uint32 imageSize = 0);

Rgb pixelAt(SDL_Surface* surface, int x, int y);

// Makes a fresh temporary directory holding gfx/deck_default.bmp (synthetic) and
// changes into it, so code that reads paths relative to the working directory
// finds the test's files. The previous directory is restored by the destructor.
class ScratchDirectory {
  public:
    explicit ScratchDirectory(bool withSheet = true);
    ~ScratchDirectory();
    const std::string& path() const { return dir; }

  private:
    std::string dir;
    std::string previous;
};
