// Plays the game through XTest (a drag, a burst of pointer moves, the R key's
// repaints, glides from the stock, the victory cascade) and times what the X
// server receives on its own clock (ScreenLog in XTestTools.h): the server's
// time when it took the input, and the time it reports for each picture.
//
// Usage:
//   frame_logger drag --at X,Y --rate MOVES_PER_S --seconds S [--watch PID ...] [--lag]
//     grabs the face-up card at X,Y (its centre) and moves it along a circle at
//     an exact rate for a duration; reports the CPU used meanwhile by each
//     watched process, in % of one core, and with --lag how long after the
//     server took the last move it received the picture that shows the card's
//     face at the pointer again.
//   frame_logger burst --at X,Y --moves N --present-log FILE
//     grabs the card and queues N moves at once; reports the presents the game
//     made for them and the time from the server taking the first move until
//     the picture that shows the card at the last position.
//   frame_logger redraws --count N --present-log FILE
//     presses R (a full repaint, one present) N times, a tenth of a second
//     apart; reports the presents the game counted and the pictures received,
//     which checks that one present is one picture.
//   frame_logger glide --at X,Y --glides N [--present-log FILE]
//     clicks X,Y (the stock's top card) N times, each once the screen has been
//     still for a while; for each glide reports the pictures, the glide frames
//     among them, the glide's length from the server taking the click to its
//     last frame, the time from its first frame to its last and the shortest
//     time a frame stayed on the screen.
//   frame_logger cascade --at X,Y --seconds S [--present-log FILE] [--watch PID]
//     presses A, lets the victory cascade play for S seconds and ends it with a
//     click at X,Y (where a click changes nothing); reports the pictures per
//     second and the longest gap between two pictures until the click and,
//     with a present log, the cascade's steps per second over the same span.
// With --table, X,Y are points of the game's table, and the drag's path and
// the compared part of the card are in table pixels, placed on the screen as
// SDL places the table. Figures are printed as "NAME VALUE" lines; a card that
// never comes to rest at the pointer has a lag or settle time of "inf". Exit
// status: 0 measured, 1 failed, 2 bad usage.

#include <X11/keysym.h>

#include <cstdlib>

#include "XTestTools.h"

namespace {

using Millis = std::chrono::duration<double, std::milli>;

constexpr double RefreshMillis = 1000.0 / 60;
constexpr milliseconds RedrawSpacing(100);
constexpr auto SettleTimeout = std::chrono::seconds(3);
// A move sent this much after its deadline counts as late.
constexpr auto LateMove = std::chrono::milliseconds(2);

// The compared part of the face, relative to the grab point: 6 pixels in from
// each edge of a card at its centre, past its transparent rounded corners.
constexpr int FaceInset = 6;

// The path: a circle through the grab point, ending a quarter turn past it so
// the card comes to rest far from where it started, still moving fast. It ends
// a whole 120 table pixels left of and below the start, which on a scaled
// table is a whole number of the nearest-pixel pattern's repeats (216 screen
// pixels at 1.8x, 432 at 3.6x): the face then shows there exactly as at rest.
constexpr double PathRadius = 120;
constexpr double PathTurns = 2.25;

struct Options {
    std::string mode;
    Point at{-1, -1};
    bool onTable = false;
    bool lag = false;
    double rate = 0;
    double seconds = 0;
    int count = 0;
    std::string presentLog;
    std::vector<int> watched;
};

// The game's coordinates, and where they show on the screen.
struct Driver {
    Display* display;
    ScreenLog& screen;
    Placement placement;

    Point onScreen(Point p) const { return placement.onScreen(p); }

    void moveTo(Point p) {
        const Point s = onScreen(p);
        XTestFakeMotionEvent(display, -1, s.x, s.y, CurrentTime);
    }

    void button(bool down) { XTestFakeButtonEvent(display, 1, down, CurrentTime); }

    // Clicks and answers the server's time as it took the click.
    unsigned long click(Point p) {
        moveTo(p);
        button(true);
        button(false);
        return screen.serverTime();
    }

    void pressKey(KeySym key) {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }

