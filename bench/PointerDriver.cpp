// Drags a card with real pointer events (XTest) and measures how closely the
// picture follows. The card is grabbed at its centre, moved along a circle
// and, after the last move, watched until its face is drawn exactly at the
// pointer again: the face's inner part (clear of the rounded corners, which
// show what lies below) is sampled at rest before the press and compared with
// the same part around the final pointer position.
//
// Usage:
//   pointer_driver drag --at X,Y --rate MOVES_PER_S --seconds S [--watch PID ...]
//     moves at an exact rate for a duration; reports the CPU used meanwhile by
//     each watched process, in % of one core, and the lag after the last move.
//   pointer_driver burst --at X,Y --moves N --present-log FILE
//     queues N moves at once; reports the presents the game made for them (the
//     count in FILE, kept by the present counter, after minus before) and the
//     time from the first move until the card rests at the last position.
// X,Y is the centre of a face-up card at rest. Figures are printed as
// "NAME VALUE" lines; a card that never comes to rest at the last position
// has a lag or settle time of "inf". Exit status: 0 measured, 1 failed,
// 2 bad usage.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "XTestTools.h"

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr double FrameMillis = 1000.0 / 60;

// The compared part of the face, relative to the grab point: 6 pixels in from
// each edge of a 73x97 card, past its transparent rounded corners.
constexpr int FaceLeft = -30, FaceTop = -42, FaceWidth = 61, FaceHeight = 85;

// The path: a circle through the grab point, ending a quarter turn past it so
// the card comes to rest far from where it started, still moving fast.
constexpr double PathRadius = 120;
constexpr double PathTurns = 2.25;

constexpr auto SettleTimeout = std::chrono::seconds(3);
constexpr auto PollPeriod = std::chrono::milliseconds(1);
// A move sent this much after its deadline counts as late.
constexpr auto LateMove = std::chrono::milliseconds(2);

struct Point {
    int x, y;
};

Point pathAt(Point start, double fraction) {
    const double angle = fraction * PathTurns * 2 * M_PI;
    return {static_cast<int>(std::lround(start.x - PathRadius + PathRadius * std::cos(angle))),
            static_cast<int>(std::lround(start.y + PathRadius * std::sin(angle)))};
}

std::vector<unsigned long> grabFace(Display* display, Point at) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), at.x + FaceLeft, at.y + FaceTop,
                              FaceWidth, FaceHeight, AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(FaceWidth * FaceHeight);
    for (int y = 0; y < FaceHeight; ++y)
        for (int x = 0; x < FaceWidth; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

// Waits until the face shows around AT; returns when it did, or nothing.
bool awaitFace(Display* display, Point at, const std::vector<unsigned long>& face,
               Clock::time_point& shown) {
    const Clock::time_point giveUp = Clock::now() + SettleTimeout;
    Clock::time_point next = Clock::now();
    for (;;) {
        if (grabFace(display, at) == face) {
            shown = Clock::now();
            return true;
        }
        if (Clock::now() >= giveUp) return false;
        next += PollPeriod;
        std::this_thread::sleep_until(next);
    }
}

// A card that does not follow is a finding, not a failure of the measurement.
void reportNeverRested(Point at) {
    std::fprintf(stderr, "the card did not come to rest at the pointer (%d,%d) within %lld s\n",
                 at.x, at.y, static_cast<long long>(SettleTimeout.count()));
}

struct Options {
    std::string mode;
    Point at{-1, -1};
    double rate = 200;
    double seconds = 5;
    int moves = 1000;
    std::string presentLog;
    std::vector<int> watched;
};

[[noreturn]] void usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s drag --at X,Y --rate MOVES_PER_S --seconds S [--watch PID ...]\n"
                 "       %s burst --at X,Y --moves N --present-log FILE\n",
                 self, self);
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
            if (std::sscanf(value, "%d,%d", &options.at.x, &options.at.y) != 2) usage(argv[0]);
        } else if (name == "--rate") {
            options.rate = std::atof(value);
        } else if (name == "--seconds") {
            options.seconds = std::atof(value);
        } else if (name == "--moves") {
            options.moves = std::atoi(value);
        } else if (name == "--present-log") {
            options.presentLog = value;
        } else if (name == "--watch") {
            options.watched.push_back(std::atoi(value));
        } else {
            usage(argv[0]);
        }
    }
    const bool drag = options.mode == "drag" && options.rate > 0 && options.seconds > 0;
    const bool burst = options.mode == "burst" && options.moves > 0 && !options.presentLog.empty();
    if ((!drag && !burst) || options.at.x < 0) usage(argv[0]);
    return options;
}

