#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include "CountedPresents.h"
#include "app/Game.h"
#include "app/LostDisplay.h"

#ifdef SOLVANE_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

// Whole pictures presented when the game first opened a font file; -1 while
// it has not.
int picturesBeforeFirstFont = -1;
// Ends the game's event loop from inside it, as soon as it has tried its fonts.
bool quitAfterFonts = false;

#ifdef SOLVANE_HAVE_X11
// Xlib's handler for a lost connection when SDL_Init began; null until then.
XIOErrorHandler lostDisplayHandlerAtInit = nullptr;
#endif

} // namespace

// Stands in front of the C library's open to see when the game first reaches
// for its fonts.
extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    if (picturesBeforeFirstFont < 0 && std::strstr(path, "font/data/")) {
        picturesBeforeFirstFont = presents.frames;
        if (quitAfterFonts) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    using Open = int (*)(const char*, int, ...);
    static const auto libcOpen = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
    return libcOpen(path, flags, mode);
}

#ifdef SOLVANE_HAVE_X11
// Stands in front of SDL's SDL_Init to see which handler Xlib would call if the
// display were lost from there on.
extern "C" int SDL_Init(Uint32 flags) {
    lostDisplayHandlerAtInit = XSetIOErrorHandler(nullptr);
    XSetIOErrorHandler(lostDisplayHandlerAtInit);
    using Init = int (*)(Uint32);
    static const auto sdlInit = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "SDL_Init"));
    return sdlInit(flags);
}
#endif

// Start-up and the end on a lost display, each in a process of its own: they
// start SDL from nothing, or end the process.

namespace {

// With no display to reach and no driver asked for, SDL settles for one of its
// drivers that draw into memory only, and the game would run unseen for ever.
TEST(StartupDeathTest, NoReachableDisplayIsAFailedStart) {
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            // The game's line goes to standard output; the test reads standard error.
            dup2(STDERR_FILENO, STDOUT_FILENO);
            const bool started = startGame({SDL_INIT_VIDEO, false});
            std::fflush(stdout);
            // SDL's allocations are never meant to be freed; a leak check at
            // exit would only count them.
            _exit(started ? 0 : 1);
        },
        testing::ExitedWithCode(1), "Unable to initialize SDL: no display could be reached");
}

#ifdef SOLVANE_HAVE_X11
// Xlib calls the handler when the connection is gone. The game must leave at
// once with status 1 and its line, and run no exit handler: SDL_Quit among
// them would wait on the dead connection for ever.
TEST(LostDisplayDeathTest, TheHandlerEndsTheGameWithoutItsExitHandlers) {
    EXPECT_EXIT(
        {
            std::atexit([] { _exit(42); });
            endGameOnLostDisplay();
            XIOErrorHandler handler = XSetIOErrorHandler(nullptr);
            handler(nullptr);
        },
        testing::ExitedWithCode(1), "^Solvane: the connection to the display was lost\n$");
}

// SDL_Init already opens the display's connection, which may be lost from that
// moment: the game's handler must be in place before it begins.
TEST(LostDisplayDeathTest, TheHandlerIsInPlaceWhenSdlInitBegins) {
    EXPECT_EXIT(
        {
            // Xlib's own handler, whatever an earlier test left in place.
            XSetIOErrorHandler(nullptr);
            const XIOErrorHandler xlibDefault = XSetIOErrorHandler(nullptr);
            startGame({SDL_INIT_VIDEO, false});
            _exit(lostDisplayHandlerAtInit && lostDisplayHandlerAtInit != xlibDefault ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif

// The game draws no text, so its fonts must not stand between the player and
// the first picture of the table: the whole game, from start to its loop.
TEST(StartupDeathTest, TheFirstPictureComesBeforeTheFirstFontFile) {
    EXPECT_EXIT(
        {
            quitAfterFonts = true;
            const int status = runGame();
            _exit(status == 0 && picturesBeforeFirstFont >= 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
