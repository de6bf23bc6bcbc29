#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One fuzz input holds a whole font directory: a flags byte whose bits 0, 1
// and 2 leave out font.ini, font.raw and font.dat, and whose bits 3, 4 and 5
// put a directory in place of those files; the length of font.ini
// (2 bytes, little-endian); the length of font.raw (4 bytes, little-endian);
// then the files' bytes back to back, font.dat taking whatever is left.
// Lengths past the end of the input are cut to what is there.
struct FontFuzzFiles {
    std::optional<std::string> ini, raw, dat;
    // Which of the three, by the bits 1, 2 and 4, are directories instead.
    unsigned directories = 0;
};

constexpr size_t FontFuzzHeaderSize = 7;

inline FontFuzzFiles splitFontFuzzInput(const uint8_t* data, size_t size) {
    FontFuzzFiles files;
    if (size < FontFuzzHeaderSize) return files;
    const unsigned flags = data[0];
    size_t iniLength = data[1] | data[2] << 8;
    size_t rawLength = data[3] | data[4] << 8 | data[5] << 16 | static_cast<size_t>(data[6]) << 24;
    const char* next = reinterpret_cast<const char*>(data) + FontFuzzHeaderSize;
    size_t left = size - FontFuzzHeaderSize;
    auto take = [&](size_t length) {
        if (length > left) length = left;
        std::string bytes(next, length);
        next += length;
        left -= length;
        return bytes;
    };
    std::string ini = take(iniLength);
    std::string raw = take(rawLength);
    std::string dat = take(left);
    if (!(flags & 1)) files.ini = ini;
    if (!(flags & 2)) files.raw = raw;
    if (!(flags & 4)) files.dat = dat;
    files.directories = flags >> 3 & 7;
    return files;
}

inline std::string joinFontFuzzInput(const FontFuzzFiles& files) {
    const std::string none;
    const std::string& ini = files.ini ? *files.ini : none;
    const std::string& raw = files.raw ? *files.raw : none;
    const std::string& dat = files.dat ? *files.dat : none;
    std::string input(FontFuzzHeaderSize, '\0');
    input[0] = static_cast<char>((files.ini ? 0 : 1) | (files.raw ? 0 : 2) | (files.dat ? 0 : 4) |
                                 (files.directories & 7) << 3);
    for (int i = 0; i < 2; ++i)
        input[1 + i] = static_cast<char>(ini.size() >> (8 * i));
    for (int i = 0; i < 4; ++i)
        input[3 + i] = static_cast<char>(raw.size() >> (8 * i));
    return input + ini + raw + dat;
}
