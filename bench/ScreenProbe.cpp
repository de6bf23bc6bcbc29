// Starts a program on an X server and times what reaches the screen on the
// server's own clock. The server stamps each DAMAGE report with its time as it
// takes the drawing, and the change of a property of a window of our own with
// its time as it takes that request, so no figure depends on when this client
// gets to read them. No Debian tool prints either. bench/run drives it and
// does the table's geometry: everything reaches this probe as screen pixels.
//
// Usage: screen_probe [--timeout S] X,Y,R,G,B [...] [--then X,Y,R,G,B [...]]
//                     -- PROGRAM [ARG ...]
//
// Prints "first MS PID STARTED" once a picture has made all the given pixels
// of the root window hold their colours, MS from the server's time just before
// the program started, STARTED the system's monotonic clock then, in ms (for
// the landmarks bench/PresentCounter.cpp notes inside the program); with
// --then, "dealt MS" for a later picture (an animated deal), or "dealt inf" at
// the timeout. Then answers commands on standard
// input, one line each, "error" and a reason when it cannot:
//   still         waits until no picture has come for 400 ms; answers the
//                 server times of the pictures since the last `still`
//   click X Y     clicks button 1 there; answers the server's time as it took
//                 the click
//   face X Y W H  keeps that area of the screen (the card under the pointer)
//   moves RATE X Y [X Y ...]
//                 moves the pointer through the points, RATE a second by
//                 absolute deadlines, or all at once when RATE is 0; answers
//                 the seconds it took, the worst lateness of a move in ms, the
//                 moves more than 2 ms late, and the ms the sending took
//   rested first|last X Y W H
//                 the ms from the server taking the first or last of those
//                 moves to the picture that shows the kept area at X,Y again,
//                 or inf after 3 s
//   mapped        the ms from the program's start to the window manager
//                 taking on its first window (its first entry in the
//                 manager's client list, made as the manager maps it): the
//                 map of the window of its first video mode
//   key NAME      presses and releases the key of that keysym name; answers
//                 the server's time as it took the press
//   resize W H    asks for the program's window, its inside, to be W x H, as
//                 `xdotool windowsize` does (the window manager gets the
//                 request); answers the server's time as it took the request
//   shows W H X,Y,R,G,B [...]
//                 the ms from the server taking the last key or resize to the
//                 first picture after it in which the program's window is
//                 W x H inside and the given pixels, counted from the
//                 window's inside corner wherever it is, hold their colours
//                 (those on the screen: a window may be larger); then that
//                 corner's place on the screen; or after 10 s inf, with the
//                 window's inside size and corner then
// At the end of its input it waits for the program and exits with its status;
// 1 when the program showed no first picture in time (it is then killed), 2 on
// bad usage.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Pixel {
    int x, y;
    unsigned rgb[3];
};

// Server times are 32-bit milliseconds that wrap; differences stay right.
long millisBetween(unsigned long from, unsigned long to) {
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(to - from)));
}

bool parsePixel(const char* text, Pixel& pixel) {
    int used = 0;
    return std::sscanf(text, "%d,%d,%u,%u,%u%n", &pixel.x, &pixel.y, &pixel.rgb[0], &pixel.rgb[1],
                       &pixel.rgb[2], &used) == 5 &&
           text[used] == '\0' && std::max({pixel.rgb[0], pixel.rgb[1], pixel.rgb[2]}) <= 255;
}

class Probe {
  public:
    explicit Probe(Display* d) : display(d), root(DefaultRootWindow(d)) {
        int error;
        XDamageQueryExtension(display, &damageEvent, &error);
        // The root window's damage includes what every window on it draws: no
        // need to find a program's window, under a window manager's frame or not.
        XDamageCreate(display, root, XDamageReportRawRectangles);
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        stampWindow = XCreateWindow(display, root, 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                    CWEventMask, &attributes);
        stampAtom = XInternAtom(display, "SOLVANE_BENCH_STAMP", False);
        // The window manager names each window it takes on in this list on
        // the root window; the change comes stamped with the server's time.
        clientListAtom = XInternAtom(display, "_NET_CLIENT_LIST", False);
        XSelectInput(display, root, PropertyChangeMask);
        // The server reports the whole root window as damaged once, at creation.
        catchUp();
        pictures.clear();
    }

    // The server's time after every request sent before: right after an
    // input request, the time the server took that input.
    unsigned long serverTime() {
        XChangeProperty(display, stampWindow, stampAtom, XA_INTEGER, 32, PropModeReplace, nullptr,
                        0);
        const long before = stamps;
        catchUp();
        while (stamps == before)
            read(milliseconds(10));
        return stamp;
    }

