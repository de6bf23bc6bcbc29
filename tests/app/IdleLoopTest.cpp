#include "GameFixture.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

#include "ScriptedPointer.h"
#include "input/EventQueue.h"

// What the loop does when the queue runs dry: the scripts of the other tests
// always queue an Escape behind their input, so their loop never goes idle.
// Here the Escape comes from another thread once the loop has been idle for a
// while, and every present the game makes on the way is counted.

namespace {

struct Presents {
    int frames = 0;  // SDL_Flip: whole pictures
    int partial = 0; // SDL_UpdateRects: areas
    int wholeScreenAreas = 0;
};
Presents presents;
// SDL's flip updates the whole display through its own SDL_UpdateRects, which
// is not a present of the game's.
bool flipping = false;

constexpr int LastColumn = FirstColumnPile + ColumnCount - 1;
// Long enough for a dozen display refreshes, in each of which a loop that
// misjudged what is left to show would present again.
constexpr auto IdleTime = std::chrono::milliseconds(250);

// Pushes an Escape from another thread after the idle time; SDL's queue takes
// events from any thread.
class EscapeLater {
  public:
    EscapeLater()
        : thread([] {
              std::this_thread::sleep_for(IdleTime);
              SDL_Event escape = key(SDLK_ESCAPE);
              SDL_PushEvent(&escape);
          }) {}
    ~EscapeLater() { thread.join(); }

  private:
    std::thread thread;
};

LoopEnd runUntilIdleFor(const std::vector<SDL_Event>& script) {
    for (const SDL_Event& e : script)
        EXPECT_TRUE(pushScripted(e));
    presents = {};
    EscapeLater escape;
    return runEventLoop();
}

} // namespace

extern "C" int SDL_Flip(SDL_Surface* screen) {
    using Flip = int (*)(SDL_Surface*);
    static const auto sdlFlip = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    ++presents.frames;
    flipping = true;
    const int result = sdlFlip(screen);
    flipping = false;
    return result;
}

extern "C" void SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects) {
    using UpdateRects = void (*)(SDL_Surface*, int, SDL_Rect*);
    static const auto sdlUpdateRects =
        reinterpret_cast<UpdateRects>(dlsym(RTLD_NEXT, "SDL_UpdateRects"));
    if (!flipping) {
        ++presents.partial;
        for (int i = 0; i < count; ++i)
            if (rects[i].w == screen->w && rects[i].h == screen->h) ++presents.wholeScreenAreas;
    }
    sdlUpdateRects(screen, count, rects);
}

// The pointer stopped with the button held: the last of a burst of drag steps
// is shown once, when the queue runs dry, and then nothing at all is presented
// until the player does something.
TEST_F(GameTest, AHeldDragShowsItsLastStepOnceAndThenPresentsNothing) {
    int x, y;
    topCardPoint(LastColumn, x, y);
    std::vector<SDL_Event> script = {press(SDL_BUTTON_LEFT, x, y)};
    for (int i = 1; i <= 20; ++i)
        script.push_back(motion(SDL_BUTTON(SDL_BUTTON_LEFT), x - 9 * i, y + 5 * i));

    EXPECT_EQ(runUntilIdleFor(script), LoopEnd::Escape);

    ASSERT_TRUE(dragging);
    EXPECT_TRUE(table.dragShown()) << "the pointer's last position was never shown";
    EXPECT_EQ(presents.frames, 1) << "the pick-up is one whole picture";
    EXPECT_EQ(presents.partial, 1) << "drag steps: one for the burst, none while idle";
    play({release(SDL_BUTTON_LEFT, x - 180, y + 100)});
    EXPECT_TRUE(deckIsWhole());
}

// The button went up after the last motion, and its release was lost with a
// full queue: the loop ends the drag before it goes idle, instead of sleeping
// with the cards held until the next press.
TEST_F(GameTest, ADragWhoseReleaseWasLostEndsBeforeTheLoopSleeps) {
    int x, y;
    topCardPoint(LastColumn, x, y);
    // Held for as long as there is input to handle; up once the queue is dry,
    // with no release in it.
    testSeams.pointerButtons = [] {
        return static_cast<Uint8>(eventQueued(SDL_ALLEVENTS) ? SDL_BUTTON(SDL_BUTTON_LEFT) : 0);
    };
    const int lifted = table.pile(LastColumn)->cards()[6].id;

    EXPECT_EQ(runUntilIdleFor({press(SDL_BUTTON_LEFT, x, y),
                               motion(SDL_BUTTON(SDL_BUTTON_LEFT), x + 20, y + 200)}),
              LoopEnd::Escape);

    EXPECT_FALSE(dragging) << "the cards are still held";
    EXPECT_EQ(table.pile(LastColumn)->cards()[6].id, lifted) << "refused, back where they were";
    EXPECT_TRUE(deckIsWhole());
}

// The window system forgets a covered or minimised window's picture: gaining
// the focus back or an exposure has the whole display shown again as it
// stands; losing the focus shows nothing.
TEST_F(GameTest, WindowEventsShowTheWholeDisplayAgainWhenItMayHaveBeenLost) {
    auto active = [](int gain) {
        SDL_Event e{};
        e.type = SDL_ACTIVEEVENT;
        e.active.gain = static_cast<Uint8>(gain);
        e.active.state = SDL_APPACTIVE;
        return e;
    };
    SDL_Event expose{};
    expose.type = SDL_VIDEOEXPOSE;
    struct Row {
        const char* what;
        SDL_Event event;
        int wholeScreenAreas;
    };
    const Row rows[] = {
        {"focus gained", active(1), 1},
        {"focus lost", active(0), 0},
        {"exposed", expose, 1},
    };
    for (const Row& row : rows) {
        presents = {};
        play({row.event});
        EXPECT_EQ(presents.wholeScreenAreas, row.wholeScreenAreas) << row.what;
        EXPECT_EQ(presents.frames, 0) << row.what << ": nothing is repainted";
    }
}
