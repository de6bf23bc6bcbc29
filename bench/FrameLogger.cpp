// Records when the X server receives each picture of the game, on the server's
// own clock, and measures the game's animations with it. A picture is what one
// present of the game sends: the X server reports the drawing into the game's
// window as DAMAGE events, each stamped with the server's time in milliseconds,
// so the figures do not depend on when this client gets to read them.
//
// What one present produces, as measured under Xvfb: one damage event that
// covers the whole 800x600 window, on SDL's plain software path (one
// XShmPutImage of the window) as on its default OpenGL path. A client may also
// send one picture in several requests: each drawing request reports its area
// as one or more events, all but the last marked "more", and an image too large
// for one request goes out as bands, top to bottom. Events that continue one
// drawing or one band sequence join into one picture; any other event starts a
// new one. The `redraws` mode checks this grouping against the game's own count
// of presents (bench/PresentCounter.cpp, preloaded into the game).
//
// Usage:
//   frame_logger redraws --count N --present-log FILE
//     presses R (a full repaint, one present) N times, a tenth of a second
//     apart; reports the presents the game counted and the pictures seen.
//   frame_logger glide --at X,Y --glides N [--present-log FILE]
//     clicks X,Y (the stock's top card) N times, each once the screen has
//     been still for a while; for each click reports the pictures seen, the
//     glide frames among them, the time from the first to the last glide
//     frame, the shortest time a glide frame stayed on the screen and, with a
//     present log, the presents the game made.
//   frame_logger cascade --at X,Y --seconds S [--present-log FILE] [--watch PID]
//     presses A, lets the victory cascade play for S seconds and ends it with
//     a click at X,Y (a place where a click changes nothing); reports the
//     pictures per second and the longest gap between two pictures until the
//     click, and the pictures seen and, with a present log, the presents the
//     game made from the key press until the cascade ended; with a watched
//     process (the game), the CPU it used meanwhile, in % of one core.
//   frame_logger log --seconds S
//     prints every picture seen for S seconds: "picture SERVER_MS EVENTS X Y W H".
// Figures are printed as "NAME VALUE" lines. Exit status: 0 measured, 1 failed,
// 2 bad usage.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "XTestTools.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr double RefreshMillis = 1000.0 / 60;

// The screen counts as still once no picture came for this long: longer than
// any pause inside one animation (a frame period) with room for a busy machine.
constexpr milliseconds Quiet(400);
// Nothing this program waits for takes longer.
constexpr milliseconds GiveUp(10000);
constexpr milliseconds RedrawSpacing(100);

struct Picture {
    unsigned long at; // server time, ms
    int events = 0;
    XRectangle bounds{};
};

struct Options {
    std::string mode;
    int x = -1, y = -1;
    int count = 0;
    double seconds = 0;
    std::string presentLog;
    int watched = 0;
};

class DamageLog {
  public:
    explicit DamageLog(Display* d) : display(d) {}

    bool start() {
        int error;
        if (!XDamageQueryExtension(display, &damageEvent, &error)) return false;
        // The root window's damage includes what its children draw: no need
        // to find the game's window, and a restarted window is still seen.
        XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
        // The server reports the whole window as damaged once, at creation.
        XSync(display, False);
        drain();
        pictures.clear();
        return true;
    }

    // Reads whatever has arrived, waiting at most `wait` for the first of it.
    void read(milliseconds wait) {
        if (!XPending(display)) {
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            poll(&p, 1, static_cast<int>(wait.count()));
        }
        drain();
    }

    // Waits until no picture has come for `Quiet`; false if that never happened.
    bool awaitStill() {
        const Clock::time_point giveUp = Clock::now() + GiveUp;
        Clock::time_point lastSeen = Clock::now();
        size_t seen = pictures.size();
        while (Clock::now() - lastSeen < Quiet) {
            if (Clock::now() >= giveUp) return false;
            read(milliseconds(10));
            if (pictures.size() != seen) {
                seen = pictures.size();
                lastSeen = Clock::now();
            }
        }
        return true;
    }

    // Everything the server has sent up to now is read.
    void catchUp() {
        XSync(display, False);
        drain();
    }

    std::vector<Picture> pictures;

  private:
    void drain() {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify)
                add(*reinterpret_cast<XDamageNotifyEvent*>(&event));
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
    int damageEvent = 0;
    XDamageNotifyEvent previous{};
    bool havePrevious = false;
};

