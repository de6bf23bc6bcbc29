#pragma once

// What the benchmark tools that drive the game through XTest share: the
// display they drive, the CPU a watched process used, and the count of
// presents the preloaded present counter keeps.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

// The display, once it is known to take fake input; null (and said why) if not.
inline Display* openXTestDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return nullptr;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "the X server has no XTest extension\n");
        XCloseDisplay(display);
        return nullptr;
    }
    return display;
}

// User plus system time of a whole process, in seconds; negative if unreadable.
inline double cpuSeconds(int pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold spaces and parentheses; the fields follow its last ')'.
    const std::string::size_type end = text.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(text.substr(end + 1));
    std::string field;
    // utime and stime are fields 14 and 15; the first after ')' is field 3.
    for (int i = 3; i < 14; ++i)
        fields >> field;
    unsigned long long user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The presents the present counter has counted in the game so far; -1 when
// no log is given or it cannot be read.
inline long presentCount(const std::string& path) {
    if (path.empty()) return -1;
    std::ifstream file(path);
    long count = -1;
    file >> count;
    return file ? count : -1;
}
