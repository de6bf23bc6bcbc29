#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/Game.h"
#include "app/LostDisplay.h"

#ifdef SOLVANE_HAVE_X11
#include <X11/Xlib.h>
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
#endif

} // namespace
