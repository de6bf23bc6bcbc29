// Counts the presents a program makes and the card faces it draws, without
// changing it: loaded with LD_PRELOAD, it stands in for SDL_Flip,
// SDL_UpdateRect, SDL_UpdateRects and SDL_UpperBlit (SDL_BlitSurface), counts
// and passes each call on to SDL. For each present it appends a line to the
// file named by SOLVANE_BENCH_PRESENT_LOG: the card faces drawn before the
// present began. bench/run reads the file while the game runs; a last line
// without its newline is still being written.
//
// A card face is a blit from the card sheet (a picture at least as wide as the
// sheet's faces) of a card-wide part from its top row: the game draws each
// card as one such blit, and the rows below a card's corners as further blits
// that start lower down. The victory cascade draws one card a step, so the
// faces drawn are its steps, whether or not each step reached the screen.

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "graphics/SheetLayout.h"

namespace {

std::atomic<long> cards{0};
std::once_flag logOpened;
int logFile = -1;

// SDL may implement one of these calls with another; only the outermost is a present.
thread_local int depth = 0;

void recordPresent() {
    std::call_once(logOpened, [] {
        const char* path = std::getenv("SOLVANE_BENCH_PRESENT_LOG");
        if (path) logFile = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    });
    if (logFile < 0) return;
    char line[24];
    const int length = std::snprintf(line, sizeof line, "%ld\n", cards.load());
    ssize_t written = write(logFile, line, static_cast<size_t>(length));
    (void)written;
}

template <typename Function> Function next(const char* name) {
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        std::fprintf(stderr, "present counter: no %s to forward to\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(symbol);
}

struct Present {
    Present() {
        if (depth++ == 0) recordPresent();
    }
    ~Present() { --depth; }
};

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
    if (source && part && source->w >= SheetFaceCells * CardWidth && part->y == 0 &&
        part->w == CardWidth)
        ++cards;
    return real(source, part, target, at);
}
}