    // The inner part of a card's face whose centre is at `centre`.
    std::vector<unsigned long> face(Point centre) {
        const int halfWidth = CardWidth / 2 - FaceInset, halfHeight = CardHeight / 2 - FaceInset;
        const Point a = onScreen({centre.x - halfWidth, centre.y - halfHeight});
        const Point b = onScreen({centre.x + halfWidth, centre.y + halfHeight});
        return screen.area(a.x, a.y, b.x - a.x + 1, b.y - a.y + 1);
    }
};

Point pathAt(Point start, double fraction) {
    const double angle = fraction * PathTurns * 2 * M_PI;
    return {static_cast<int>(std::lround(start.x - PathRadius + PathRadius * std::cos(angle))),
            static_cast<int>(std::lround(start.y + PathRadius * std::sin(angle)))};
}

// A card that does not follow is a finding, not a failure of the measurement.
void printRested(Driver& d, const char* name, Point last, size_t since, unsigned long from,
                 const std::vector<unsigned long>& face) {
    unsigned long shown = 0;
    if (d.screen.awaitPicture([&] { return d.face(last) == face; }, since,
                              Clock::now() + SettleTimeout, shown)) {
        const long millis = millisBetween(from, shown);
        std::printf("%s_ms %ld\n%s_frames %.2f\n", name, millis, name, millis / RefreshMillis);
    } else {
        std::fprintf(stderr, "the card did not come to rest at the pointer (%d,%d) within %lld s\n",
                     last.x, last.y, static_cast<long long>(SettleTimeout.count()));
        std::printf("%s_ms inf\n%s_frames inf\n", name, name);
    }
}

bool printCpu(const std::vector<int>& watched, const std::vector<double>& before, double elapsed) {
    for (std::size_t i = 0; i < watched.size(); ++i) {
        const double after = cpuSeconds(watched[i]);
        if (before[i] < 0 || after < 0) {
            std::fprintf(stderr, "cannot read the CPU time of process %d\n", watched[i]);
            return false;
        }
        std::printf("cpu %d %.2f\n", watched[i], 100 * (after - before[i]) / elapsed);
    }
    return true;
}

int drag(Driver& d, const Options& options, const std::vector<unsigned long>& face) {
    const int moves = static_cast<int>(std::lround(options.rate * options.seconds));
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / options.rate));
    std::vector<double> cpuBefore;
    for (int pid : options.watched)
        cpuBefore.push_back(cpuSeconds(pid));

    const Clock::time_point start = Clock::now();
    Clock::duration worstLateness{};
    int lateMoves = 0;
    Point last = options.at;
    for (int i = 1; i <= moves; ++i) {
        // Absolute deadlines: a late move does not push the later ones back.
        const Clock::time_point deadline = start + i * period;
        std::this_thread::sleep_until(deadline);
        const Clock::duration lateness = Clock::now() - deadline;
        worstLateness = std::max(worstLateness, lateness);
        if (lateness > LateMove) ++lateMoves;
        last = pathAt(options.at, static_cast<double>(i) / moves);
        d.moveTo(last);
        if (i < moves) XFlush(d.display);
    }
    // Every picture drawn after this stamp answers the last move. Reading the
    // stamp may already have read such pictures: they count too.
    const unsigned long lastMove = d.screen.serverTime();
    size_t since = d.screen.pictures.size();
    while (since > 0 && d.screen.pictures[since - 1].at >= lastMove)
        --since;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("moves %d\nseconds %.4f\n", moves, elapsed);
    std::printf("worst_lateness_ms %.3f\nlate_moves %d\n", Millis(worstLateness).count(),
                lateMoves);
    if (!printCpu(options.watched, cpuBefore, elapsed)) return 1;
    if (options.lag) printRested(d, "lag", last, since, lastMove, face);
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

int burst(Driver& d, const Options& options, const std::vector<unsigned long>& face) {
    const long before = presentCount(options.presentLog);
    if (before < 0) {
        std::fprintf(stderr, "no present count in %s\n", options.presentLog.c_str());
        return 1;
    }
    const unsigned long first = d.screen.serverTime();
    const size_t since = d.screen.pictures.size();
    const Clock::time_point start = Clock::now();
    Point last = options.at;
    for (int i = 1; i <= options.count; ++i) {
        last = pathAt(options.at, static_cast<double>(i) / options.count);
        d.moveTo(last);
    }
    XFlush(d.display);
    const Clock::time_point queued = Clock::now();
    printRested(d, "settle", last, since, first, face);
    std::printf("moves %d\nqueue_ms %.3f\n", options.count, Millis(queued - start).count());
    std::printf("presents %ld\n", quietPresentCount(options.presentLog) - before);
    return 0;
}

