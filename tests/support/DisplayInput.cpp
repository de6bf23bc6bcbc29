#include "DisplayInput.h"

#include <cstdint>
#include <cstring>
#include <dlfcn.h>

namespace {

// SDL 2's SDL_Event is a 56-byte union whose first field is the type; a quit
// request carries nothing else the game reads. SDL 2 numbers it 0x100.
constexpr std::uint32_t Sdl2Quit = 0x100;
constexpr int Sdl2EventSize = 56;

} // namespace

bool pushQuitRequestFromDisplay() {
    using PushEvent = int (*)(void* event);
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    const auto push = sdl2 ? reinterpret_cast<PushEvent>(dlsym(sdl2, "SDL_PushEvent")) : nullptr;
    if (!push) return false;
    alignas(8) unsigned char event[Sdl2EventSize] = {};
    std::memcpy(event, &Sdl2Quit, sizeof Sdl2Quit);
    return push(event) == 1;
}
