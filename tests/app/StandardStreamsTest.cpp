#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "app/StandardStreams.h"

// What the game's standard streams do with whatever it was started with, each
// case in a process of its own, as the streams are the process's.

namespace {

// A blocked write must fail the test, not hang it.
constexpr unsigned BlockedWriteSeconds = 5;

// A pipe filled to the last byte whose reader never reads, as the shell hands
// it over: a blocking write end. Returns the write end; the read end stays
// open (a reader that has gone would fail writes at once instead).
int fullPipe() {
    int ends[2];
    if (pipe(ends) != 0) _exit(3);
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    static const char block[4096] = {};
    while (write(ends[1], block, sizeof block) > 0) {
    }
    while (write(ends[1], block, 1) > 0) {
    }
    if (errno != EAGAIN) _exit(3);
    fcntl(ends[1], F_SETFL, 0);
    return ends[1];
}

void failIfBlocked() { alarm(BlockedWriteSeconds); }

// A line the game cannot write at once is dropped, and the game goes on: its
// card-sheet line before the window opens, its lost-display line on stderr.
TEST(StandardStreamsDeathTest, AFullPipeTakesNoLineAndStopsNothing) {
    struct Case {
        const char* what;
        int fd;
    };
    for (const Case& c :
         {Case{"standard output", STDOUT_FILENO}, {"standard error", STDERR_FILENO}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                dup2(fullPipe(), c.fd);
                prepareStandardStreams();
                failIfBlocked();
                if (c.fd == STDOUT_FILENO) {
                    printf("Unable to load deck.bmp: %s\n",
                           "gfx/deck_default.bmp cannot be opened");
                    std::fflush(stdout);
                } else {
                    static const char line[] = "Solvane: the connection to the display was lost\n";
                    if (write(STDERR_FILENO, line, sizeof line - 1) >= 0) _exit(4);
                }
                _exit(0);
            },
            testing::ExitedWithCode(0), "");
    }
}

// The description the user's shell handed down is left as it was: a
// terminal or pipe left non-blocking would fail the shell's next programs.
TEST(StandardStreamsDeathTest, TheDescriptionHandedDownStaysBlocking) {
    EXPECT_EXIT(
        {
            const int handed = fullPipe();
            dup2(handed, STDOUT_FILENO);
            prepareStandardStreams();
            const bool ownNonBlocking = fcntl(STDOUT_FILENO, F_GETFL) & O_NONBLOCK;
            const bool handedBlocking = !(fcntl(handed, F_GETFL) & O_NONBLOCK);
            _exit(ownNonBlocking && handedBlocking ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A launcher's log or the journal sees each line as it is printed, while the
// game still runs.
TEST(StandardStreamsDeathTest, ALineReachesAPipeAsItIsPrinted) {
    EXPECT_EXIT(
        {
            int ends[2];
            if (pipe(ends) != 0) _exit(3);
            dup2(ends[1], STDOUT_FILENO);
            // The game prepares its streams before it prints anything, while
            // this process's standard output has been written to already;
            // newer C libraries keep a used stream's buffering as it was. A
            // stream opened afresh on the pipe is where the game starts from.
            if (!std::freopen(nullptr, "w", stdout)) _exit(3);
            prepareStandardStreams();
            printf("Unable to load deck.bmp: %s\n", "why");
            fcntl(ends[0], F_SETFL, O_NONBLOCK);
            char got[64] = {};
            const ssize_t n = read(ends[0], got, sizeof got - 1);
            _exit(n > 0 && std::strcmp(got, "Unable to load deck.bmp: why\n") == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A log opened for appending (`>> log`) keeps what it held, and the game's
// line follows it: the file is written through the description the shell
// opened, with its append mode and its offset.
TEST(StandardStreamsDeathTest, ALogOpenedForAppendingKeepsItsEarlierLines) {
    EXPECT_EXIT(
        {
            char path[] = "/tmp/solvane-log-XXXXXX";
            const int made = mkstemp(path);
            static const char earlier[] = "an earlier run's line\n";
            if (made < 0 || write(made, earlier, sizeof earlier - 1) < 0) _exit(3);
            close(made);
            const int log = open(path, O_WRONLY | O_APPEND);
            if (log < 0 || dup2(log, STDOUT_FILENO) < 0) _exit(3);
            close(log);
            prepareStandardStreams();
            static const char line[] = "Unable to load deck.bmp: why\n";
            if (write(STDOUT_FILENO, line, sizeof line - 1) < 0) _exit(4);
            char got[128] = {};
            const int back = open(path, O_RDONLY);
            const ssize_t n = read(back, got, sizeof got - 1);
            unlink(path);
            const std::string expected = std::string(earlier) + line;
            if (n < 0 || got != expected) {
                std::fprintf(stderr, "the log holds \"%s\"", got);
                _exit(1);
            }
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// A closed descriptor is filled with /dev/null, or the game's next open file
// (the X connection, a data file) would receive its lines.
TEST(StandardStreamsDeathTest, AClosedDescriptorIsNotHandedOutAgain) {
    EXPECT_EXIT(
        {
            close(STDOUT_FILENO);
            prepareStandardStreams();
            const int next = open("/dev/null", O_RDONLY);
            _exit(next > STDERR_FILENO ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
