#include "RenderingPath.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A file that exists and is no library, so that loading OpenGL fails at once.
constexpr const char* NoOpenGlLibrary = "/dev/null";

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
    const bool userChose =
        std::getenv("SDL_RENDER_DRIVER") || std::getenv("SDL_FRAMEBUFFER_ACCELERATION");
    if (!userChose && !machineHasGpu(devices)) {
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    }
    // Whoever chose the software path, SDL must not leave it for OpenGL.
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    if (driver && std::strcmp(driver, "software") == 0)
        setenv("SDL_OPENGL_LIBRARY", NoOpenGlLibrary, 0);
}
