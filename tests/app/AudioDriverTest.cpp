#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "app/AudioDriver.h"

namespace {

// Puts SDL_AUDIODRIVER as the case needs it and back as it was afterwards.
class AudioSetting {
  public:
    explicit AudioSetting(const char* value) {
        if (const char* was = std::getenv("SDL_AUDIODRIVER")) saved = was;
        if (value)
            setenv("SDL_AUDIODRIVER", value, 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    ~AudioSetting() {
        if (saved)
            setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

  private:
    std::optional<std::string> saved;
};

// The driver SDL's audio runs on once started after the game's choice.
std::string driverAfterChoice() {
    chooseAudioDriver();
    EXPECT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    char name[32] = "";
    const std::string driver = SDL_AudioDriverName(name, sizeof name) ? name : "(none)";
    SDL_Quit();
    return driver;
}

struct Case {
    const char* name;
    const char* setting;
    const char* driver;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class AudioDriverTest : public testing::TestWithParam<Case> {};

TEST_P(AudioDriverTest, SilentUnlessTheUserChose) {
    AudioSetting setting(GetParam().setting);
    EXPECT_EQ(driverAfterChoice(), GetParam().driver);
}

// "disk" writes to a file and is never picked by SDL on its own, so getting it
// shows that the user's choice reached SDL untouched.
INSTANTIATE_TEST_SUITE_P(Settings, AudioDriverTest,
                         testing::Values(Case{"Unset", nullptr, "dummy"},
                                         Case{"Empty", "", "dummy"},
                                         Case{"UserChoseDisk", "disk", "disk"}),
                         [](const testing::TestParamInfo<Case>& param) {
                             return param.param.name;
                         });

} // namespace
