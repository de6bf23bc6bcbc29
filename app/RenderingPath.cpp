#include "RenderingPath.h"

#include <cstdlib>
#include <filesystem>
#include <string>

bool machineHasGpu() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists("/dev/nvidia0", error)) return true;
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev/dri", error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

void chooseRenderingPath() {
    if (std::getenv("SDL_RENDER_DRIVER") || std::getenv("SDL_FRAMEBUFFER_ACCELERATION")) return;
    if (machineHasGpu()) return;
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}
