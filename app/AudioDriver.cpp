#include "AudioDriver.h"

#include <cstdlib>

void chooseAudioDriver() {
    // SDL reads an empty setting as no choice at all.
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (chosen && *chosen) return;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
