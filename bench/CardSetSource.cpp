// How the cards of a screen are best taken from their picture set: read ahead
// whole when the pictures are made, or mapped into memory and read as each
// card is made (what the game does, MappedCardSet). One run makes the cards of one size from one
// set, the way the game makes them: first the cards of the first picture (the
// seven columns' top cards, the back, the stock's and the foundations' marks),
// then the rest. It prints, on one line, the time to the first picture's cards
// and to the rest, on the monotonic clock from the set's opening, and the
// process's resident memory after each (anonymous and file-backed, from
// /proc/self/status).
//
// Usage, from the build tree (where gfx/ is): card_set_source read|map SCALE
// WIDTH HEIGHT [cold]; with "cold" the set's pages are first dropped from the
// page cache (POSIX_FADV_DONTNEED), as after a reboot.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "graphics/CardResize.h"
#include "graphics/CardSet.h"
#include "graphics/SheetKeying.h"

namespace {

using Clock = std::chrono::steady_clock;

// The first picture's cells: seven column tops, the back, two kinds of mark.
constexpr int FirstPictureCells[] = {3, 17, 22, 30, 41, 48, 51, SheetBackCell, 54, 56};

long statusKib(const char* field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    const size_t length = std::strlen(field);
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0) kib = std::atol(line + length + 1);
    if (status) std::fclose(status);
    return kib;
}

// One cell of a set at a time, as the cards are made.
struct Source {
    virtual ~Source() = default;
    virtual bool copyCell(int cell, Uint32* pixels) const = 0;
};

// The whole set read into memory at once, with plain reads.
struct ReadAhead : Source {
    // Not zeroed first: the read is the pages' first touch, as in a game.
    std::unique_ptr<Uint32[]> cells;
    size_t cellPixels;
    explicit ReadAhead(int scale)
        : cellPixels(static_cast<size_t>(CardWidth * scale) * CardHeight * scale) {
        if (!checkCardSet(scale)) return;
        const int fd = open(cardSetPath(scale).c_str(), O_RDONLY | O_CLOEXEC);
        cells.reset(new Uint32[cellPixels * SheetCells]);
        const size_t bytes = 4 * cellPixels * SheetCells;
        size_t done = 0;
        char* to = reinterpret_cast<char*>(cells.get());
        while (fd >= 0 && done < bytes) {
            const ssize_t got = pread(fd, to + done, bytes - done, SheetSetHeaderBytes + done);
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        if (fd >= 0) close(fd);
        if (done < bytes) cells.reset();
    }
    bool copyCell(int c, Uint32* pixels) const override {
        if (!cells) return false;
        std::memcpy(pixels, &cells[c * cellPixels], 4 * cellPixels);
        return true;
    }
};

struct Mapped : Source {
    MappedCardSet set;
    explicit Mapped(int scale) : set(MappedCardSet::open(scale)) {}
    bool copyCell(int c, Uint32* pixels) const override { return set.copyCell(c, pixels); }
};

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: card_set_source read|map SCALE WIDTH HEIGHT [cold]\n");
        return 2;
    }
    const bool map = std::strcmp(argv[1], "map") == 0;
    const int scale = std::atoi(argv[2]), w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    if (argc == 6) {
        const int fd = open(cardSetPath(scale).c_str(), O_RDONLY);
        if (fd < 0 || posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) return 1;
        close(fd);
    }
    const long baseAnon = statusKib("RssAnon:"), baseFile = statusKib("RssFile:");
    const Clock::time_point start = Clock::now();
    std::unique_ptr<Source> source;
    if (map)
        source = std::make_unique<Mapped>(scale);
    else
        source = std::make_unique<ReadAhead>(scale);
    // The cards' memory as the game takes it.
    const int pitch = 4 * w * SheetLargeColumns;
    void* pixels = std::calloc(static_cast<size_t>(pitch) * h * SheetLargeRows, 1);
    SDL_Surface* cards = SDL_CreateRGBSurfaceFrom(pixels, w * SheetLargeColumns, h * SheetLargeRows,
                                                  32, pitch, 0xff0000, 0xff00, 0xff, 0);
    std::vector<Uint32> cell(static_cast<size_t>(CardWidth * scale) * CardHeight * scale);
    bool made[SheetCells] = {};
    auto make = [&](int c) {
        const SDL_Rect place = {static_cast<Sint16>(c % SheetLargeColumns * w),
                                static_cast<Sint16>(c / SheetLargeColumns * h),
                                static_cast<Uint16>(w), static_cast<Uint16>(h)};
        made[c] = source->copyCell(c, cell.data()) &&
                  resizeCard({cell.data(), CardWidth * scale, CardHeight * scale}, cards, place,
                             sheetRimOf(c));
    };
    for (int c : FirstPictureCells)
        make(c);
    const double first = millisSince(start);
    const long firstAnon = statusKib("RssAnon:") - baseAnon;
    const long firstFile = statusKib("RssFile:") - baseFile;
    for (int c = 0; c < SheetCells; ++c)
        if (!made[c]) make(c);
    int madeCount = 0;
    for (bool m : made)
        madeCount += m;
    if (madeCount != SheetCells) {
        std::fprintf(stderr, "card_set_source: %d cards of %d made\n", madeCount, SheetCells);
        return 1;
    }
    const double rest = millisSince(start);
    const long restAnon = statusKib("RssAnon:") - baseAnon;
    const long restFile = statusKib("RssFile:") - baseFile;
    source.reset();
    const long afterAnon = statusKib("RssAnon:") - baseAnon;
    std::printf("%s%s %dx%d from %dx: first picture's cards %.1f ms, +%ld KiB anon +%ld KiB file; "
                "all cards %.1f ms, +%ld KiB anon +%ld KiB file; source let go: +%ld KiB anon\n",
                argv[1], argc == 6 ? " cold" : "", w, h, scale, first, firstAnon, firstFile, rest,
                restAnon, restFile, afterAnon);
    SDL_FreeSurface(cards);
    std::free(pixels);
    return 0;
}
