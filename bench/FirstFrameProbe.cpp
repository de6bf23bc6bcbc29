// Starts a program and times how long it takes to show its first picture: the
// moment given pixels of the root window all hold given colours. Under Xvfb
// with no window manager, a full-screen window's pixel is a root-window pixel.
//
// Usage: first_frame_probe [--timeout SECONDS] X,Y,R,G,B [X,Y,R,G,B ...]
//                          [--then X,Y,R,G,B [X,Y,R,G,B ...]] -- PROGRAM [ARG ...]
//
// Prints "MILLISECONDS PID" once the picture is there (milliseconds since the
// program's exec), then leaves the program running and waits for it, so the
// caller can measure it and end it. With --then, a program that builds its
// picture over time (an animated deal) is also timed to a later picture: once
// that shows, or the timeout has passed since the exec, a second line gives
// its milliseconds, or "inf". Exit status: the program's own; 1 when it could
// not be started, ended before showing the first picture or did not show it
// within the timeout (it is then killed); 2 bad usage.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto PollPeriod = std::chrono::milliseconds(1);

struct ExpectedPixel {
    int x, y;
    unsigned r, g, b;
};

// Turns a visual's channel mask into the shift and width that extract an
// 8-bit value, whatever the server's pixel layout.
struct Channel {
    unsigned long mask;
    int shift = 0;
    int bits = 0;

    explicit Channel(unsigned long m) : mask(m) {
        while (m && !(m & 1)) {
            m >>= 1;
            ++shift;
        }
        while (m & 1) {
            m >>= 1;
            ++bits;
        }
    }

    unsigned value(unsigned long pixel) const {
        unsigned long v = (pixel & mask) >> shift;
        if (bits >= 8) return static_cast<unsigned>(v >> (bits - 8));
        return static_cast<unsigned>(v * 255 / ((1ul << bits) - 1));
    }
};

bool parsePixel(const char* text, ExpectedPixel& pixel) {
    int used = 0;
    return std::sscanf(text, "%d,%d,%u,%u,%u%n", &pixel.x, &pixel.y, &pixel.r, &pixel.g, &pixel.b,
                       &used) == 5 &&
           text[used] == '\0';
}

[[noreturn]] void usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--timeout SECONDS] X,Y,R,G,B [...] [--then X,Y,R,G,B [...]] -- "
                 "PROGRAM [ARG ...]\n",
                 self);
    std::exit(2);
}

class RootPixels {
  public:
    explicit RootPixels(Display* d)
        : display(d), root(DefaultRootWindow(d)), red(DefaultVisual(d, DefaultScreen(d))->red_mask),
          green(DefaultVisual(d, DefaultScreen(d))->green_mask),
          blue(DefaultVisual(d, DefaultScreen(d))->blue_mask) {}

    bool shows(const std::vector<ExpectedPixel>& picture) const {
        for (const ExpectedPixel& pixel : picture)
            if (!shows(pixel)) return false;
        return true;
    }

    bool shows(const ExpectedPixel& expected) const {
        XImage* image = XGetImage(display, root, expected.x, expected.y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return false;
        unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return red.value(pixel) == expected.r && green.value(pixel) == expected.g &&
               blue.value(pixel) == expected.b;
    }

  private:
    Display* display;
    Window root;
    Channel red, green, blue;
};

// Forks and execs the program. Returns its pid once the exec has happened
// (a close-on-exec pipe reports either the exec or the errno of its failure),
// or -1.
pid_t launch(char** argv) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(report[0]);
        // Whatever ends the probe, the program must not outlive it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execvp(argv[0], argv);
        int error = errno;
        ssize_t written = write(report[1], &error, sizeof error);
        (void)written;
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) {
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(error));
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int exitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv) {
    double timeoutSeconds = 30;
    std::vector<ExpectedPixel> expected, later;
    std::vector<ExpectedPixel>* picture = &expected;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeoutSeconds = std::atof(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--then") == 0 && picture == &expected) {
            picture = &later;
            continue;
        }
        ExpectedPixel pixel;
        if (!parsePixel(argv[i], pixel)) usage(argv[0]);
        picture->push_back(pixel);
    }
    const bool laterGiven = picture == &later;
    if (expected.empty() || (laterGiven && later.empty()) || i + 1 >= argc || timeoutSeconds <= 0)
        usage(argv[0]);
    char** program = argv + i + 1;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    // The program opens its own connection; ours must not leak into it.
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    RootPixels root(display);

    pid_t pid = launch(program);
    if (pid < 0) return 1;
    const Clock::time_point started = Clock::now();
    const Clock::time_point giveUp = started + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(timeoutSeconds));

    Clock::time_point next = started;
    for (;;) {
        if (root.shows(expected)) break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended with status %d before showing the picture\n", program[0],
                         exitStatusOf(status));
            return 1;
        }
        if (Clock::now() >= giveUp) {
            std::fprintf(stderr, "%s did not show the picture within %g s\n", program[0],
                         timeoutSeconds);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        // Absolute deadlines keep the polling rate steady however long a read takes.
        next += PollPeriod;
        std::this_thread::sleep_until(next);
    }
    std::printf("%.1f %d\n", millisecondsSince(started), static_cast<int>(pid));
    std::fflush(stdout);

    int status = 0;
    bool ended = false;
    if (laterGiven) {
        // The caller measures the program meanwhile and may end it: the wait
        // ends with the program too.
        bool shown = false;
        while (!(shown = root.shows(later)) && Clock::now() < giveUp &&
               !(ended = waitpid(pid, &status, WNOHANG) == pid)) {
            next += PollPeriod;
            std::this_thread::sleep_until(next);
        }
        if (shown)
            std::printf("%.1f\n", millisecondsSince(started));
        else
            std::printf("inf\n");
        std::fflush(stdout);
    }
    XCloseDisplay(display);

    while (!ended && waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 1;
    }
    return exitStatusOf(status);
}
