#pragma once

#include <cstdio>

// A data file opened for reading in binary mode, or why it was not.
struct RegularFile {
    // Owned by the caller, who closes it with fclose; null when refused.
    FILE* file = nullptr;
    // The size in bytes when it was opened.
    long long size = 0;
    // It exists but is a directory, a FIFO, a device or a socket.
    bool notRegular = false;
    // errno of an open that failed; 0 otherwise.
    int error = 0;
};

// Opens path only if it names a regular file. Anything else is refused at
// once: a FIFO would otherwise block the opening until a writer appears, and a
// device or a directory has no bytes a data file could hold. The check is made
// on the descriptor that is then read, so the file cannot be swapped between
// the check and the use.
RegularFile openRegularFile(const char* path);
