#include "GameFixture.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CountedPresents.h"
#include "DisplayInput.h"
#include "ScriptedPointer.h"
#include "app/EventWait.h"
#include "input/EventQueue.h"

// What the loop does when the queue runs dry: the scripts of the other tests
// always queue an Escape behind their input, so their loop never goes idle.
// Here the loop goes to sleep in the game's own wait, and the window system's
// request to close the window comes from another thread, where the display's
// input comes from, once the loop has been idle for a while. Every present
// the game makes on the way is counted.

namespace {

using Clock = std::chrono::steady_clock;

constexpr int LastColumn = FirstColumnPile + ColumnCount - 1;
// Long enough for a dozen display refreshes, in each of which a loop that
// misjudged what is left to show would present again.
constexpr auto IdleTime = std::chrono::milliseconds(250);
// Far below the idle wait's own wake-up (IdleWakeMillis), far above a loop
// woken by the request.
constexpr auto WokenWithin = std::chrono::seconds(5);

// Sends the request from another thread after `after`, or as soon as it is
// told to; SDL 2's queue takes events from any thread.
class QuitRequestLater {
  public:
    explicit QuitRequestLater(Clock::duration after)
        : thread([this, after] {
              std::unique_lock<std::mutex> lock(mutex);
              woken.wait_for(lock, after, [this] { return now; });
              EXPECT_TRUE(pushQuitRequestFromDisplay()) << "no SDL 2 beneath SDL 1.2";
          }) {}
    void sendNow() {
        std::lock_guard<std::mutex> lock(mutex);
        now = true;
        woken.notify_one();
    }
    ~QuitRequestLater() {
        sendNow();
        thread.join();
    }

  private:
    std::mutex mutex;
    std::condition_variable woken;
    bool now = false;
    std::thread thread;
};

LoopEnd runUntilIdleFor(const std::vector<SDL_Event>& script) {
    for (const SDL_Event& e : script)
        EXPECT_TRUE(GameTest::push(e));
    presents = {};
    QuitRequestLater quit(IdleTime);
    const Clock::time_point begun = Clock::now();
    const LoopEnd end = runEventLoop();
    EXPECT_LT(Clock::now() - begun, WokenWithin) << "the request did not wake the idle loop";
    return end;
}

} // namespace

// The pointer stopped with the button held: the last of a burst of drag steps
// is shown once, when the queue runs dry, and then nothing at all is presented
// until the player does something.
TEST_F(GameTest, AHeldDragShowsItsLastStepOnceAndThenPresentsNothing) {
    int x, y;
    topCardPoint(LastColumn, x, y);
    std::vector<SDL_Event> script = {press(SDL_BUTTON_LEFT, x, y)};
    for (int i = 1; i <= 20; ++i)
        script.push_back(motion(SDL_BUTTON(SDL_BUTTON_LEFT), x - 9 * i, y + 5 * i));

    EXPECT_EQ(runUntilIdleFor(script), LoopEnd::QuitRequest);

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
              LoopEnd::QuitRequest);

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

// Input that a pump on the way (a settling present, say) has already moved
// into SDL 1.2's queue is in no queue that SDL 2's wait looks at: the wait
// must return for it at once, not at its next wake-up.
TEST_F(GameTest, TheWaitReturnsAtOnceForInputAlreadyQueued) {
    SDL_Event redraw = key(SDLK_r);
    ASSERT_EQ(SDL_PushEvent(&redraw), 0);
    // Should the wait miss the queued key, the request ends it in seconds
    // rather than at its wake-up half a minute away.
    QuitRequestLater net(std::chrono::seconds(2));
    const Clock::time_point begun = Clock::now();
    waitForInput();
    EXPECT_LT(Clock::now() - begun, std::chrono::seconds(1));
    net.sendNow();
}
