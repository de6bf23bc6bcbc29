// Counts the presents a program makes, without changing it: loaded with
// LD_PRELOAD, it stands in for SDL_Flip, SDL_UpdateRect and SDL_UpdateRects,
// counts each call and passes it on to SDL. After every call the count is
// written to the file named by SOLVANE_BENCH_PRESENT_LOG, so another process
// can read it at any moment.

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

std::atomic<long> presents{0};
std::once_flag logOpened;
int logFile = -1;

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
    // Fixed width, rewritten in place: a reader never sees a shorter number
    // followed by the digits of a longer one.
    char text[24];
    const int length = std::snprintf(text, sizeof text, "%20ld\n", total);
    const ssize_t written = pwrite(logFile, text, static_cast<size_t>(length), 0);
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
}