// Grabs the face-up card at the grab point, runs the drag or the burst with
// it, and lets it go.
int withCardHeld(Driver& d, const Options& options) {
    d.moveTo(options.at);
    XSync(d.display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<unsigned long> face = d.face(options.at);
    // A plain area would match wherever the card stood.
    if (face.empty() ||
        std::all_of(face.begin(), face.end(), [&](unsigned long p) { return p == face.front(); })) {
        std::fprintf(stderr, "no card face around (%d,%d)\n", options.at.x, options.at.y);
        return 1;
    }
    d.button(true);
    XSync(d.display, False);
    // Lifting shows nothing new, so there is no picture to wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int status = options.mode == "drag" ? drag(d, options, face) : burst(d, options, face);
    d.button(false);
    XSync(d.display, False);
    return status;
}

bool awaitStill(ScreenLog& screen, const char* when) {
    if (screen.awaitStill()) {
        screen.catchUp();
        screen.pictures.clear();
        return true;
    }
    std::fprintf(stderr, "the screen never kept still %s\n", when);
    return false;
}

int redraws(Driver& d, const Options& options) {
    if (!awaitStill(d.screen, "before the redraws")) return 1;
    const long before = presentCount(options.presentLog);
    if (before < 0) {
        std::fprintf(stderr, "no present count in %s\n", options.presentLog.c_str());
        return 1;
    }
    for (int i = 0; i < options.count; ++i) {
        d.pressKey(XK_r);
        const Clock::time_point next = Clock::now() + RedrawSpacing;
        while (Clock::now() < next)
            d.screen.read(milliseconds(5));
    }
    if (!d.screen.awaitStill()) {
        std::fprintf(stderr, "the screen never kept still after the redraws\n");
        return 1;
    }
    d.screen.catchUp();
    std::printf("redraw_presents %ld\n", presentCount(options.presentLog) - before);
    std::printf("redraw_pictures %zu\n", d.screen.pictures.size());
    return 0;
}

// A click on the stock makes, in this order: the pick-up's picture (the table
// as it was), the glide's frames, each a picture of its own, and the final
// repaint. On a screen where a picture costs more than a refresh the game
// skips frames, never time, but always shows the last. Every picture between
// the first and the last shows a glide frame.
int glides(Driver& d, const Options& options) {
    for (int i = 0; i < options.count; ++i) {
        if (!awaitStill(d.screen, "before a glide")) return 1;
        const long before = presentCount(options.presentLog);
        const unsigned long clicked = d.click(options.at);
        if (!d.screen.awaitStill()) {
            std::fprintf(stderr, "the screen never kept still after glide %d\n", i + 1);
            return 1;
        }
        d.screen.catchUp();
        const std::vector<Picture>& p = d.screen.pictures;
        const int count = static_cast<int>(p.size());
        std::printf("pictures %d\n", count);
        if (before >= 0) std::printf("presents %ld\n", presentCount(options.presentLog) - before);
        if (count < 3) {
            std::fprintf(stderr, "glide %d: only %d pictures; was the stock clicked?\n", i + 1,
                         count);
            return 1;
        }
        std::printf("frames %d\n", count - 2);
        std::printf("length_ms %ld\n", millisBetween(clicked, p[count - 2].at));
        std::printf("span_ms %ld\n", millisBetween(p[1].at, p[count - 2].at));
        long shortest = millisBetween(p[1].at, p[2].at);
        for (int k = 2; k < count - 1; ++k)
            shortest = std::min(shortest, millisBetween(p[k].at, p[k + 1].at));
        std::printf("shortest_frame_ms %ld\n", shortest);
    }
    return 0;
}

int cascade(Driver& d, const Options& options) {
    if (!awaitStill(d.screen, "before the cascade")) return 1;
    const long before = presentCount(options.presentLog);
    const double cpuBefore = options.watched.empty() ? 0 : cpuSeconds(options.watched[0]);
    const Clock::time_point start = Clock::now();
    d.pressKey(XK_a);
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(options.seconds));
    while (Clock::now() < end)
        d.screen.read(milliseconds(5));
    // Every picture the cascade made so far is read; the click ends it.
    d.screen.catchUp();
    const double cpuAfter = options.watched.empty() ? 0 : cpuSeconds(options.watched[0]);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const std::vector<Picture> p = d.screen.pictures;
    d.click(options.at);
    if (!d.screen.awaitStill()) {
        std::fprintf(stderr, "the cascade did not end on a click\n");
        return 1;
    }
    // Counted once the cascade has ended: a present still under way when the
    // click went out is counted as soon as it starts, its picture arrives
    // only as it ends.
    d.screen.catchUp();
    const GameCounts counts = gameCounts(options.presentLog);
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
    const double span = static_cast<double>(millisBetween(p.front().at, p.back().at));
    // Rates and gaps from the pictures before the click; the counts include
    // the frames the cascade drew before it saw the click.
    std::printf("pictures %zu\n", d.screen.pictures.size());
    std::printf("fps %.2f\n", 1000.0 * (count - 1) / span);
    std::printf("longest_gap_ms %ld\n", longest);
    std::printf("longest_gap_refreshes %.2f\n", static_cast<double>(longest) / RefreshMillis);
    // Where the longest gap ended, from the first picture: a gap that always
    // comes at the same point has a cause in the game, not in the machine.
    std::printf("longest_gap_at_ms %ld\n", millisBetween(p.front().at, p[longestEnd].at));
    if (before >= 0 && counts.presents >= 0) {
        const long presents = counts.presents - before;
        std::printf("presents %ld\n", presents);
        // Picture k is present before + k + 1 when every present made one
        // picture; the steps a picture shows are the card faces drawn before
        // its present began, less those its predecessor showed.
        if (presents != static_cast<long>(d.screen.pictures.size()) ||
            static_cast<long>(counts.cardsBeforePresent.size()) < before + count) {
            std::fprintf(stderr, "%ld presents made %zu pictures: steps cannot be paired\n",
                         presents, d.screen.pictures.size());
            return 1;
        }
        const long steps = counts.cardsBeforePresent[static_cast<size_t>(before + count - 1)] -
                           counts.cardsBeforePresent[static_cast<size_t>(before)];
        std::printf("steps %ld\nsteps_per_s %.2f\n", steps,
                    1000.0 * static_cast<double>(steps) / span);
    }
    if (!options.watched.empty()) {
        if (cpuBefore < 0 || cpuAfter < 0) {
            std::fprintf(stderr, "cannot read the CPU time of process %d\n", options.watched[0]);
            return 1;
        }
        std::printf("cpu %.2f\n", 100 * (cpuAfter - cpuBefore) / elapsed);
    }
    return 0;
}

