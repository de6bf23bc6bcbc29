#include "GameFixture.h"

#include <utility>

#include "DeckCheck.h"
#include "ScriptedPointer.h"
#include "SyntheticSheet.h"
#include "graphics/PointerState.h"
#include "graphics/VictoryCascade.h"
#include "model/TestSeams.h"

int GameTest::cascadeFrames = 0;

namespace {

bool sessionReady = false;
std::vector<std::pair<int, SDL_Event>> cascadeInput;

// Counts the frames and delivers the input meant for each; whether the
// cascade stops is the game's own decision.
bool scriptedProbe() {
    ++GameTest::cascadeFrames;
    for (const auto& [frame, event] : cascadeInput) {
        if (frame == GameTest::cascadeFrames) {
            EXPECT_TRUE(pushScripted(event)) << "event queue full";
        }
    }
    if (GameTest::cascadeFrames > GameTest::MaxCascadeFrames) {
        ADD_FAILURE() << "the cascade ran " << GameTest::MaxCascadeFrames << " frames";
        return true;
    }
    return cascadeStopRequested();
}

void startSession() {
    if (sessionReady) return;
    sessionReady = true;
    // The directory must outlive the process's use of it; it is removed at exit.
    static ScratchDirectory scratch;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    displaySurface =
        SDL_SetVideoMode(DisplayWidth, DisplayHeight, DisplayDepth, SDL_FULLSCREEN | SDL_HWPALETTE);
    ASSERT_NE(displaySurface, nullptr) << SDL_GetError();
    setUpGame();
}

} // namespace

void GameTest::SetUp() {
    startSession();
    testSeams.framePacing = false;
    cascadeFrames = 0;
    cascadeInput.clear();
    testSeams.cascadeStop = scriptedProbe;
    releaseScriptedButtons();
    testSeams.pointerButtons = scriptedButtons;
    SDL_Event stale;
    while (SDL_PollEvent(&stale)) {
    }
    if (dragging) table.cancelDrag();
    testSeams.fixedTime = FixedTime;
    dealNewGame();
    table.draw();
}

LoopEnd GameTest::play(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
        EXPECT_TRUE(pushScripted(e)) << "event queue full";
    SDL_Event escape = key(SDLK_ESCAPE);
    SDL_PushEvent(&escape);
    return runEventLoop();
}

void GameTest::duringCascade(int frame, const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
        cascadeInput.emplace_back(frame, e);
}

SDL_Event GameTest::press(int button, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

SDL_Event GameTest::release(int button, int x, int y) {
    SDL_Event e = press(button, x, y);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    return e;
}

SDL_Event GameTest::motion(int buttonState, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = static_cast<Uint8>(buttonState);
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return e;
}

SDL_Event GameTest::key(SDLKey sym, SDLMod mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event GameTest::quitRequest() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

void GameTest::topCardPoint(int pileIndex, int& x, int& y) {
    Pile* p = table.pile(pileIndex);
    if (p->empty()) {
        x = p->x + CardWidth / 2;
        y = p->y + CardHeight / 2;
    } else {
        const Card& top = p->cards()[p->size() - 1];
        x = top.x + CardWidth / 2;
        y = top.y + CardHeight / 2;
    }
}

SDL_Event GameTest::leftClickOn(int pileIndex, bool down) {
    int x, y;
    topCardPoint(pileIndex, x, y);
    return down ? press(SDL_BUTTON_LEFT, x, y) : release(SDL_BUTTON_LEFT, x, y);
}

::testing::AssertionResult GameTest::deckIsWhole() {
    std::string problem = deckProblem(table);
    if (problem.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problem;
}

int GameTest::cardCount() {
    int n = table.dragCards.size();
    for (const Pile& p : table.piles)
        n += p.size();
    return n;
}

void GameTest::emptyTable() {
    table.clearPiles();
    table.layoutAll();
}
