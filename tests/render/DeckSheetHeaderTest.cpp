// What the card sheet's header may declare before SDL is let to allocate it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "SyntheticSheet.h"
#include "graphics/DeckSheet.h"

namespace {

// The 14-byte file header and the usual 40-byte information block, with the pixels right behind
// them.
constexpr long long HeaderSize = 54;
// Rows of the generated 24-bit sheet are padded to four bytes.
constexpr long long Stride24 = (SheetWidth * 3 + 3) / 4 * 4;
// A row of 4161 pixels takes 12483 bytes and is padded to 12484, so the file ends in exactly one
// padding byte. The cases one and two bytes short of this size rest on that.
constexpr long long GeneratedSize = HeaderSize + SheetHeight * Stride24;
// These three are values of the compression field in a BMP information header.
constexpr Uint32 Rle8 = 1;
constexpr Uint32 Rle4 = 2;
constexpr Uint32 BitFields = 3;

// A header whose information block has another size, with the width, height
// and bits per pixel at the places that size gives them.
std::string withInfoSize(std::string head, Uint32 infoSize) {
    // The size field is four bytes at offset 14, lowest byte first: 124 becomes 7c 00 00 00. The
    // string keeps its length and its other fields, so only the declared size changes.
    for (int i = 0; i < 4; ++i)
        head[14 + i] = static_cast<char>(infoSize >> (8 * i) & 0xff);
    return head;
}

// The old OS/2 header: 12 bytes, its sizes 16-bit, the pixels right after it.
std::string coreHeader(int width, int height, int bitsPerPixel) {
    // Cut to 14 + 12 = 26 bytes, so that nothing of the longer information block remains behind
    // the short one.
    std::string head = withInfoSize(bmpHeader(0, 0, 0), 12).substr(0, 26);
    // The file header's offset to the pixels, which here follow at byte 26.
    head[10] = 26;
    // Width, height, planes and depth, two bytes each at offsets 18, 20, 22 and 24, lowest byte
    // first: 4161 is stored as 41 10. The largest value that fits is 65535, which one case uses
    // for both sides.
    const int fields[] = {width, height, 1, bitsPerPixel};
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 2; ++i)
            head[18 + 2 * f + i] = static_cast<char>(fields[f] >> (8 * i) & 0xff);
    return head;
}

// The file's size is given apart from the header bytes, so a case can claim any size without a
// file being written.
struct HeaderCase {
    const char* what;
    std::string head;
    long long fileSize;
    SheetHeader expected;
};

// Turns a verdict into text, so that a failed comparison prints a name rather than a number.
const char* verdictName(SheetHeader verdict) {
    switch (verdict) {
    case SheetHeader::Acceptable:
        return "Acceptable";
    case SheetHeader::LargerThanFile:
        return "LargerThanFile";
    case SheetHeader::FarTooLarge:
        return "FarTooLarge";
    }
    // Reached only by a value that is none of the enumerators above.
    return "?";
}

