#include "StandardStreams.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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
    // Into a file or a pipe, standard output is otherwise kept back until the
    // buffer fills or the game ends: a launcher's log or the journal would see
    // a line only at exit, and never when the game ends through _exit.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // A write to a pipe whose reader has gone fails with EPIPE instead of
    // killing the game; the line is lost, the game plays on. On the X
    // connection the same failure reaches Xlib as the lost display it is.
    signal(SIGPIPE, SIG_IGN);
}
