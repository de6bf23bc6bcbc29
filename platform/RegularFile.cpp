#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile openRegularFile(const char* path) {
    RegularFile opened;
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a
    // writer; on a regular file it changes nothing.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        opened.error = errno;
        return opened;
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        opened.error = errno;
        close(fd);
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.notRegular = true;
        close(fd);
        return opened;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    opened.file = fdopen(fd, "rb");
    if (!opened.file) {
        opened.error = errno;
        close(fd);
        return opened;
    }
    opened.size = static_cast<long long>(info.st_size);
    return opened;
}