    // Whether every pixel holds its colour, in 8 bits a channel whatever the
    // server's pixel layout.
    bool holds(const std::vector<Pixel>& pixels) {
        const Visual* visual = DefaultVisual(display, DefaultScreen(display));
        const unsigned long masks[] = {visual->red_mask, visual->green_mask, visual->blue_mask};
        for (const Pixel& pixel : pixels) {
            XImage* image = XGetImage(display, root, pixel.x, pixel.y, 1, 1, AllPlanes, ZPixmap);
            if (!image) return false;
            const unsigned long value = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            for (int c = 0; c < 3; ++c) {
                const unsigned long lowest = masks[c] & ~(masks[c] - 1);
                if ((value & masks[c]) / lowest * 255 / (masks[c] / lowest) != pixel.rgb[c])
                    return false;
            }
        }
        return true;
    }

    // The server time of the first picture after the first `since` after
    // which `shows()` holds; false at `giveUp` or once `goOn()` fails. A reply
    // to a read of the screen comes after the reports of every drawing done
    // before it, so the picture that made `shows()` hold is the last one read
    // when a read first holds (or one that came right after it, in the same
    // read). A read is worth making again only once another picture has come.
    bool awaitPicture(
        const std::function<bool()>& shows, size_t since, Clock::time_point giveUp,
        unsigned long& at, const std::function<bool()>& goOn = [] { return true; }) {
        for (;;) {
            const bool held = shows();
            drain();
            if (held && pictures.size() > since) {
                at = pictures.back();
                return true;
            }
            for (const size_t seen = pictures.size(); pictures.size() == seen;) {
                if (Clock::now() >= giveUp || !goOn()) return false;
                read(milliseconds(10));
            }
        }
    }

    // The server's time just before the program started.
    unsigned long started = 0;

