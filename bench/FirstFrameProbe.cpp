// Starts a program and times how long it takes to show its first picture, on
// the X server's clock: from the server's time just before the program's exec
// to the picture after which given pixels of the root window all hold given
// colours. Under a window manager that includes the manager's share, mapping
// the window; a window's pixel shows on the root window as the screen shows it.
//
// Usage: first_frame_probe [--timeout SECONDS] [--table] X,Y,R,G,B [...]
//                          [--then X,Y,R,G,B [...]] -- PROGRAM [ARG ...]
//
// With --table, X,Y are points of the game's table, placed on the screen as
// SDL places it (XTestTools.h). Prints "MILLISECONDS PID" once the picture is
// there, then leaves the program running (its standard output joined to the
// probe's standard error) and waits for it, so the caller can
// measure it and end it. With --then, a program that builds its picture over
// time (an animated deal) is also timed to a later picture: once that shows,
// or the timeout has passed, a second line gives its milliseconds, or "inf".
// Exit status: the program's own; 1 when it could not be started, ended
// before showing the first picture or did not show it within the timeout (it
// is then killed); 2 bad usage.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include "XTestTools.h"

namespace {

struct ExpectedPixel {
    Point at;
    unsigned char rgb[3];
};

bool parsePixel(const char* text, ExpectedPixel& pixel) {
    int used = 0;
    unsigned r, g, b;
    if (std::sscanf(text, "%d,%d,%u,%u,%u%n", &pixel.at.x, &pixel.at.y, &r, &g, &b, &used) != 5 ||
        text[used] != '\0' || r > 255 || g > 255 || b > 255)
        return false;
    pixel.rgb[0] = static_cast<unsigned char>(r);
    pixel.rgb[1] = static_cast<unsigned char>(g);
    pixel.rgb[2] = static_cast<unsigned char>(b);
    return true;
}

[[noreturn]] void usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [--timeout SECONDS] [--table] X,Y,R,G,B [...] [--then X,Y,R,G,B "
                 "[...]] -- PROGRAM [ARG ...]\n",
                 self);
    std::exit(2);
}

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
        // The probe's standard output is its report alone; what the program
        // prints goes with the probe's messages.
        dup2(STDERR_FILENO, STDOUT_FILENO);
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

int exitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv) {
    double timeoutSeconds = 30;
    bool onTable = false;
    std::vector<ExpectedPixel> expected, later;
    std::vector<ExpectedPixel>* picture = &expected;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeoutSeconds = std::atof(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--table") == 0) {
            onTable = true;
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

    Display* display = openXTestDisplay();
    if (!display) return 1;
    // The program opens its own connection; ours must not leak into it.
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    if (onTable) {
        const Placement placement = tablePlacement(display);
        for (std::vector<ExpectedPixel>* pixels : {&expected, &later})
            for (ExpectedPixel& pixel : *pixels)
                pixel.at = placement.onScreen(pixel.at);
    }
    ScreenLog screen(display);
    screen.start();
    const auto shows = [&screen](const std::vector<ExpectedPixel>& pixels) {
        return [&screen, &pixels] {
            for (const ExpectedPixel& pixel : pixels)
                if (!screen.holds(pixel.at, pixel.rgb)) return false;
            return true;
        };
    };

    const unsigned long started = screen.serverTime();
    pid_t pid = launch(program);
    if (pid < 0) return 1;
    const Clock::time_point giveUp =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    int status = 0;
    bool ended = false;
    const auto running = [&] {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        return !ended;
    };

    unsigned long shown = 0;
    if (!screen.awaitPicture(shows(expected), 0, giveUp, shown, running)) {
        if (ended) {
            std::fprintf(stderr, "%s ended with status %d before showing the picture\n", program[0],
                         exitStatusOf(status));
        } else {
            std::fprintf(stderr, "%s did not show the picture within %g s\n", program[0],
                         timeoutSeconds);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        return 1;
    }
    std::printf("%ld %d\n", millisBetween(started, shown), static_cast<int>(pid));
    std::fflush(stdout);

    if (laterGiven) {
        // The caller measures the program meanwhile and may end it: the wait
        // ends with the program too.
        unsigned long dealt = 0;
        if (screen.awaitPicture(shows(later), 0, giveUp, dealt, running))
            std::printf("%ld\n", millisBetween(started, dealt));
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
