// Preloaded (LD_PRELOAD) into the real game by end-to-end scripts: stops the
// game with SIGSTOP at one chosen moment, so that a script can change the
// world at exactly that point (end the X server, say) and then let the game
// go on with SIGCONT. The game itself has no such switch.
//
// SOLVANE_STOP_AT names the moment:
//   open:SUFFIX   before the game opens a file whose path ends in SUFFIX
//   FUNCTION[:N]  before the Nth call (the first without N) of
//                 SDL_SetVideoMode, SDL_Flip or SDL_Quit
// Unset, the game runs as it would without the library.

#include <SDL.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>

namespace {

struct Moment {
    char name[256] = "";
    long call = 1;
    bool parsed = false;
};

const Moment& moment() {
    static Moment m;
    if (m.parsed) return m;
    m.parsed = true;
    const char* at = std::getenv("SOLVANE_STOP_AT");
    if (!at) return m;
    const char* colon = std::strrchr(at, ':');
    // "open:" keeps its colon: everything after it is the path's ending.
    if (std::strncmp(at, "open:", 5) == 0 || !colon) {
        std::strncpy(m.name, at, sizeof m.name - 1);
    } else {
        const size_t length = static_cast<size_t>(colon - at);
        std::strncpy(m.name, at, length < sizeof m.name ? length : sizeof m.name - 1);
        m.call = std::strtol(colon + 1, nullptr, 10);
    }
    return m;
}

void stopBefore(const char* function) {
    const Moment& m = moment();
    if (std::strcmp(m.name, function) != 0) return;
    static long calls = 0;
    if (++calls == m.call) raise(SIGSTOP);
}

void stopBeforeOpening(const char* path) {
    const Moment& m = moment();
    if (std::strncmp(m.name, "open:", 5) != 0 || !path) return;
    const char* suffix = m.name + 5;
    const size_t pathLength = std::strlen(path), suffixLength = std::strlen(suffix);
    if (pathLength >= suffixLength && std::strcmp(path + pathLength - suffixLength, suffix) == 0)
        raise(SIGSTOP);
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int openNext(const char* name, const char* path, int flags, va_list arguments) {
    stopBeforeOpening(path);
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) mode = static_cast<mode_t>(va_arg(arguments, int));
    static auto real = next<int (*)(const char*, int, ...)>(name);
    return real(path, flags, mode);
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openNext("open", path, flags, arguments);
    va_end(arguments);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openNext("open64", path, flags, arguments);
    va_end(arguments);
    return fd;
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    stopBefore("SDL_SetVideoMode");
    static auto real = next<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode");
    return real(width, height, bpp, flags);
}

int SDL_Flip(SDL_Surface* screen) {
    stopBefore("SDL_Flip");
    static auto real = next<int (*)(SDL_Surface*)>("SDL_Flip");
    return real(screen);
}

void SDL_Quit() {
    stopBefore("SDL_Quit");
    static auto real = next<void (*)()>("SDL_Quit");
    real();
}

} // extern "C"
