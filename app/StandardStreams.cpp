#include "StandardStreams.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A pipe nobody reads, a terminal stopped with Ctrl-S or a stalled log would
// otherwise hold the game inside a write for good: before its window opens,
// or in the line that says it lost its display. Its lines are worth less
// than the game, so one that cannot be written at once is dropped instead
// (or written in part).
//
// O_NONBLOCK belongs to the open file description, which the descriptor
// shares with whoever handed it down: set there, it would be left on the
// user's shell's terminal or pipe too. A pipe, a FIFO or a terminal is opened
// again through /proc instead, which gives the game a description of its own.
// A socket (a launcher's stream to the journal) cannot be opened again and is
// made non-blocking as it is; it is the game's own. A file or a block device
// never waits for a reader, and keeps its offset and append mode.
void neverWaitToWrite(int fd) {
    struct stat status;
    const int flags = fcntl(fd, F_GETFL);
    // A descriptor opened for reading only takes no line today, and is left so.
    if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) return;
    if (fstat(fd, &status) != 0 || S_ISREG(status.st_mode) || S_ISBLK(status.st_mode)) return;
    if (S_ISSOCK(status.st_mode)) {
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        return;
    }
    char path[32];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    // Fails on a pipe whose reader has gone (a write then fails at once with
    // EPIPE anyway) and where /proc is not mounted.
    const int own = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (own < 0) return;
    dup2(own, fd);
    close(own);
}

} // namespace

void prepareStandardStreams() {
    // A closed descriptor 0, 1 or 2 would be the next one that open() hands
    // out, and the game's lines would then be written into the X connection or
    // a data file. /dev/null takes its place.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    neverWaitToWrite(STDOUT_FILENO);
    neverWaitToWrite(STDERR_FILENO);
    // Into a file or a pipe, standard output is otherwise kept back until the
    // buffer fills or the game ends: a launcher's log or the journal would see
    // a line only at exit, and never when the game ends through _exit.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // A write to a pipe whose reader has gone fails with EPIPE instead of
    // killing the game; the line is lost, the game plays on. On the X
    // connection the same failure reaches Xlib as the lost display it is.
    signal(SIGPIPE, SIG_IGN);
}
