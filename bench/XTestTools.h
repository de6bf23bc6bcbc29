#pragma once

// What the benchmark's X instruments share: the display they drive, the
// pictures that reach it timed on the X server's own clock, where the game's
// table lies on the screen, the CPU a watched process used, and the counts the
// preloaded present counter keeps.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/Game.h"

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Point {
    int x, y;
};

// The display, once it is known to take fake input and report damage; null
// (and said why) if not.
inline Display* openXTestDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return nullptr;
    }
    int event, error, major, minor;
    const char* missing = !XTestQueryExtension(display, &event, &error, &major, &minor) ? "XTest"
                          : !XDamageQueryExtension(display, &event, &error)             ? "DAMAGE"
                                                                                        : nullptr;
    if (missing) {
        std::fprintf(stderr, "the X server has no %s extension\n", missing);
        XCloseDisplay(display);
        return nullptr;
    }
    return display;
}

// Where a point of the game's table shows on this screen. The game asks for a
// display of the table's size; on a larger screen SDL scales it by the same
// factor both ways, as large as the screen allows, and centres it (a 1440x1080
// table between two 240-pixel bars at 1920x1080). Scaled nearest-pixel, the
// screen pixel that holds a table pixel's middle shows that table pixel.
struct Placement {
    double scale = 1;
    int left = 0, top = 0;

    Point onScreen(Point onTable) const {
        return {left + static_cast<int>(std::floor((onTable.x + 0.5) * scale)),
                top + static_cast<int>(std::floor((onTable.y + 0.5) * scale))};
    }
};

inline Placement tablePlacement(Display* display) {
    const int screen = DefaultScreen(display);
    const int width = XDisplayWidth(display, screen), height = XDisplayHeight(display, screen);
    Placement p;
    p.scale = std::min(static_cast<double>(width) / TableWidth,
                       static_cast<double>(height) / TableHeight);
    p.left = (width - static_cast<int>(std::floor(TableWidth * p.scale))) / 2;
    p.top = (height - static_cast<int>(std::floor(TableHeight * p.scale))) / 2;
    return p;
}

// Server times are 32-bit milliseconds that wrap; differences stay right.
inline long millisBetween(unsigned long from, unsigned long to) {
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(to - from)));
}

struct Picture {
    unsigned long at; // server time, ms
    int events = 0;
    XRectangle bounds{};
};

// The pictures the X server receives, each stamped with the server's time in
// milliseconds as it reports the drawing (DAMAGE), so no figure depends on
// when this client gets to read them; and the server's time now, read as the
// stamp of a property change on a window of our own.
//
// A client may send one picture in several requests: each drawing request
// reports its area as one or more events, all but the last marked "more", and
// an image too large for one request goes out as bands, top to bottom. Events
// that continue one drawing or one band sequence join into one picture; any
// other event starts a new one. Under Xvfb one present of an SDL program
// arrives as one event that covers its window.
class ScreenLog {
  public:
    explicit ScreenLog(Display* d) : display(d), root(DefaultRootWindow(d)) {
        const Visual* visual = DefaultVisual(d, DefaultScreen(d));
        masks[0] = visual->red_mask;
        masks[1] = visual->green_mask;
        masks[2] = visual->blue_mask;
    }

    void start() {
        int error;
        XDamageQueryExtension(display, &damageEvent, &error);
        // The root window's damage includes what every window on it draws: no
        // need to find a program's window, under a window manager's frame or
        // not, and a restarted window is still seen.
        XDamageCreate(display, root, XDamageReportRawRectangles);
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        stampWindow = XCreateWindow(display, root, 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                    CWEventMask, &attributes);
        stampAtom = XInternAtom(display, "SOLVANE_BENCH_STAMP", False);
        // The server reports the whole root window as damaged once, at creation.
        catchUp();
        pictures.clear();
    }

    // The server's time after every request sent before, as it stamps the
    // change of a property. Sent right after an input request, it is the time
    // the server took that input.
    unsigned long serverTime() {
        XChangeProperty(display, stampWindow, stampAtom, XA_INTEGER, 32, PropModeReplace, nullptr,
                        0);
        const long before = stamps;
        catchUp();
        while (stamps == before)
            read(milliseconds(10));
        return stamp;
    }

    // Reads whatever has arrived, waiting at most `wait` for the first of it.
    void read(milliseconds wait) {
        if (!XPending(display)) {
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            poll(&p, 1, static_cast<int>(wait.count()));
        }
        drain();
    }

    // Everything the server has sent up to now is read.
    void catchUp() {
        XSync(display, False);
        drain();
    }

    // Waits until no picture has come for `quiet`; false if that never
    // happened within `giveUp`.
    bool awaitStill(milliseconds quiet = milliseconds(400),
                    milliseconds giveUp = milliseconds(10000)) {
        const Clock::time_point end = Clock::now() + giveUp;
        Clock::time_point lastSeen = Clock::now();
        size_t seen = pictures.size();
        while (Clock::now() - lastSeen < quiet) {
            if (Clock::now() >= end) return false;
            read(milliseconds(10));
            if (pictures.size() != seen) {
                seen = pictures.size();
                lastSeen = Clock::now();
            }
        }
        return true;
    }

