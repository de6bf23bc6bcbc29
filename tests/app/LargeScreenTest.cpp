#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "ScriptedPointer.h"
#include "SdlEvents.h"
#include "SyntheticSheet.h"
#include "app/Game.h"
#include "graphics/CardSet.h"
#include "graphics/DeckSheet.h"
#include "graphics/TableView.h"
#include "model/KlondikePiles.h"
#include "seams/TestSeams.h"

// The game on a screen larger than its table: SDL's dummy display is
// 1024x768, where the table is drawn at 1.28 times its size when the larger
// card pictures are there, and SDL scales the 800x600 table when they are
// not. Each start in a process of its own, from a scratch directory.

namespace {

constexpr int ScreenWidth = 1024, ScreenHeight = 768;
constexpr int LastColumn = FirstColumnPile + ColumnCount - 1;

bool startInScratch(bool withLargerCards, void (*damage)() = nullptr) {
    static ScratchDirectory scratch;
    if (withLargerCards && !writeSyntheticLargerSet(cardSetPath(2), 2)) return false;
    if (damage) damage();
    return startGame({SDL_INIT_VIDEO, false});
}

// With the larger pictures, the mode is the screen's own size and the table
// fills it; nothing is said.
TEST(LargeScreenDeathTest, WithTheLargerPicturesTheTableIsDrawnAtTheScreensSize) {
    EXPECT_EXIT(
        {
            const bool ok = startInScratch(true) && displaySurface->w == ScreenWidth &&
                            displaySurface->h == ScreenHeight && tableView.scaled() &&
                            tableView.pictureSize(CardWidth) == 93;
            std::fflush(stdout);
            _exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^$");
}

// Without them, or with them damaged, the game shows today's 800x600 table,
// which SDL scales to the screen, and says so in one line.
TEST(LargeScreenDeathTest, WithoutTheLargerPicturesTheTableIsScaledAndOneLineSaysWhy) {
    struct Row {
        const char* what;
        bool larger;
        void (*damage)();
        const char* line;
    };
    const Row rows[] = {
        {"missing", false, nullptr,
         "^Solvane: gfx/deck_2x.cells cannot be opened: No such file or directory; the table is "
         "scaled to the screen instead\n$"},
        {"cut short", true,
         [] {
             std::filesystem::resize_file(cardSetPath(2),
                                          std::filesystem::file_size(cardSetPath(2)) - 1000);
         },
         "^Solvane: gfx/deck_2x.cells is not as long as its cells; the table is scaled to the "
         "screen instead\n$"},
    };
    for (const Row& row : rows) {
        EXPECT_EXIT(
            {
                const bool ok = startInScratch(row.larger, row.damage) &&
                                displaySurface->w == TableWidth &&
                                displaySurface->h == TableHeight && !tableView.scaled();
                _exit(ok ? 0 : 1);
            },
            testing::ExitedWithCode(0), row.line)
            << row.what;
    }
}

// Where the set serves, the 800x600 sheet is not needed: without it the table
// is still drawn at the screen's size, every card with it, and nothing is said.
int startWithoutTheSheet() {
    if (!startInScratch(true, [] { std::filesystem::remove(DeckSheetPath); })) return 2;
    if (!tableView.scaled() || displaySurface->w != ScreenWidth) return 3;
    dealNewGame();
    table.draw();
    for (int column = FirstColumnPile; column <= LastColumn; ++column) {
        Pile* pile = table.pile(column);
        const Card top = pile->cards()[pile->size() - 1];
        const int x = tableView.screenX(top.x + 10), y = tableView.screenY(top.y + 40);
        if (!(pixelAt(displaySurface, x, y) == syntheticCellColour(top.id))) return 4;
    }
    std::fflush(stdout);
    return 0;
}

TEST(LargeScreenDeathTest, TheSetServesWithoutTheSheet) {
    testing::internal::CaptureStdout();
    EXPECT_EXIT(_exit(startWithoutTheSheet()), testing::ExitedWithCode(0), "^$");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Whether a press at screen pixel (x, y) of a freshly dealt table lifts cards.
bool pressLifts(int x, int y) {
    dealNewGame();
    table.draw();
    // The button stays held after the press, as a player's would.
    testSeams.pointerButtons = scriptedButtons;
    pushScripted(press(SDL_BUTTON_LEFT, x, y));
    pushScripted(key(SDLK_ESCAPE));
    runEventLoop();
    const bool lifted = dragging;
    if (dragging) table.cancelDrag();
    releaseScriptedButtons();
    return lifted;
}

// On the first pixel of the last column's top card a press lifts it, on the
// pixel before it nothing; and that card's picture is there.
int pressOnTheCardsEdge() {
    if (!startInScratch(true)) return 2;
    dealNewGame();
    table.draw();
    Pile* column = table.pile(LastColumn);
    const Card top = column->cards()[column->size() - 1];
    const int x = tableView.screenX(top.x), y = tableView.screenY(top.y + 40);
    if (!(pixelAt(displaySurface, x + 2, y) == syntheticCellColour(top.id))) return 3;
    if (!pressLifts(x, y)) return 4;
    return pressLifts(x - 1, y) ? 5 : 0;
}

// A press on the screen acts on the table point that its pixel shows.
TEST(LargeScreenDeathTest, APressActsOnTheTablePointItsPixelShows) {
    EXPECT_EXIT(_exit(pressOnTheCardsEdge()), testing::ExitedWithCode(0), "");
}

} // namespace
