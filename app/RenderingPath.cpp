#include "RenderingPath.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool machineHasGpu(const std::filesystem::path& devices) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(devices / "nvidia0", error)) return true;
    for (const fs::directory_entry& entry : fs::directory_iterator(devices / "dri", error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

} // namespace

void chooseRenderingPath(const char* devices) {
    if (std::getenv("SDL_RENDER_DRIVER") || std::getenv("SDL_FRAMEBUFFER_ACCELERATION")) return;
    if (machineHasGpu(devices)) return;
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
}