// Server times are 32-bit milliseconds that wrap; differences stay right.
long millisBetween(unsigned long from, unsigned long to) {
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(to - from)));
}

Clock::time_point secondsFrom(Clock::time_point start, double seconds) {
    return start +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void pressKey(Display* display, KeySym key) {
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void click(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

int redraws(Display* display, DamageLog& log, const Options& options) {
    if (!log.awaitStill()) {
        std::fprintf(stderr, "the screen never kept still\n");
        return 1;
    }
    log.catchUp();
    log.pictures.clear();
    const long before = presentCount(options.presentLog);
    if (before < 0) {
        std::fprintf(stderr, "no present count in %s\n", options.presentLog.c_str());
        return 1;
    }
    for (int i = 0; i < options.count; ++i) {
        pressKey(display, XK_r);
        const Clock::time_point next = Clock::now() + RedrawSpacing;
        while (Clock::now() < next)
            log.read(milliseconds(5));
    }
    if (!log.awaitStill()) {
        std::fprintf(stderr, "the screen never kept still after the redraws\n");
        return 1;
    }
    log.catchUp();
    std::printf("redraw_presents %ld\n", presentCount(options.presentLog) - before);
    std::printf("redraw_pictures %zu\n", log.pictures.size());
    return 0;
}

// A click on the stock makes, in this order: the pick-up's flip (the table as
// it was), the ten frames of the glide, each a picture of its own when all
// reach the screen, and the flip of the full repaint that ends the glide. Every
// picture between the first and the last shows a glide frame (a frame that
// missed its present shows up only merged into a later picture).
int glides(Display* display, DamageLog& log, const Options& options) {
    for (int i = 0; i < options.count; ++i) {
        if (!log.awaitStill()) {
            std::fprintf(stderr, "the screen never kept still before glide %d\n", i + 1);
            return 1;
        }
        log.catchUp();
        log.pictures.clear();
        const long before = presentCount(options.presentLog);
        click(display, options.x, options.y);
        if (!log.awaitStill()) {
            std::fprintf(stderr, "the screen never kept still after glide %d\n", i + 1);
            return 1;
        }
        log.catchUp();
        const std::vector<Picture>& p = log.pictures;
        const int count = static_cast<int>(p.size());
        std::printf("pictures %d\n", count);
        if (before >= 0) std::printf("presents %ld\n", presentCount(options.presentLog) - before);
        if (count < 4) {
            std::fprintf(stderr, "glide %d: only %d pictures; was the stock clicked?\n", i + 1,
                         count);
            return 1;
        }
        std::printf("frames %d\n", count - 2);
        std::printf("span_ms %ld\n", millisBetween(p[1].at, p[count - 2].at));
        long shortest = millisBetween(p[1].at, p[2].at);
        for (int k = 2; k < count - 1; ++k)
            shortest = std::min(shortest, millisBetween(p[k].at, p[k + 1].at));
        std::printf("shortest_frame_ms %ld\n", shortest);
    }
    return 0;
}

int cascade(Display* display, DamageLog& log, const Options& options) {
    if (!log.awaitStill()) {
        std::fprintf(stderr, "the screen never kept still before the cascade\n");
        return 1;
    }
    log.catchUp();
    log.pictures.clear();
    const long before = presentCount(options.presentLog);
    const double cpuBefore = options.watched ? cpuSeconds(options.watched) : 0;
    const Clock::time_point start = Clock::now();
    pressKey(display, XK_a);
    const Clock::time_point end = secondsFrom(start, options.seconds);
    while (Clock::now() < end)
        log.read(milliseconds(5));
    // Every picture the cascade made so far is read; the click ends it.
    log.catchUp();
    const double cpuAfter = options.watched ? cpuSeconds(options.watched) : 0;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const std::vector<Picture> p = log.pictures;
    click(display, options.x, options.y);
    if (!log.awaitStill()) {
        std::fprintf(stderr, "the cascade did not end on a click\n");
        return 1;
    }
    // Counted once the cascade has ended: a present still under way when the
    // click went out is counted as soon as it starts, its picture arrives
    // only as it ends.
    log.catchUp();
    const long presents = presentCount(options.presentLog);
    const int count = static_cast<int>(p.size());
    if (count < 3) {
        std::fprintf(stderr, "the cascade made only %d pictures\n", count);
        return 1;
    }
    long longest = 0;
    int longestEnd = 1;
    for (int k = 1; k < count; ++k) {
        const long gap = millisBetween(p[k - 1].at, p[k].at);
        if (gap > longest) {
            longest = gap;
            longestEnd = k;
        }
    }
    const long span = millisBetween(p.front().at, p.back().at);
    // Frame rate and gaps from the pictures before the click; the counts
    // include the frames the cascade drew before it saw the click.
    std::printf("pictures %zu\n", log.pictures.size());
    if (before >= 0) std::printf("presents %ld\n", presents - before);
    std::printf("fps %.2f\n", 1000.0 * (count - 1) / static_cast<double>(span));
    std::printf("longest_gap_ms %ld\n", longest);
    std::printf("longest_gap_refreshes %.2f\n", static_cast<double>(longest) / RefreshMillis);
    // Where the longest gap ended, from the first picture: a gap that always
    // comes at the same point has a cause in the game, not in the machine.
    std::printf("longest_gap_at_ms %ld\n", millisBetween(p.front().at, p[longestEnd].at));
    if (options.watched) {
        if (cpuBefore < 0 || cpuAfter < 0) {
            std::fprintf(stderr, "cannot read the CPU time of process %d\n", options.watched);
            return 1;
        }
        std::printf("cpu %.2f\n", 100 * (cpuAfter - cpuBefore) / elapsed);
    }
    return 0;
}

int logPictures(DamageLog& log, const Options& options) {
    const Clock::time_point end = secondsFrom(Clock::now(), options.seconds);
    size_t printed = 0;
    while (Clock::now() < end) {
        log.read(milliseconds(5));
        // The last picture may still grow by a band; print only finished ones.
        for (; printed + 1 < log.pictures.size(); ++printed) {
            const Picture& p = log.pictures[printed];
            std::printf("picture %lu %d %d %d %d %d\n", p.at, p.events, p.bounds.x, p.bounds.y,
                        p.bounds.width, p.bounds.height);
        }
    }
    log.catchUp();
    for (; printed < log.pictures.size(); ++printed) {
        const Picture& p = log.pictures[printed];
        std::printf("picture %lu %d %d %d %d %d\n", p.at, p.events, p.bounds.x, p.bounds.y,
                    p.bounds.width, p.bounds.height);
    }
    return 0;
}

[[noreturn]] void usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s redraws --count N --present-log FILE\n"
                 "       %s glide --at X,Y --glides N [--present-log FILE]\n"
                 "       %s cascade --at X,Y --seconds S [--present-log FILE] [--watch PID]\n"
                 "       %s log --seconds S\n",
                 self, self, self, self);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    if (argc < 2) usage(argv[0]);
    options.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) usage(argv[0]);
        const char* value = argv[++i];
        if (name == "--at") {
            if (std::sscanf(value, "%d,%d", &options.x, &options.y) != 2) usage(argv[0]);
        } else if (name == "--count" || name == "--glides") {
            options.count = std::atoi(value);
        } else if (name == "--seconds") {
            options.seconds = std::atof(value);
        } else if (name == "--present-log") {
            options.presentLog = value;
        } else if (name == "--watch") {
            options.watched = std::atoi(value);
        } else {
            usage(argv[0]);
        }
    }
    const std::string& m = options.mode;
    const bool placed = options.x >= 0 && options.y >= 0;
    const bool valid = (m == "redraws" && options.count > 0 && !options.presentLog.empty()) ||
                       (m == "glide" && placed && options.count > 0) ||
                       (m == "cascade" && placed && options.seconds > 0) ||
                       (m == "log" && options.seconds > 0);
    if (!valid) usage(argv[0]);
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    Display* display = openXTestDisplay();
    if (!display) return 1;
    DamageLog log(display);
    if (!log.start()) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 1;
    }

    int status = 1;
    if (options.mode == "redraws") status = redraws(display, log, options);
    if (options.mode == "glide") status = glides(display, log, options);
    if (options.mode == "cascade") status = cascade(display, log, options);
    if (options.mode == "log") status = logPictures(log, options);
    std::fflush(stdout);
    XCloseDisplay(display);
    return status;
}
