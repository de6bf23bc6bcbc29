#include "LostDisplay.h"

#ifdef SOLVANE_HAVE_X11

#include <X11/Xlib.h>
#include <unistd.h>

namespace {

// Xlib's own handler calls exit(), and the SDL_Quit registered with atexit
// then waits on the dead connection for replies that never come, spinning a
// core for ever. Nothing can be shown any more, so the game leaves at once,
// running no exit handler at all. The handler is Xlib's one process-wide
// handler, so it covers the connection SDL opens as well as any other.
int leaveOnLostDisplay(Display*) {
    static const char message[] = "Solvane: the connection to the display was lost\n";
    ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    _exit(1);
}

} // namespace

void endGameOnLostDisplay() { XSetIOErrorHandler(leaveOnLostDisplay); }

#else

void endGameOnLostDisplay() {}

#endif
