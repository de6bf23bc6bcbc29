#include "GameFixture.h"

#include <cstdlib>
#include <utility>

#include "CardQueries.h"
#include "DeckCheck.h"
#include "ReportedDesktop.h"
#include "ScriptedPointer.h"
#include "SyntheticSheet.h"
#include "graphics/CardSet.h"
#include "graphics/DeckSheet.h"
#include "graphics/TableView.h"
#include "graphics/VictoryCascade.h"
#include "input/EventQueue.h"
#include "seams/TestSeams.h"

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
    // The larger pictures make the game draw its table at the screen's size.
    const bool scaled = reportedDesktop() != nullptr;
    if (scaled) {
        ASSERT_TRUE(writeSyntheticLargerSet(cardSetPath(2), 2));
    }
    // SDL's dummy display is 1024x768, so every present stretches the 800x600
    // picture; nearest-pixel stretching costs half as much as the smooth kind,
    // and no test looks at the stretched picture. The scripted games present
    // every animation frame.
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    ASSERT_TRUE(startGame({SDL_INIT_VIDEO, false}));
    ASSERT_EQ(tableView.scaled(), scaled);
}

} // namespace

void GameTest::SetUp() {
    startSession();
    testSeams.framePacing = false;
    cascadeFrames = 0;
    cascadeInput.clear();
    testSeams.cascadeStop = scriptedProbe;
    releaseScriptedButtons();
    forgetScriptedPosition();
    testSeams.pointerButtons = scriptedButtons;
    testSeams.pointerPosition = scriptedPosition;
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
        EXPECT_TRUE(push(e)) << "event queue full";
    SDL_Event escape = key(SDLK_ESCAPE);
    SDL_PushEvent(&escape);
    return runEventLoop();
}

void GameTest::duringCascade(int frame, const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events)
        cascadeInput.emplace_back(frame, onScreen(e));
}

void GameTest::topCardPoint(int pileIndex, int& x, int& y) {
    const CardPoint centre = topCardCentre(*table.pile(pileIndex));
    x = centre.x;
    y = centre.y;
}

SDL_Event GameTest::leftClickOn(int pileIndex, bool down) {
    int x, y;
    topCardPoint(pileIndex, x, y);
    return down ? press(SDL_BUTTON_LEFT, x, y) : release(SDL_BUTTON_LEFT, x, y);
}

SDL_Event GameTest::onScreen(SDL_Event event) {
    if (event.type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<Uint16>(tableView.screenX(event.motion.x));
        event.motion.y = static_cast<Uint16>(tableView.screenY(event.motion.y));
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        event.button.x = static_cast<Uint16>(tableView.screenX(event.button.x));
        event.button.y = static_cast<Uint16>(tableView.screenY(event.button.y));
    }
    return event;
}

bool GameTest::push(const SDL_Event& event) { return pushScripted(onScreen(event)); }

void GameTest::warpPointer(int x, int y) {
    const int px = tableView.screenX(x), py = tableView.screenY(y);
    // SDL's warp queues the motion a real pointer's move would; where the
    // pointer then is, the script says (TestSeams.h).
    SDL_WarpMouse(static_cast<Uint16>(px), static_cast<Uint16>(py));
    placeScripted(px, py);
}

Rgb GameTest::tablePixel(int x, int y) {
    return pixelAt(displaySurface, tableView.screenX(x), tableView.screenY(y));
}

std::vector<Uint32> GameTest::screenPicture() {
    std::vector<Uint32> pixels;
    SDL_LockSurface(displaySurface);
    for (int y = 0; y < displaySurface->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(displaySurface->pixels) + y * displaySurface->pitch);
        pixels.insert(pixels.end(), row, row + displaySurface->w);
    }
    SDL_UnlockSurface(displaySurface);
    return pixels;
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

int GameTest::cardsHome() {
    int n = 0;
    for (int i = 0; i < FoundationCount; ++i)
        n += table.pile(FirstFoundationPile + i)->size();
    return n;
}

void GameTest::emptyTable() {
    table.clearPiles();
    table.layoutAll();
}
