// Preloaded (LD_PRELOAD) into the real game by end-to-end scripts: the clock
// the game deals and throws its cascade by reads SOLVANE_TIME, a second since
// the epoch, so that a script knows the deal (tests/e2e/PrintDeal.cpp). Only
// time() is replaced; every other clock runs on.
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

extern "C" time_t time(time_t* out) {
    static const char* fixed = std::getenv("SOLVANE_TIME");
    time_t now;
    if (fixed) {
        now = static_cast<time_t>(std::strtoll(fixed, nullptr, 10));
    } else {
        using Time = time_t (*)(time_t*);
        static const auto realTime = reinterpret_cast<Time>(dlsym(RTLD_NEXT, "time"));
        now = realTime(nullptr);
    }
    if (out) *out = now;
    return now;
}
