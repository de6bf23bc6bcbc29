#include "CardSet.h"

#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/mman.h>
#include <utility>

#include "SheetFile.h"
#include "SheetLayout.h"
#include "platform/RegularFile.h"

static_assert(sizeof(CardSetHeader) == SheetSetHeaderBytes, "the header as the file holds it");

namespace {

// Where a copy from a mapping goes on when a page of it is gone; set only
// while such a copy runs.
sigjmp_buf* pageGone = nullptr;

void onBusError(int) { siglongjmp(*pageGone, 1); }

// Copies `size` bytes from a file's mapping. A page past the end of a file cut
// short since it was mapped raises SIGBUS when it is read; that is caught here,
// for the length of this copy only, and the copy is then false. Nothing that
// must be undone (a lock, an allocation) is held across it.
bool copyFromMapping(void* to, const void* from, size_t size) {
    struct sigaction guard = {}, previous = {};
    guard.sa_handler = onBusError;
    sigemptyset(&guard.sa_mask);
    sigjmp_buf jump;
    if (sigaction(SIGBUS, &guard, &previous) != 0) return false;
    pageGone = &jump;
    volatile bool copied = false;
    if (sigsetjmp(jump, 1) == 0) {
        std::memcpy(to, from, size);
        copied = true;
    }
    pageGone = nullptr;
    sigaction(SIGBUS, &previous, nullptr);
    return copied;
}

// SDL 1.2's SDL_RWclose is a macro, not a function to point at.
struct CloseStream {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using RWops = std::unique_ptr<SDL_RWops, CloseStream>;

// An open set whose header and length were found sound.
struct OpenedSet {
    RWops stream;
    // The stream's own, closed with it.
    int descriptor = -1;
    int cellWidth = 0;
    int cellHeight = 0;
};

bool readHeader(SDL_RWops* stream, CardSetHeader& header) {
    if (SDL_RWread(stream, &header, sizeof header, 1) != 1) return false;
    header.cellWidth = SDL_SwapLE32(header.cellWidth);
    header.cellHeight = SDL_SwapLE32(header.cellHeight);
    header.cellCount = SDL_SwapLE32(header.cellCount);
    return true;
}

// Opens the set of `scale` and checks it; a closed stream, with SDL's error
// saying why, when it is not sound.
OpenedSet openSet(int scale) {
    const std::string path = cardSetPath(scale);
    OpenedSet set;
    RegularFile opened = openRegularFile(path.c_str());
    if (!opened.file) {
        setOpenError(opened, path.c_str());
        return set;
    }
    RWops stream(SDL_RWFromFP(opened.file, SDL_TRUE));
    if (!stream) {
        std::fclose(opened.file);
        return set;
    }
    const int width = CardWidth * scale, height = CardHeight * scale;
    const long long cellBytes = 4LL * width * height;
    CardSetHeader header;
    const char* problem = nullptr;
    if (!readHeader(stream.get(), header) ||
        std::memcmp(header.magic, SheetSetMagic, sizeof SheetSetMagic) != 0)
        problem = "is not a picture set";
    else if (header.cellWidth != Uint32(width) || header.cellHeight != Uint32(height) ||
             header.cellCount != SheetCells)
        problem = "holds cells of another size or number";
    else if (opened.size != SheetSetHeaderBytes + SheetCells * cellBytes)
        problem = "is not as long as its cells";
    if (problem) {
        SDL_SetError("%s %s", path.c_str(), problem);
        return set;
    }
    set.stream = std::move(stream);
    set.descriptor = fileno(opened.file);
    set.cellWidth = width;
    set.cellHeight = height;
    return set;
}

} // namespace

std::string cardSetPath(int scale) { return "gfx/deck_" + std::to_string(scale) + "x.cells"; }

int cardSetScale(int width, int height) {
    int scale = SheetLargestScale;
    for (int candidate : SheetLargeScales)
        if (candidate < scale && CardWidth * candidate >= width && CardHeight * candidate >= height)
            scale = candidate;
    return scale;
}

bool checkCardSet(int scale) { return openSet(scale).stream != nullptr; }

MappedCardSet MappedCardSet::open(int scale) {
    MappedCardSet set;
    OpenedSet opened = openSet(scale);
    if (!opened.stream) return set;
    const size_t length =
        SheetSetHeaderBytes + 4ULL * opened.cellWidth * opened.cellHeight * SheetCells;
    // The mapping outlives the descriptor.
    void* mapped = mmap(nullptr, length, PROT_READ, MAP_SHARED, opened.descriptor, 0);
    if (mapped == MAP_FAILED) {
        SDL_SetError("%s cannot be mapped: %s", cardSetPath(scale).c_str(), strerror(errno));
        return set;
    }
    set.path = cardSetPath(scale);
    set.bytes = static_cast<const Uint8*>(mapped);
    set.length = length;
    set.width = opened.cellWidth;
    set.height = opened.cellHeight;
    return set;
}

MappedCardSet::MappedCardSet(MappedCardSet&& other) noexcept { *this = std::move(other); }

MappedCardSet& MappedCardSet::operator=(MappedCardSet&& other) noexcept {
    if (this == &other) return *this;
    unmap();
    path = std::move(other.path);
    bytes = std::exchange(other.bytes, nullptr);
    length = std::exchange(other.length, 0);
    width = other.width;
    height = other.height;
    return *this;
}

MappedCardSet::~MappedCardSet() { unmap(); }

void MappedCardSet::unmap() {
    if (bytes) munmap(const_cast<Uint8*>(bytes), length);
    bytes = nullptr;
}

bool MappedCardSet::copyCell(int cell, Uint32* pixels) const {
    char magic[sizeof SheetSetMagic];
    if (!copyFromMapping(magic, bytes, sizeof magic)) {
        SDL_SetError("%s cannot be read any more", path.c_str());
        return false;
    }
    if (std::memcmp(magic, SheetSetMagic, sizeof magic) != 0) {
        SDL_SetError("%s is no longer a picture set", path.c_str());
        return false;
    }
    const size_t count = static_cast<size_t>(width) * height;
    if (!copyFromMapping(pixels, bytes + SheetSetHeaderBytes + 4 * count * cell, 4 * count)) {
        SDL_SetError("%s cannot be read any more", path.c_str());
        return false;
    }
    // The file's pixels are little-endian 0xAARRGGBB.
    for (size_t i = 0; SDL_BYTEORDER == SDL_BIG_ENDIAN && i < count; ++i)
        pixels[i] = SDL_SwapLE32(pixels[i]);
    return true;
}