// Each limit is tried from both sides: 8192 columns and 2048 rows pass, 8193 and 2049 do not.
// Where a picture is both too large and not in the file, as with 80000 rows in the generated
// sheet's bytes, FarTooLarge is expected. Acceptable does not mean a good sheet, only that SDL may
// be left to judge the file.
TEST(DeckSheetHeader, RefusesOnlyWhatCannotBeASheetOrIsNotInTheFile) {
    using H = SheetHeader;
    // The expected sizes follow from the padding: 8193 * 3 = 24579 bytes go up to 24580, and 4161
    // to 4164. INT_MIN has no positive int counterpart, so a plain negation of the height would
    // overflow. At 65535 bits per pixel a single row would take about 34 MB. For run-length data
    // the stated size counts; where it is 0, some data must still follow the header.
    const HeaderCase rows[] = {
        {"the generated sheet", bmpHeader(SheetWidth, SheetHeight, 24), GeneratedSize,
         H::Acceptable},
        {"one byte short of the last row's pixels", bmpHeader(SheetWidth, SheetHeight, 24),
         GeneratedSize - 2, H::LargerThanFile},
        {"without the last row's padding", bmpHeader(SheetWidth, SheetHeight, 24),
         GeneratedSize - 1, H::Acceptable},
        {"one row short", bmpHeader(SheetWidth, SheetHeight, 24), GeneratedSize - Stride24,
         H::LargerThanFile},
        {"80000 rows declared in the sheet's own bytes", bmpHeader(SheetWidth, 80000, 24),
         GeneratedSize, H::FarTooLarge},
        {"2000 rows, a plausible size, in the sheet's own bytes", bmpHeader(SheetWidth, 2000, 24),
         GeneratedSize, H::LargerThanFile},
        {"the largest plausible picture, all there", bmpHeader(8192, 2048, 24),
         HeaderSize + 2048LL * 8192 * 3, H::Acceptable},
        {"one column wider than plausible, all there", bmpHeader(8193, SheetHeight, 24),
         HeaderSize + SheetHeight * 24580LL, H::FarTooLarge},
        {"one row taller than plausible, all there", bmpHeader(SheetWidth, 2049, 24),
         HeaderSize + 2049 * Stride24, H::FarTooLarge},
        {"top-down", bmpHeader(SheetWidth, -SheetHeight, 24), GeneratedSize, H::Acceptable},
        {"top-down, one row short", bmpHeader(SheetWidth, -SheetHeight, 24),
         GeneratedSize - Stride24, H::LargerThanFile},
        {"top-down, 80000 rows", bmpHeader(SheetWidth, -80000, 24), GeneratedSize, H::FarTooLarge},
        {"top-down, the most negative height", bmpHeader(SheetWidth, INT_MIN, 24), GeneratedSize,
         H::FarTooLarge},
        // Rows of 4161 bits take 521 bytes, padded to 524.
        {"one bit per pixel", bmpHeader(SheetWidth, SheetHeight, 1),
         HeaderSize + SheetHeight * 524LL, H::Acceptable},
        {"one bit per pixel, one row short", bmpHeader(SheetWidth, SheetHeight, 1),
         HeaderSize + (SheetHeight - 1) * 524LL, H::LargerThanFile},
        {"8 bits per pixel", bmpHeader(SheetWidth, SheetHeight, 8),
         HeaderSize + SheetHeight * 4164LL, H::Acceptable},
        {"32-bit bit fields in a 124-byte header",
         withInfoSize(bmpHeader(SheetWidth, SheetHeight, 32, BitFields), 124),
         HeaderSize + SheetHeight * SheetWidth * 4LL, H::Acceptable},
        {"32-bit bit fields, 80000 rows",
         withInfoSize(bmpHeader(SheetWidth, 80000, 32, BitFields), 124), GeneratedSize,
         H::FarTooLarge},
        // Run-length data may describe its whole picture in a few bytes.
        {"RLE8 in a few bytes", bmpHeader(SheetWidth, SheetHeight, 8, Rle8, 2000),
         HeaderSize + 2000, H::Acceptable},
        {"RLE4 in a few bytes", bmpHeader(SheetWidth, SheetHeight, 4, Rle4, 900), HeaderSize + 900,
         H::Acceptable},
        {"RLE8 without a stated size", bmpHeader(SheetWidth, SheetHeight, 8, Rle8, 0),
         HeaderSize + 2000, H::Acceptable},
        {"RLE8 stating more bytes than the file holds",
         bmpHeader(SheetWidth, SheetHeight, 8, Rle8, 5000), HeaderSize + 2000, H::LargerThanFile},
        {"RLE8 with no data at all", bmpHeader(SheetWidth, SheetHeight, 8, Rle8, 0), HeaderSize,
         H::LargerThanFile},
        {"RLE8, 80000 rows", bmpHeader(SheetWidth, 80000, 8, Rle8, 2000), HeaderSize + 2000,
         H::FarTooLarge},
        {"OS/2 core header", coreHeader(SheetWidth, SheetHeight, 24), 26 + SheetHeight * Stride24,
         H::Acceptable},
        {"OS/2 core header, 65535 x 65535", coreHeader(65535, 65535, 24),
         26 + SheetHeight * Stride24, H::FarTooLarge},
        {"OS/2 core header, one row short", coreHeader(SheetWidth, SheetHeight, 24),
         26 + (SheetHeight - 1) * Stride24, H::LargerThanFile},
        {"the header alone", bmpHeader(SheetWidth, SheetHeight, 24), HeaderSize, H::LargerThanFile},
        {"65535 bits per pixel", bmpHeader(SheetWidth, SheetHeight, 65535), GeneratedSize,
         H::LargerThanFile},
        // What SDL refuses by itself, before it allocates anything.
        {"not a BMP", "these bytes are not a bitmap, nor a header", 44, H::Acceptable},
        {"cut inside the information header", bmpHeader(SheetWidth, 80000, 24).substr(0, 20), 20,
         H::Acceptable},
        {"an information header of an unknown size", withInfoSize(bmpHeader(1, 80000, 24), 20),
         GeneratedSize, H::Acceptable},
        {"no columns", bmpHeader(0, 80000, 24), GeneratedSize, H::Acceptable},
        {"no rows", bmpHeader(80000, 0, 24), GeneratedSize, H::Acceptable},
    };
    for (const HeaderCase& row : rows) {
        // At most SheetHeaderBytes are handed over. A shorter header stays as short as it is, so
        // the one cut to 20 bytes is passed with length 20.
        const std::string head = row.head.substr(0, SheetHeaderBytes);
        const SheetHeader verdict = checkSheetHeader(reinterpret_cast<const Uint8*>(head.data()),
                                                     static_cast<int>(head.size()), row.fileSize);
        // One side is made a std::string so that the text is compared; two const char pointers
        // would be compared by address.
        EXPECT_EQ(verdictName(verdict), std::string(verdictName(row.expected))) << row.what;
    }
}

} // namespace
