#include "GameFixture.h"

#include <dlfcn.h>

namespace {

// What the game last asked of the input grab. SDL cannot be asked instead:
// it reports a full-screen window as grabbed whatever was requested.
bool grabRequested = false;

} // namespace

// Every call the game makes is seen here on its way to SDL.
extern "C" SDL_GrabMode SDL_WM_GrabInput(SDL_GrabMode mode) {
    using GrabInput = SDL_GrabMode (*)(SDL_GrabMode);
    static const auto sdlGrabInput =
        reinterpret_cast<GrabInput>(dlsym(RTLD_NEXT, "SDL_WM_GrabInput"));
    if (mode != SDL_GRAB_QUERY) grabRequested = mode == SDL_GRAB_ON;
    return sdlGrabInput(mode);
}

// A drag holds the pointer inside the window; however the drag ends, the
// pointer is let go again, or the player could not leave the window.
TEST_F(GameTest, TheInputGrabEndsWithTheDrag) {
    struct Case {
        const char* end;
        std::vector<SDL_Event> events;
    };
    int x, y;
    topCardPoint(FirstColumnPile + 6, x, y);
    const int dx = x + 40, dy = y + 40;
    const Case cases[] = {
        {"left release", {release(SDL_BUTTON_LEFT, dx, dy)}},
        {"middle release", {release(SDL_BUTTON_MIDDLE, dx, dy)}},
        {"right press and release",
         {press(SDL_BUTTON_RIGHT, dx, dy), release(SDL_BUTTON_RIGHT, dx, dy)}},
        {"N", {key(SDLK_n)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        dealNewGame();
        table.draw();
        play({press(SDL_BUTTON_LEFT, x, y), motion(SDL_BUTTON(SDL_BUTTON_LEFT), dx, dy)});
        ASSERT_TRUE(dragging);
        EXPECT_TRUE(grabRequested) << "the drag did not grab the input";
        play(c.events);
        EXPECT_FALSE(dragging);
        EXPECT_FALSE(grabRequested);
        // The left button's own release, where the drag did not end with it.
        play({release(SDL_BUTTON_LEFT, dx, dy)});
        EXPECT_FALSE(grabRequested);
        EXPECT_TRUE(deckIsWhole());
    }
}
