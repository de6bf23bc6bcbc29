#include "SheetFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/RegularFile.h"

namespace {

// The game reads one row of 57 cells, 4161 x 97 pixels. A sheet may be
// larger, but pixels past those are never drawn, so a width of twice the row
// and a height of twenty rows leave room for any sheet that was meant as one,
// and keep a picture that must be held whole to 16 M pixels (64 MB at the
// display's 32 bits).
constexpr long long SheetMaxWidth = 8192;
constexpr long long SheetMaxHeight = 2048;

// Where a BMP keeps what decides its size: the file header, then an
// information header of 40 bytes or more, or the old 12-byte one whose sizes
// are 16-bit.
constexpr int BmpPixelsAt = 10;
constexpr int BmpInfoSizeAt = 14;
constexpr int BmpWidthAt = 18;
constexpr int BmpHeightAt = 22;
constexpr int BmpBitsAt = 28;
constexpr int BmpCompressionAt = 30;
constexpr int BmpDataSizeAt = 34;
constexpr int BmpCoreHeightAt = 20;
constexpr int BmpCoreBitsAt = 24;
constexpr int BmpCoreHeaderSize = 12;
constexpr int BmpInfoHeaderSize = 40;
constexpr Uint32 BmpRle8 = 1;
constexpr Uint32 BmpRle4 = 2;

// The file's fields are little-endian, whatever the machine's byte order.
Uint32 le32(const Uint8* bytes) {
    Uint32 value;
    std::memcpy(&value, bytes, sizeof value);
    return SDL_SwapLE32(value);
}

Uint16 le16(const Uint8* bytes) {
    Uint16 value;
    std::memcpy(&value, bytes, sizeof value);
    return SDL_SwapLE16(value);
}

} // namespace

SDL_Surface* readDeckSheetFile() {
    return readBmpFile(DeckSheetPath, SheetMaxWidth, SheetMaxHeight, "a card sheet");
}

SDL_Surface* readBmpFile(const char* path, long long maxWidth, long long maxHeight,
                         const char* what) {
    RegularFile opened = openRegularFile(path);
    if (!opened.file) {
        setOpenError(opened, path);
        return nullptr;
    }
    Uint8 head[SheetHeaderBytes];
    const int length = static_cast<int>(fread(head, 1, sizeof head, opened.file));
    const SheetHeader header = checkSheetHeader(head, length, opened.size, maxWidth, maxHeight);
    if (header != SheetHeader::Acceptable || fseek(opened.file, 0, SEEK_SET) != 0) {
        if (header == SheetHeader::LargerThanFile)
            SDL_SetError("%s declares more pixels than the file holds", path);
        else if (header == SheetHeader::FarTooLarge)
            SDL_SetError("%s declares a picture far larger than %s", path, what);
        else
            SDL_SetError("%s cannot be read: %s", path, strerror(errno));
        fclose(opened.file);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(opened.file, 1);
    if (!stream) {
        fclose(opened.file);
        return nullptr;
    }
    return SDL_LoadBMP_RW(stream, 1);
}

void setOpenError(const RegularFile& opened, const char* path) {
    if (opened.notRegular)
        SDL_SetError("%s is not a regular file", path);
    else
        SDL_SetError("%s cannot be opened: %s", path, strerror(opened.error));
}

SheetHeader checkSheetHeader(const Uint8* head, int length, long long fileSize) {
    return checkSheetHeader(head, length, fileSize, SheetMaxWidth, SheetMaxHeight);
}

SheetHeader checkSheetHeader(const Uint8* head, int length, long long fileSize, long long maxWidth,
                             long long maxHeight) {
    if (length < BmpWidthAt || head[0] != 'B' || head[1] != 'M') return SheetHeader::Acceptable;
    const long long pixelsAt = le32(head + BmpPixelsAt);
    const Uint32 infoSize = le32(head + BmpInfoSizeAt);
    long long width = 0, height = 0;
    int bitsPerPixel = 0;
    Uint32 compression = 0, compressedSize = 0;
    if (infoSize == BmpCoreHeaderSize && length >= BmpInfoSizeAt + BmpCoreHeaderSize) {
        width = le16(head + BmpWidthAt);
        height = le16(head + BmpCoreHeightAt);
        bitsPerPixel = static_cast<int>(le16(head + BmpCoreBitsAt));
    } else if (infoSize >= BmpInfoHeaderSize && length >= BmpDataSizeAt + 4) {
        width = static_cast<Sint32>(le32(head + BmpWidthAt));
        // A negative height is a picture stored from the top row down.
        height = std::abs(static_cast<long long>(static_cast<Sint32>(le32(head + BmpHeightAt))));
        bitsPerPixel = static_cast<int>(le16(head + BmpBitsAt));
        compression = le32(head + BmpCompressionAt);
        compressedSize = le32(head + BmpDataSizeAt);
    } else {
        return SheetHeader::Acceptable;
    }
    if (width <= 0 || height == 0) return SheetHeader::Acceptable;
    if (width > maxWidth || height > maxHeight) return SheetHeader::FarTooLarge;

    const long long available = std::max(0LL, fileSize - pixelsAt);
    // Run-length data may rightly describe far more pixels than it takes
    // bytes, so only the size it states for itself can be held against the file.
    if (compression == BmpRle8 || compression == BmpRle4)
        return available == 0 || compressedSize > available ? SheetHeader::LargerThanFile
                                                            : SheetHeader::Acceptable;
    // Rows are padded to four bytes; the last row's padding may be missing.
    const long long rowBits = width * bitsPerPixel;
    const long long stride = (rowBits + 31) / 32 * 4;
    const long long needed = (height - 1) * stride + (rowBits + 7) / 8;
    return needed > available ? SheetHeader::LargerThanFile : SheetHeader::Acceptable;
}
