// Counts the presents a program makes and the card faces it draws, without
// changing it: loaded with LD_PRELOAD, it stands in for SDL_Flip,
// SDL_UpdateRect, SDL_UpdateRects and SDL_UpperBlit (SDL_BlitSurface), counts
// and passes each call on to SDL. The file named by SOLVANE_BENCH_PRESENT_LOG
// holds, so another process can read it at any moment: a first line with the
// presents so far, and then a line for each present with the card faces drawn
// before it began (XTestTools.h reads it).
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

std::atomic<long> presents{0};
std::atomic<long> cards{0};
std::once_flag logOpened;
int logFile = -1;

// Lines of a fixed width, the first rewritten in place: a reader never sees a
// shorter number followed by the digits of a longer one.
constexpr int LineLength = 21;

// SDL may implement one of these calls with another; only the outermost is a present.
thread_local int depth = 0;

void openLog() {
    const char* path = std::getenv("SOLVANE_BENCH_PRESENT_LOG");
    if (path) logFile = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void recordPresent() {
    const long total = ++presents;
    std::call_once(logOpened, openLog);
    if (logFile < 0) return;
    char text[LineLength + 1];
    // The present's own line goes first: a reader that sees the count sees it.
    std::snprintf(text, sizeof text, "%20ld\n", cards.load());
    ssize_t written = pwrite(logFile, text, LineLength, total * LineLength);
    std::snprintf(text, sizeof text, "%20ld\n", total);
    written = pwrite(logFile, text, LineLength, 0);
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

bool drawsCardFace(const SDL_Surface* source, const SDL_Rect* part) {
    return source && part && source->w >= SheetFaceCells * CardWidth && part->y == 0 &&
           part->w == CardWidth;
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
    if (drawsCardFace(source, part)) ++cards;
    return real(source, part, target, at);
}
}