void moveTo(Display* display, Point p) { XTestFakeMotionEvent(display, -1, p.x, p.y, CurrentTime); }

int drag(Display* display, const Options& options, const std::vector<unsigned long>& face) {
    const int moves = static_cast<int>(std::lround(options.rate * options.seconds));
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / options.rate));
    std::vector<double> cpuBefore;
    for (int pid : options.watched)
        cpuBefore.push_back(cpuSeconds(pid));

    const Clock::time_point start = Clock::now();
    Clock::duration worstLateness{};
    int lateMoves = 0;
    Clock::time_point lastSent = start;
    Point last = options.at;
    for (int i = 1; i <= moves; ++i) {
        // Absolute deadlines: a late move does not push the later ones back.
        const Clock::time_point deadline = start + i * period;
        std::this_thread::sleep_until(deadline);
        const Clock::duration lateness = Clock::now() - deadline;
        worstLateness = std::max(worstLateness, lateness);
        if (lateness > LateMove) ++lateMoves;
        last = pathAt(options.at, static_cast<double>(i) / moves);
        moveTo(display, last);
        XFlush(display);
        lastSent = Clock::now();
    }
    XSync(display, False);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("moves %d\n", moves);
    std::printf("seconds %.4f\n", elapsed);
    std::printf("worst_lateness_ms %.3f\n", Millis(worstLateness).count());
    std::printf("late_moves %d\n", lateMoves);
    for (std::size_t i = 0; i < options.watched.size(); ++i) {
        const double after = cpuSeconds(options.watched[i]);
        if (cpuBefore[i] < 0 || after < 0) {
            std::fprintf(stderr, "cannot read the CPU time of process %d\n", options.watched[i]);
            return 1;
        }
        std::printf("cpu %d %.2f\n", options.watched[i], 100 * (after - cpuBefore[i]) / elapsed);
    }

    Clock::time_point shown;
    if (awaitFace(display, last, face, shown)) {
        const double lag = Millis(shown - lastSent).count();
        std::printf("lag_ms %.2f\n", lag);
        std::printf("lag_frames %.2f\n", lag / FrameMillis);
    } else {
        reportNeverRested(last);
        std::printf("lag_ms inf\nlag_frames inf\n");
    }
    return 0;
}

// Waits until the count has not changed for a while: the presents that the
// burst caused are all counted.
long quietPresentCount(const std::string& path) {
    constexpr auto Quiet = std::chrono::milliseconds(300);
    const Clock::time_point giveUp = Clock::now() + SettleTimeout;
    long count = presentCount(path);
    Clock::time_point changed = Clock::now();
    while (Clock::now() - changed < Quiet && Clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const long now = presentCount(path);
        if (now != count) {
            count = now;
            changed = Clock::now();
        }
    }
    return count;
}

int burst(Display* display, const Options& options, const std::vector<unsigned long>& face) {
    const long before = presentCount(options.presentLog);
    if (before < 0) {
        std::fprintf(stderr, "no present count in %s\n", options.presentLog.c_str());
        return 1;
    }
    const Clock::time_point start = Clock::now();
    Point last = options.at;
    for (int i = 1; i <= options.moves; ++i) {
        last = pathAt(options.at, static_cast<double>(i) / options.moves);
        moveTo(display, last);
    }
    XFlush(display);
    const Clock::time_point queued = Clock::now();

    Clock::time_point shown;
    const bool rested = awaitFace(display, last, face, shown);
    const long after = quietPresentCount(options.presentLog);
    std::printf("moves %d\n", options.moves);
    std::printf("queue_ms %.3f\n", Millis(queued - start).count());
    std::printf("presents %ld\n", after - before);
    if (rested) {
        const double settle = Millis(shown - start).count();
        std::printf("settle_ms %.2f\n", settle);
        std::printf("settle_frames %.2f\n", settle / FrameMillis);
    } else {
        reportNeverRested(last);
        std::printf("settle_ms inf\nsettle_frames inf\n");
    }
    return 0;
}

bool allOneColour(const std::vector<unsigned long>& pixels) {
    for (unsigned long p : pixels)
        if (p != pixels.front()) return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    Display* display = openXTestDisplay();
    if (!display) return 1;

    moveTo(display, options.at);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<unsigned long> face = grabFace(display, options.at);
    // A plain area would match wherever the card stood.
    if (face.empty() || allOneColour(face)) {
        std::fprintf(stderr, "no card face around (%d,%d)\n", options.at.x, options.at.y);
        return 1;
    }

    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    // Lifting shows nothing new, so there is no picture to wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const int status =
        options.mode == "drag" ? drag(display, options, face) : burst(display, options, face);
    std::fflush(stdout);

    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return status;
}
