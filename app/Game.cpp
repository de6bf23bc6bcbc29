#include "Game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

#include "AudioDriver.h"
#include "LostDisplay.h"
#include "RenderingPath.h"
#include "StandardStreams.h"
#include "VideoMode.h"
#include "WindowSystem.h"
#include "graphics/DeckSheet.h"
#include "graphics/VictoryCascade.h"
#include "model/KlondikePiles.h"

// Defined together, so that the presenter exists before the table that holds it.
Presenter presenter;
Table table{presenter};
SDL_Surface* displaySurface = nullptr;
BitmapFont* font1 = nullptr;
BitmapFont* font2 = nullptr;
const DraggingFlag dragging{};

namespace {

bool userChoseVideoDriver() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && *driver;
}

// When no display can be reached, SDL quietly settles for a driver that draws
// into memory only, and the game would run for ever with no window. Unless
// the user asked for such a driver, that is a failed start.
bool videoShowsNothing() {
    char name[32];
    if (!SDL_VideoDriverName(name, sizeof name)) return false;
    return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0;
}

void setUpGame() {
    SDL_WM_SetCaption("Solvane", nullptr);
    // Without card pictures the game still runs; its card blits draw nothing.
    // Cards of the screen's size that find no memory give way to the 800x600
    // table, which SDL scales to the screen.
    if (loadDeckSheet(displaySurface) < 0 && tableView.scaled()) showScaledTable();
    table.setScreen(displaySurface);
    addKlondikePiles(table);
}

// The view that fits the table to the desktop, which SDL reports before the
// first video mode is set; the identity where it cannot tell.
TableView desktopView() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info || info->current_w <= 0 || info->current_h <= 0) return {};
    return TableView::fitting(info->current_w, info->current_h);
}

} // namespace

int playVictoryCascade() { return playVictoryCascade(presenter); }

bool startGame(const StartOptions& options) {
    const bool driverChosen = userChoseVideoDriver();
    // SDL_Init already opens the display connection, which may be lost at any
    // moment from then on.
    endGameOnLostDisplay();
    if (SDL_Init(options.subsystems) < 0) {
        printf("Unable to initialize SDL: %s\n", SDL_GetError());
        return false;
    }
    if (!driverChosen && videoShowsNothing()) {
        printf("Unable to initialize SDL: %s\n",
               "no display could be reached (is DISPLAY set to a running X server?)");
        SDL_Quit();
        return false;
    }
    if (options.quitAtExit) atexit(SDL_Quit);
    const TableView screen = desktopView();
    TableView view;
    setWindowIcon();
    displaySurface = openFullScreen(screen.screenWidth(), screen.screenHeight(), view);
    if (!displaySurface) {
        printf("Unable to set 0x0 video: %s\n", SDL_GetError());
        return false;
    }
    showTableOn(displaySurface, view);
    noteFullScreen(screen.screenWidth(), screen.screenHeight());
    coverScreenWithoutWindowManager();
    setUpGame();
    return true;
}

void loadFonts() {
    font1 = loadFont("font/data/font1");
    font2 = loadFont("font/data/font2");
}

namespace {

int playGame() {
    // Start-up reads several large pictures (the cards' picture set or
    // sheet, each font's coverage) only to convert them and free them. Each such free
    // makes glibc raise its threshold for giving memory straight back to the
    // system, so later frees of the same size would stay resident in the heap
    // for the rest of the run; a fixed threshold keeps returning them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    chooseRenderingPath();
    chooseAudioDriver();
    if (!startGame({})) exit(1);
    dealNewGame();
    table.draw();
    // The cards the first picture did not show, and the game's fonts (it
    // draws no text), need not stand between the player and that picture. A
    // font that fails to load simply stays null.
    finishCardPictures();
    loadFonts();

    if (runEventLoop() == LoopEnd::QuitRequest) return 0;
    freeFont(font1);
    freeFont(font2);
    font1 = nullptr;
    font2 = nullptr;
    return 0;
}

} // namespace

int runGame() {
    prepareStandardStreams();
    // What the game allocates as it goes (a pile growing by a card, the
    // piles themselves) is small and cannot be done without. Where that fails
    // the game ends with a reason rather than an abort. The big allocations it
    // can do without (the fonts, the card sheet, the screen copy, the drag
    // image) never throw: they come back null and the game runs on without.
    try {
        return playGame();
    } catch (const std::bad_alloc&) {
        fputs("Solvane: out of memory\n", stderr);
        return 1;
    }
}