    std::string answer(const std::string& line) {
        std::istringstream in(line);
        std::string command, which;
        int x, y, width, height;
        double rate;
        in >> command;
        if (command == "mapped") {
            if (!mapped) return "error the window manager took on no window of the program";
            return std::to_string(millisBetween(started, mappedAt));
        }
        if (command == "key" && in >> which) {
            const KeySym symbol = XStringToKeysym(which.c_str());
            const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
            if (!code) return "error no key " + which;
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            markAction();
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            XFlush(display);
            return std::to_string(actionAt);
        }
        if (command == "resize" && in >> width >> height && width > 0 && height > 0) {
            const Window window = client();
            if (!window) return "error the program has no window the manager took on";
            XResizeWindow(display, window, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
            markAction();
            return std::to_string(actionAt);
        }
        if (command == "shows" && in >> width >> height) {
            std::vector<Pixel> inside;
            Pixel pixel;
            for (std::string text; in >> text;) {
                if (!parsePixel(text.c_str(), pixel)) return "error cannot read: " + line;
                inside.push_back(pixel);
            }
            int left = 0, top = 0;
            unsigned long shown = 0;
            if (!awaitPicture([&] { return windowShows(width, height, inside, left, top); },
                              sinceAction, Clock::now() + std::chrono::seconds(10), shown))
                return "inf " + windowPlace();
            return std::to_string(millisBetween(actionAt, shown)) + ' ' + std::to_string(left) +
                   ' ' + std::to_string(top);
        }
        if (command == "still") {
            if (!awaitStill()) return "error the screen never kept still";
            catchUp();
            std::string times = "ok";
            for (unsigned long t : pictures)
                times += ' ' + std::to_string(t);
            pictures.clear();
            return times;
        }
        if (command == "click" && in >> x >> y) {
            XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            return std::to_string(serverTime());
        }
        if (command == "face" && in >> x >> y >> width >> height) {
            face = area(x, y, width, height);
            // A plain area would match wherever the card stood.
            for (size_t i = 4; i < face.size(); ++i)
                if (face[i] != face[i % 4]) return "ok";
            return "error no card face at " + std::to_string(x) + "," + std::to_string(y);
        }
        if (command == "moves" && in >> rate) {
            std::vector<int> points;
            for (int v; in >> v;)
                points.push_back(v);
            if (points.size() % 2 == 0) return moves(rate, points);
        }
        if (command == "rested" && in >> which >> x >> y >> width >> height &&
            (which == "first" || which == "last")) {
            // A card that does not follow is a finding, not a failure.
            const bool last = which == "last";
            unsigned long shown = 0;
            if (!awaitPicture([&] { return area(x, y, width, height) == face; },
                              last ? sinceLast : sinceFirst, Clock::now() + std::chrono::seconds(3),
                              shown))
                return "inf";
            return std::to_string(millisBetween(last ? lastMove : firstMove, shown));
        }
        return "error cannot read: " + line;
    }

  private:
    // Reads whatever has arrived, waiting at most `wait` for the first of it.
    void read(milliseconds wait) {
        if (!XPending(display)) {
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            poll(&p, 1, static_cast<int>(wait.count()));
        }
        drain();
    }

    void catchUp() {
        XSync(display, False);
        drain();
    }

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
            // An empty list (the manager starting) names no window of the program.
            if (event.type == PropertyNotify && event.xproperty.window == root &&
                event.xproperty.atom == clientListAtom && !mapped && client()) {
                mappedAt = event.xproperty.time;
                mapped = true;
            }
        }
    }

    // A client may send one picture in several requests: each drawing request
    // reports its area as one or more events, all but the last marked "more",
    // and an image too large for one request goes out as bands, top to
    // bottom. Events that continue one drawing or one band sequence are one
    // picture. Under Xvfb one present of an SDL program is one event.
    void add(const XDamageNotifyEvent& next) {
        const XRectangle &a = previous.area, &b = next.area;
        const bool continues =
            havePrevious &&
            (previous.more || (b.x == a.x && b.width == a.width && b.y == a.y + a.height &&
                               millisBetween(previous.timestamp, next.timestamp) <= 1));
        if (!continues) pictures.push_back(next.timestamp);
        previous = next;
        havePrevious = true;
    }

    bool awaitStill() {
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
        Clock::time_point lastSeen = Clock::now();
        for (size_t seen = pictures.size(); Clock::now() - lastSeen < milliseconds(400);) {
            if (Clock::now() >= giveUp) return false;
            read(milliseconds(10));
            if (pictures.size() != seen) {
                seen = pictures.size();
                lastSeen = Clock::now();
            }
        }
        return true;
    }

    // The raw pixels of an area, as the server holds them now.
    std::string area(int x, int y, int width, int height) {
        XImage* image = XGetImage(display, root, x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return {};
        std::string pixels(image->data, static_cast<size_t>(image->bytes_per_line) *
                                            static_cast<size_t>(height));
        XDestroyImage(image);
        return pixels;
    }

    // The newest window the manager has taken on: on a server of its own,
    // the program's. None while there is none.
    Window client() {
        Atom type;
        int format;
        unsigned long count = 0, left;
        unsigned char* data = nullptr;
        Window newest = None;
        if (XGetWindowProperty(display, root, clientListAtom, 0, 1024, False, XA_WINDOW, &type,
                               &format, &count, &left, &data) == Success &&
            data && format == 32 && count > 0)
            newest = reinterpret_cast<const unsigned long*>(data)[count - 1];
        if (data) XFree(data);
        return newest;
    }

    // Stamps an input or request just sent: pictures drawn from the stamp on
    // answer it, and reading the stamp may already have read some of them.
    void markAction() {
        actionAt = serverTime();
        for (sinceAction = pictures.size();
             sinceAction > 0 && millisBetween(actionAt, pictures[sinceAction - 1]) >= 0;)
            --sinceAction;
    }

    // "W H X Y": the program's window's inside size and its corner on the
    // screen now, or "none".
    std::string windowPlace() {
        const Window window = client();
        Window rootOf, child;
        int x, y, left, top;
        unsigned w, h, border, depth;
        if (!window || !XGetGeometry(display, window, &rootOf, &x, &y, &w, &h, &border, &depth) ||
            !XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child))
            return "none";
        return std::to_string(w) + ' ' + std::to_string(h) + ' ' + std::to_string(left) + ' ' +
               std::to_string(top);
    }

    // Whether the program's window is `width` x `height` inside and the
    // pixels, counted from its inside corner, hold their colours; `left` and
    // `top` are set to that corner on the root window.
    bool windowShows(int width, int height, const std::vector<Pixel>& inside, int& left, int& top) {
        const Window window = client();
        Window rootOf, child;
        int x, y;
        unsigned w, h, border, depth;
        if (!window || !XGetGeometry(display, window, &rootOf, &x, &y, &w, &h, &border, &depth) ||
            static_cast<int>(w) != width || static_cast<int>(h) != height ||
            !XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child))
            return false;
        // A window may be made larger than the screen: what of it shows counts.
        const int screenWidth = DisplayWidth(display, DefaultScreen(display));
        const int screenHeight = DisplayHeight(display, DefaultScreen(display));
        std::vector<Pixel> onRoot;
        for (Pixel pixel : inside) {
            pixel.x += left;
            pixel.y += top;
            if (pixel.x >= 0 && pixel.y >= 0 && pixel.x < screenWidth && pixel.y < screenHeight)
                onRoot.push_back(pixel);
        }
        return !onRoot.empty() && holds(onRoot);
    }

    std::string moves(double rate, const std::vector<int>& points) {
        firstMove = serverTime();
        sinceFirst = pictures.size();
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(rate > 0 ? 1 / rate : 0));
        const Clock::time_point start = Clock::now();
        Clock::duration worst{};
        int late = 0;
        for (size_t i = 0; i < points.size(); i += 2) {
            if (rate > 0) {
                // Absolute deadlines: a late move does not push the later ones back.
                const Clock::time_point deadline = start + static_cast<long>(i / 2 + 1) * period;
                std::this_thread::sleep_until(deadline);
                worst = std::max(worst, Clock::now() - deadline);
                if (Clock::now() - deadline > milliseconds(2)) ++late;
            }
            XTestFakeMotionEvent(display, -1, points[i], points[i + 1], CurrentTime);
            if (rate > 0) XFlush(display);
        }
        XFlush(display);
        const double sent = std::chrono::duration<double>(Clock::now() - start).count();
        // Every picture drawn from this stamp on answers the last move.
        // Reading the stamp may already have read such pictures: they count too.
        lastMove = serverTime();
        for (sinceLast = pictures.size();
             sinceLast > 0 && millisBetween(lastMove, pictures[sinceLast - 1]) >= 0;)
            --sinceLast;
        std::ostringstream answer;
        answer << sent << ' ' << std::chrono::duration<double, std::milli>(worst).count() << ' '
               << late << ' ' << sent * 1000;
        return answer.str();
    }

    Display* display;
    Window root;
    int damageEvent = 0;
    Window stampWindow = None;
    Atom stampAtom = None;
    unsigned long stamp = 0;
    long stamps = 0;
    Atom clientListAtom = None;
    // When the window manager first took on a window of the program.
    unsigned long mappedAt = 0;
    bool mapped = false;
    // The last key or resize, and the first picture that may answer it.
    unsigned long actionAt = 0;
    size_t sinceAction = 0;
    // The server time of each picture the server received.
    std::vector<unsigned long> pictures;
    XDamageNotifyEvent previous{};
    bool havePrevious = false;
    // The kept card face, and the server times of the first and last of the
    // last moves with the first picture that may answer each.
    std::string face;
    unsigned long firstMove = 0, lastMove = 0;
    size_t sinceFirst = 0, sinceLast = 0;
};

int exitStatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv) {
    double timeoutSeconds = 30;
    std::vector<Pixel> first, later;
    std::vector<Pixel>* pixels = &first;
    int i = 1;
    for (Pixel pixel; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeoutSeconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--then") == 0)
            pixels = &later;
        else if (parsePixel(argv[i], pixel))
            pixels->push_back(pixel);
        else
            break;
    }
    if (first.empty() || (pixels == &later && later.empty()) || i + 1 >= argc ||
        std::strcmp(argv[i], "--") != 0 || timeoutSeconds <= 0) {
        std::fprintf(stderr,
                     "usage: %s [--timeout S] X,Y,R,G,B [...] [--then X,Y,R,G,B [...]] -- "
                     "PROGRAM [ARG ...]\n",
                     argv[0]);
        return 2;
    }
    char** program = argv + i + 1;

    Display* display = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor) ||
        !XDamageQueryExtension(display, &event, &error)) {
        std::fprintf(stderr, "no display with the XTest and DAMAGE extensions\n");
        return 1;
    }
    // The program's window may go at any moment (it ends, or a mode is set
    // again): a request about it then fails and answers nothing, rather than
    // ending the probe as Xlib's own handler would.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The program opens its own connection; ours must not leak into it.
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    Probe probe(display);

    const unsigned long started = probe.serverTime();
    probe.started = started;
    const double startedMonotonic =
        std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
    const pid_t pid = fork();
    if (pid == 0) {
        // Whatever ends the probe, the program must not outlive it. Standard
        // input carries the probe's commands and standard output its answers:
        // the program gets neither.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    const Clock::time_point giveUp =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    int status = 0;
    bool ended = pid < 0;
    const auto running = [&] {
        ended = ended || waitpid(pid, &status, WNOHANG) == pid;
        return !ended;
    };
    unsigned long shown = 0;
    if (!probe.awaitPicture([&] { return probe.holds(first); }, 0, giveUp, shown, running)) {
        std::fprintf(stderr, "%s %s\n", program[0],
                     ended ? "ended before its first picture" : "showed no first picture in time");
        if (!ended) kill(pid, SIGKILL);
        return 1;
    }
    std::printf("first %ld %d %.3f\n", millisBetween(started, shown), static_cast<int>(pid),
                startedMonotonic);
    std::fflush(stdout);
    if (pixels == &later) {
        unsigned long dealt = 0;
        if (probe.awaitPicture([&] { return probe.holds(later); }, 0, giveUp, dealt, running))
            std::printf("dealt %ld\n", millisBetween(started, dealt));
        else
            std::printf("dealt inf\n");
        std::fflush(stdout);
    }

    for (std::string line; std::getline(std::cin, line);) {
        std::printf("%s\n", probe.answer(line).c_str());
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    while (!ended && waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 1;
    return exitStatusOf(status);
}
