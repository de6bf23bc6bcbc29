// Tries to grab the pointer as another client would (a second game, a
// screenshot tool, a window being dragged): exits 0 when it could, 1 when
// another client holds it, 2 without a display. The grab is let go at once.
#include <X11/Xlib.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "grab_pointer: no display\n");
        return 2;
    }
    const int status = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (status == GrabSuccess) XUngrabPointer(display, CurrentTime);
    XCloseDisplay(display);
    std::printf("%s\n", status == GrabSuccess ? "grabbed" : "held by another client");
    return status == GrabSuccess ? 0 : 1;
}
