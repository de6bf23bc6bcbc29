// Counts the presents a program makes and the card faces it draws, and notes
// when its start-up passes a few landmarks, without changing it: loaded with
// LD_PRELOAD, it stands in for SDL_Flip, SDL_UpdateRect, SDL_UpdateRects,
// SDL_UpperBlit (SDL_BlitSurface), SDL_SetVideoMode and open, notes each call
// and passes it on. Everything goes to the file named by
// SOLVANE_BENCH_PRESENT_LOG, a line at a time; bench/run reads it while the
// game runs, and a last line without its newline is still being written:
//   - for each present, the card faces drawn before the present began;
//   - "@NAME MS" once for each landmark, MS on the system's monotonic clock:
//     @set  a larger picture set (gfx/deck_*.cells) opened: the larger cards'
//           preparation begins
//     @mode SDL_SetVideoMode entered, @moded it returned
//     @shown the first present after the mode ended: the first picture is out
//     @fonts a font file opened after that: what follows the first picture
//           (the other cards) is done.
//
// A card face is a blit of a card-sized part that starts at a cell's top row,
// from a picture holding a whole sheet of cells: the game draws each card as
// one such blit, and the rows below a card's corners as further blits that
// start lower down. The cells are the 800x600 sheet's, one row, or, on a
// larger screen, the cards the game made for it, SheetLargeColumns to a row,
// of the size bench/run names in SOLVANE_BENCH_CARD_SIZE (WxH). The victory
// cascade draws one card a step, so the faces drawn are its steps, whether or
// not each step reached the screen.

#include <SDL.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "graphics/SheetLayout.h"

namespace {

template <typename Function> Function next(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "present counter: no %s to forward to\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

using Open = int (*)(const char*, int, ...);

struct Cells {
    int width, height, columns, rows;
};

Cells sheetCells() {
    int width = 0, height = 0;
    const char* size = std::getenv("SOLVANE_BENCH_CARD_SIZE");
    if (size && std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
        return {width, height, SheetLargeColumns, SheetLargeRows};
    return {CardWidth, CardHeight, SheetCells, 1};
}

const Cells cells = sheetCells();
std::atomic<long> cards{0};
std::once_flag logOpened;
int logFile = -1;
// Each landmark is noted once; the font files count only after the first picture.
std::atomic<bool> setOpened{false}, modeSet{false}, modeDone{false}, shown{false},
    fontsOpened{false};

// SDL may implement one of these calls with another; only the outermost is a present.
thread_local int depth = 0;

void writeLine(const char* line, int length) {
    std::call_once(logOpened, [] {
        const char* path = std::getenv("SOLVANE_BENCH_PRESENT_LOG");
        // Straight to the real call: this open is not one of the game's.
        static const auto realOpen = next<Open>("open");
        if (path)
            logFile = realOpen(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    });
    if (logFile < 0) return;
    ssize_t written = write(logFile, line, static_cast<size_t>(length));
    (void)written;
}

void landmark(std::atomic<bool>& passed, const char* name) {
    if (passed.exchange(true)) return;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "@%s %.3f\n", name,
                                     static_cast<double>(now.tv_sec) * 1e3 + now.tv_nsec / 1e6);
    writeLine(line, length);
}

void recordPresent() {
    char line[24];
    const int length = std::snprintf(line, sizeof line, "%ld\n", cards.load());
    writeLine(line, length);
}

struct Present {
    Present() {
        if (depth++ == 0) recordPresent();
    }
    ~Present() {
        if (--depth == 0 && modeDone) landmark(shown, "shown");
    }
};

void opening(const char* path) {
    if (!path) return;
    const size_t length = std::strlen(path);
    if (std::strstr(path, "gfx/deck_") && length > 6 && !std::strcmp(path + length - 6, ".cells"))
        landmark(setOpened, "set");
    else if (shown && std::strstr(path, "font/"))
        landmark(fontsOpened, "fonts");
}

} // namespace

extern "C" {

int SDL_Flip(SDL_Surface* screen) {
    static const auto real = next<int (*)(SDL_Surface*)>("SDL_Flip");
    Present present;
    return real(screen);
}

void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    static const auto real =
        next<void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32)>("SDL_UpdateRect");
    Present present;
    real(screen, x, y, w, h);
}

void SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects) {
    static const auto real = next<void (*)(SDL_Surface*, int, SDL_Rect*)>("SDL_UpdateRects");
    Present present;
    real(screen, count, rects);
}

int SDL_UpperBlit(SDL_Surface* source, SDL_Rect* part, SDL_Surface* target, SDL_Rect* at) {
    static const auto real =
        next<int (*)(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*)>("SDL_UpperBlit");
    if (source && part && source->w >= cells.columns * cells.width &&
        source->h >= cells.rows * cells.height && part->w == cells.width &&
        part->y % cells.height == 0)
        ++cards;
    return real(source, part, target, at);
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bitsPerPixel, Uint32 flags) {
    static const auto real = next<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode");
    landmark(modeSet, "mode");
    SDL_Surface* display = real(width, height, bitsPerPixel, flags);
    landmark(modeDone, "moded");
    return display;
}

// The game opens its data files with open(); a fortified build may call __open_2.
int open(const char* path, int flags, ...) {
    static const auto real = next<Open>("open");
    int mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, int);
        va_end(arguments);
    }
    opening(path);
    return real(path, flags, mode);
}

int __open_2(const char* path, int flags) {
    static const auto real = next<int (*)(const char*, int)>("__open_2");
    opening(path);
    return real(path, flags);
}
}
