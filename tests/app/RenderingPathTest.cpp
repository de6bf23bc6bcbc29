/*
 * Checks which environment variables `chooseRenderingPath` sets for a given directory of device
 * files and the user's own SDL_RENDER_DRIVER. Each row builds its directory afresh and runs under
 * a `RenderingSettings`, which clears the variables and later restores the process's own values,
 * so no row sees what an earlier one set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/RenderingPath.h"

namespace {

namespace fs = std::filesystem;

// A variable checked below must be listed here, or its value would leak from one row into the
// next.
const char* const Variables[] = {"SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION",
                                 "SDL12COMPAT_SCALE_METHOD", "SDL_OPENGL_LIBRARY"};

// Clears both variables for a case, then sets them back as they were.
class RenderingSettings {
  public:
    RenderingSettings() {
        for (const char* name : Variables) {
            const char* was = std::getenv(name);
            // The text is copied because the pointer from getenv may not survive unsetenv. An
            // empty optional marks a variable that was not set, which differs from one set to an
            // empty string.
            saved.push_back(was ? std::optional<std::string>(was) : std::nullopt);
            unsetenv(name);
        }
    }
    ~RenderingSettings() {
        // `saved` was filled in the order of `Variables`, so one index serves both.
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                setenv(Variables[i], saved[i]->c_str(), 1);
            else
                unsetenv(Variables[i]);
        }
    }

  private:
    std::vector<std::optional<std::string>> saved;
};

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    // A std::string cannot be built from null, so an unset variable gets a text of its own that
    // the rows can name.
    return value ? value : "(unset)";
}

TEST(RenderingPath, SoftwareWithoutAGpuUnlessTheUserChose) {
    struct Row {
        const char* what;
        std::vector<std::string> devices; // files under the probed directory
        const char* userSetting;          // SDL_RENDER_DRIVER, or null
        const char* renderDriver;         // SDL_RENDER_DRIVER afterwards
        const char* acceleration;         // SDL_FRAMEBUFFER_ACCELERATION afterwards
        const char* scaling;              // SDL12COMPAT_SCALE_METHOD afterwards
        const char* openGl;               // SDL_OPENGL_LIBRARY afterwards
    };
    // Without a device or a user's choice all four variables are set, and entries such as
    // dri/by-path do not count as a device. A device alone changes nothing. A user's driver is
    // kept, but choosing software still points the OpenGL library at /dev/null, even with a GPU.
    const Row rows[] = {
        {"no GPU device",
         {"dri/by-path", "null"},
         nullptr,
         "software",
         "0",
         "nearest",
         "/dev/null"},
        {"a render node", {"dri/renderD128"}, nullptr, "(unset)", "(unset)", "(unset)", "(unset)"},
        {"a card node", {"dri/card0"}, nullptr, "(unset)", "(unset)", "(unset)", "(unset)"},
        {"NVIDIA's driver", {"nvidia0"}, nullptr, "(unset)", "(unset)", "(unset)", "(unset)"},
        {"no GPU, the user's choice", {}, "opengl", "opengl", "(unset)", "(unset)", "(unset)"},
        {"a GPU, the user chose software",
         {"dri/card0"},
         "software",
         "software",
         "(unset)",
         "(unset)",
         "/dev/null"},
    };
    for (const Row& row : rows) {
        // Declared inside the loop so that its destructor runs after every row.
        RenderingSettings settings;
        const fs::path devices = fs::path(testing::TempDir()) / "rendering-path-devices";
        // A run that was cut short may have left its files here, and a stray dri/card0 would count
        // as a GPU.
        fs::remove_all(devices);
        // The dri directory exists in every row, so an empty one must not pass for a GPU.
        fs::create_directories(devices / "dri");
        for (const std::string& file : row.devices) {
            fs::create_directories((devices / file).parent_path());
            std::ofstream(devices / file).put('\n');
        }
        // Must follow the guard above, which would clear it.
        if (row.userSetting) setenv("SDL_RENDER_DRIVER", row.userSetting, 1);

        chooseRenderingPath(devices.c_str());

        EXPECT_EQ(variable("SDL_RENDER_DRIVER"), row.renderDriver) << row.what;
        EXPECT_EQ(variable("SDL_FRAMEBUFFER_ACCELERATION"), row.acceleration) << row.what;
        EXPECT_EQ(variable("SDL12COMPAT_SCALE_METHOD"), row.scaling) << row.what;
        EXPECT_EQ(variable("SDL_OPENGL_LIBRARY"), row.openGl) << row.what;
        fs::remove_all(devices);
    }
}

} // namespace
