// font_fuzz_seed <dir>: writes the fuzz corpus's starting inputs into dir:
// well-formed 16 and 32 pixel fonts, one without its width file and one with
// a directory where its width file belongs.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "FontFuzzInput.h"

namespace {

FontFuzzFiles wellFormedFont(int n) {
    FontFuzzFiles files;
    files.ini = std::to_string(n) + "\n";
    std::string raw(static_cast<size_t>(n) * n, '\0');
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<char>((i * 37) % 256);
    files.raw = raw;
    std::string dat(256, '\0');
    for (int c = 0; c < 256; ++c)
        dat[c] = static_cast<char>(c % (n / 16 + 3));
    files.dat = dat;
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: font_fuzz_seed <dir>\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    FontFuzzFiles noWidths = wellFormedFont(16);
    noWidths.dat.reset();
    FontFuzzFiles widthsDirectory = wellFormedFont(16);
    widthsDirectory.directories = 4;
    const std::pair<const char*, FontFuzzFiles> seeds[] = {
        {"seed-16px", wellFormedFont(16)},
        {"seed-32px", wellFormedFont(32)},
        {"seed-no-widths", noWidths},
        {"seed-widths-directory", widthsDirectory},
    };
    for (const auto& [name, files] : seeds) {
        std::ofstream out(dir / name, std::ios::binary);
        out << joinFontFuzzInput(files);
        if (!out.good()) {
            std::cerr << "font_fuzz_seed: cannot write " << (dir / name) << "\n";
            return 1;
        }
    }
    return 0;
}