    // The screen's pixels in an area, as the server holds them now.
    std::vector<unsigned long> area(int x, int y, int width, int height) {
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(display, root, x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return pixels;
        pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.push_back(XGetPixel(image, column, row));
        XDestroyImage(image);
        return pixels;
    }

    // Whether the screen pixel holds the colour, in 8 bits a channel whatever
    // the server's pixel layout.
    bool holds(Point at, const unsigned char rgb[3]) {
        const std::vector<unsigned long> pixel = area(at.x, at.y, 1, 1);
        if (pixel.empty()) return false;
        for (int channel = 0; channel < 3; ++channel) {
            unsigned long mask = masks[channel], value = pixel[0] & mask;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                value >>= 1;
            }
            if (value * 255 / mask != rgb[channel]) return false;
        }
        return true;
    }

    // Polls the screen every millisecond until `shows()` holds in a picture
    // that came after the first `since`, at most until `giveUp` and while
    // `goOn()` holds. Answers the server time of that picture, or false. A
    // reply to a read of the screen comes after the events of every drawing
    // done before it, so the picture that made `shows()` hold is the last one
    // read when a read first holds; one that came in the same millisecond
    // after it is taken instead, at most a millisecond later.
    bool awaitPicture(
        const std::function<bool()>& shows, size_t since, Clock::time_point giveUp,
        unsigned long& at, const std::function<bool()>& goOn = [] { return true; }) {
        Clock::time_point next = Clock::now();
        for (;;) {
            const bool held = shows();
            drain();
            if (held && pictures.size() > since) {
                at = pictures.back().at;
                return true;
            }
            if (Clock::now() >= giveUp || !goOn()) return false;
            // Absolute deadlines keep the rate steady however long a read takes.
            next += milliseconds(1);
            std::this_thread::sleep_until(next);
        }
    }

    std::vector<Picture> pictures;

  private:
    void drain() {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify)
                add(*reinterpret_cast<XDamageNotifyEvent*>(&event));
            if (event.type == PropertyNotify && event.xproperty.window == stampWindow) {
                stamp = event.xproperty.time;
                ++stamps;
            }
        }
    }

    // Whether `next` is part of the same picture as the event before it.
    bool continues(const XDamageNotifyEvent& next) const {
        if (!havePrevious) return false;
        if (previous.more) return true;
        const XRectangle& a = previous.area;
        const XRectangle& b = next.area;
        return b.x == a.x && b.width == a.width && b.y == a.y + a.height &&
               next.timestamp - previous.timestamp <= 1;
    }

    void add(const XDamageNotifyEvent& event) {
        if (!continues(event)) {
            Picture picture;
            picture.at = event.timestamp;
            picture.bounds = event.area;
            pictures.push_back(picture);
        }
        Picture& picture = pictures.back();
        ++picture.events;
        XRectangle& b = picture.bounds;
        const int right = std::max(b.x + b.width, event.area.x + event.area.width);
        const int bottom = std::max(b.y + b.height, event.area.y + event.area.height);
        b.x = std::min(b.x, event.area.x);
        b.y = std::min(b.y, event.area.y);
        b.width = static_cast<unsigned short>(right - b.x);
        b.height = static_cast<unsigned short>(bottom - b.y);
        previous = event;
        havePrevious = true;
    }

    Display* display;
    Window root;
    unsigned long masks[3];
    int damageEvent = 0;
    XDamageNotifyEvent previous{};
    bool havePrevious = false;
    Window stampWindow = None;
    Atom stampAtom = None;
    unsigned long stamp = 0;
    long stamps = 0;
};

// User plus system time of a whole process, in seconds; negative if unreadable.
inline double cpuSeconds(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold spaces and parentheses; the fields follow its last ')'.
    const std::string::size_type end = text.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(text.substr(end + 1));
    std::string field;
    // utime and stime are fields 14 and 15; the first after ')' is field 3.
    for (int i = 3; i < 14; ++i)
        fields >> field;
    unsigned long long user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// What the present counter (bench/PresentCounter.cpp) has counted in the game
// so far: the presents, and for present 1, 2, ... the card faces the game had
// drawn before it began. Presents are -1 when no log is given or it cannot be
// read.
struct GameCounts {
    long presents = -1;
    std::vector<long> cardsBeforePresent;
};

inline GameCounts gameCounts(const std::string& path) {
    GameCounts counts;
    if (path.empty()) return counts;
    std::ifstream file(path);
    long presents;
    if (!(file >> presents)) return counts;
    counts.presents = presents;
    for (long value; file >> value;)
        counts.cardsBeforePresent.push_back(value);
    return counts;
}

inline long presentCount(const std::string& path) { return gameCounts(path).presents; }