[[noreturn]] void usage(const char* self) {
    std::fprintf(
        stderr,
        "usage: %s drag --at X,Y --rate MOVES_PER_S --seconds S [--watch PID ...] [--lag]\n"
        "       %s burst --at X,Y --moves N --present-log FILE\n"
        "       %s redraws --count N --present-log FILE\n"
        "       %s glide --at X,Y --glides N [--present-log FILE]\n"
        "       %s cascade --at X,Y --seconds S [--present-log FILE] [--watch PID]\n"
        "(each with --table: X,Y on the game's table)\n",
        self, self, self, self, self);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    if (argc < 2) usage(argv[0]);
    options.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--table" || name == "--lag") {
            (name == "--table" ? options.onTable : options.lag) = true;
            continue;
        }
        if (i + 1 >= argc) usage(argv[0]);
        const char* value = argv[++i];
        if (name == "--at") {
            if (std::sscanf(value, "%d,%d", &options.at.x, &options.at.y) != 2) usage(argv[0]);
        } else if (name == "--count" || name == "--glides" || name == "--moves") {
            options.count = std::atoi(value);
        } else if (name == "--rate") {
            options.rate = std::atof(value);
        } else if (name == "--seconds") {
            options.seconds = std::atof(value);
        } else if (name == "--present-log") {
            options.presentLog = value;
        } else if (name == "--watch") {
            options.watched.push_back(std::atoi(value));
        } else {
            usage(argv[0]);
        }
    }
    const std::string& m = options.mode;
    const bool placed = options.at.x >= 0 && options.at.y >= 0;
    const bool logged = !options.presentLog.empty();
    const bool valid =
        (m == "drag" && placed && options.rate > 0 && options.seconds > 0) ||
        (m == "burst" && placed && options.count > 0 && logged) ||
        (m == "redraws" && options.count > 0 && logged) ||
        (m == "glide" && placed && options.count > 0) ||
        (m == "cascade" && placed && options.seconds > 0 && options.watched.size() <= 1);
    if (!valid) usage(argv[0]);
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    Display* display = openXTestDisplay();
    if (!display) return 1;
    ScreenLog screen(display);
    screen.start();
    Driver driver{display, screen, options.onTable ? tablePlacement(display) : Placement{}};

    int status = 1;
    if (options.mode == "drag" || options.mode == "burst") status = withCardHeld(driver, options);
    if (options.mode == "redraws") status = redraws(driver, options);
    if (options.mode == "glide") status = glides(driver, options);
    if (options.mode == "cascade") status = cascade(driver, options);
    std::fflush(stdout);
    XCloseDisplay(display);
    return status;
}
