#pragma once

// What reached the display, as SDL's dummy video driver keeps it. With
// SDL_VIDEO_DUMMY_SAVE_FRAMES set, the driver writes every picture a present
// sends to the window into the current directory, one numbered BMP file each.
// An update that SDL keeps back (a partial update waiting for a later event
// pump) writes nothing until some later present shows it, so the files tell
// which updates were shown on their own, with no clock involved.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "SyntheticSheet.h"

namespace cardrender {

class ShownPictures {
  public:
    ShownPictures() : scratch(false) { setenv(SaveFrames, "1", 1); }
    ~ShownPictures() { unsetenv(SaveFrames); }
    ShownPictures(const ShownPictures&) = delete;
    ShownPictures& operator=(const ShownPictures&) = delete;

    // The pictures shown since the last call, oldest first, as 32-bit surfaces
    // in the display's layout.
    std::vector<SurfacePtr> take() {
        namespace fs = std::filesystem;
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path()))
            if (entry.path().extension() == ".bmp") names.push_back(entry.path().string());
        // The driver numbers its files with leading zeros: name order is
        // present order.
        std::sort(names.begin(), names.end());
        std::vector<SurfacePtr> pictures;
        for (const std::string& name : names) {
            SurfacePtr saved(SDL_LoadBMP(name.c_str()), &SDL_FreeSurface);
            // The driver saves 24-bit files; the helpers read 32-bit pixels.
            SurfacePtr picture = makeSurface(ScreenWidth, ScreenHeight);
            if (saved) SDL_BlitSurface(saved.get(), nullptr, picture.get(), nullptr);
            pictures.push_back(std::move(picture));
            fs::remove(name);
        }
        return pictures;
    }

  private:
    static constexpr const char* SaveFrames = "SDL_VIDEO_DUMMY_SAVE_FRAMES";
    ScratchDirectory scratch;
};

} // namespace cardrender
