// Feeds arbitrary font directories to the loader, then measures and draws
// every character code with whatever it loaded.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FontFuzzInput.h"
#include "bitmapfont/BitmapFont.h"
#include "bitmapfont/TextDrawing.h"

namespace {

namespace fs = std::filesystem;

fs::path fontDir;
SDL_Surface* target = nullptr;
// Holds codes 1 to 255 once filled; 0 is left out because it would end the string where "%s" reads
// it.
std::string everyCode;

void removeFontDir() {
    std::error_code ignored;
    fs::remove_all(fontDir, ignored);
}

void place(const char* name, const std::optional<std::string>& bytes, bool directory) {
    const fs::path path = fontDir / name;
    std::error_code ignored;
    // Clears what the previous input left under this name, file or directory, so that no run
    // depends on an earlier one.
    fs::remove_all(path, ignored);
    if (directory) {
        fs::create_directory(path, ignored);
        return;
    }
    // No value leaves the file missing, while an empty string goes on to create an empty file.
    if (!bytes) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *bytes;
}

// What any loaded font must satisfy, whatever its files held.
void checkLoaded(const BitmapFont* font) {
    if (!font->sheet || !font->pixels || !font->widths) __builtin_trap();
    if (font->sheetSize < FontMinSheetSize || font->sheetSize > FontMaxSheetSize) __builtin_trap();
    if (font->cellSize != font->sheetSize / 16) __builtin_trap();
    int sum = 0;
    // Read as unsigned char, so codes from 128 up index the widths as 128 to 255 and not as
    // negative numbers.
    for (unsigned char c : everyCode) {
        if (font->widths[c] < 0 || font->widths[c] > 255) __builtin_trap();
        sum += font->widths[c];
    }
    if (textWidth(font, "%s", everyCode.c_str()) != sum) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Must come before SDL_Init, which picks the video driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SDL_SetVideoMode(64, 64, 32, 0)) {
        fprintf(stderr, "font fuzzer: no dummy display: %s\n", SDL_GetError());
        abort();
    }
    target = SDL_CreateRGBSurface(SDL_SWSURFACE, 96, 40, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/solvane-font-fuzz-XXXXXX";
    if (!target || !mkdtemp(pattern)) abort();
    fontDir = pattern;
    atexit(removeFontDir);
    for (int c = 1; c < 256; ++c)
        everyCode += static_cast<char>(c);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FontFuzzFiles files = splitFontFuzzInput(data, size);
    // Each file has its own bit: a value of 5 makes font.ini and font.dat directories and leaves
    // font.raw a file or missing.
    place("font.ini", files.ini, files.directories & 1);
    place("font.raw", files.raw, files.directories & 2);
    place("font.dat", files.dat, files.directories & 4);

    BitmapFont* font = loadFont(fontDir.c_str());
    if (font) {
        checkLoaded(font);
        // Starting at x = -3 puts the text across the target's left edge, so clipping is exercised
        // too.
        drawText(target, font, -3, 2, "%s", everyCode.c_str());
    }
    freeFont(font);
    return 0;
}
