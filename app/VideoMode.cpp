#include "VideoMode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Game.h"
#include "WindowSystem.h"
#include "graphics/DeckSheet.h"
#include "graphics/SheetFile.h"
#include "graphics/TableBackground.h"

namespace {

constexpr const char* IconPath = "gfx/icon.bmp";
// Window managers show icons of 16 to 256 pixels.
constexpr long long IconMaxSize = 256;

struct Mode {
    bool fullScreen = true;
    int width = 0;
    int height = 0;
};
// The mode the game shows now; for full screen, the size of the screen it
// was opened for, which the display surface may not have (the 800x600 table
// that SDL scales to the screen).
Mode shown;

// The full screen last shown, and the whole X screen's size then: SDL's full
// screen covers one monitor, which may be narrower than the screen.
Mode lastFullScreen;
int screenWidthThen = 0;
int screenHeightThen = 0;

void rememberFullScreen(const Mode& mode) {
    lastFullScreen = mode;
    screenSize(screenWidthThen, screenHeightThen);
}

// Full screen as it was last shown, or at the screen's whole size where that
// changed since (xrandr, a monitor plugged in or out).
Mode fullScreenMode() {
    Mode mode = lastFullScreen;
    int width = 0, height = 0;
    if (screenSize(width, height) && (width != screenWidthThen || height != screenHeightThen)) {
        mode.width = width;
        mode.height = height;
    }
    return mode;
}

// Three quarters of the screen's height, 4:3 (narrower on a screen taller
// than wide), and never below the least a window may be.
Mode windowMode(const Mode& screen) {
    int height = screen.height * 3 / 4;
    int width = height * TableWidth / TableHeight;
    if (width > screen.width * 3 / 4) {
        width = screen.width * 3 / 4;
        height = width * TableHeight / TableWidth;
    }
    return {false, std::max(width, WindowMinimumWidth), std::max(height, WindowMinimumHeight)};
}

void fallBackToScaledTable(TableView& view) {
    fprintf(stderr, "Solvane: %s; the table is scaled to the screen instead\n", SDL_GetError());
    view = TableView();
}

SDL_Surface* setMode(const Mode& mode) {
    if (mode.fullScreen) {
        TableView view;
        return openFullScreen(mode.width, mode.height, view);
    }
    return SDL_SetVideoMode(mode.width, mode.height, DisplayDepth, WindowFlags);
}

// Opens `mode` and shows the table in it; where SDL cannot, the mode shown
// before is opened again, and where even that fails the game cannot go on.
void open(const Mode& mode) {
    const bool leavingFullScreen = shown.fullScreen && !mode.fullScreen;
    // The lifted cards' picture and the saved screen belong to the old size.
    releaseDragNow();
    forgetHint();
    Mode opened = mode;
    SDL_Surface* display = setMode(opened);
    if (!display) {
        fprintf(stderr, "Solvane: %s; the table stays as it was\n", SDL_GetError());
        opened = shown;
        display = setMode(opened);
    }
    if (!display) {
        printf("Unable to set 0x0 video: %s\n", SDL_GetError());
        exit(1);
    }
    shown = opened;
    if (opened.fullScreen) rememberFullScreen(opened);
    // Full screen, the table may be the 800x600 one that SDL scales.
    showTableOn(display, TableView::fitting(display->w, display->h));
    table.setScreen(display);
    defaultTarget = display;
    // Full screen, as at start, cards that find no memory give way to the
    // 800x600 table; a window shows what it can.
    if (!opened.fullScreen)
        fitCardPictures();
    else if (loadDeckSheet(display) < 0 && tableView.scaled())
        showScaledTable();
    if (opened.fullScreen) {
        coverScreenWithoutWindowManager();
    } else {
        // SDL holds the pointer for a full-screen window and keeps holding it
        // after; a window leaves it free for other windows and screens.
        SDL_WM_GrabInput(SDL_GRAB_OFF);
        limitWindowSize(WindowMinimumWidth, WindowMinimumHeight);
        if (leavingFullScreen && !shown.fullScreen) centreWindow();
    }
    table.draw();
}

} // namespace

void setWindowIcon() {
    SDL_Surface* icon = readBmpFile(IconPath, IconMaxSize, IconMaxSize, "an icon");
    if (!icon) return;
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

SDL_Surface* openFullScreen(int width, int height, TableView& view) {
    view = TableView::fitting(width, height);
    if (view.scaled() && !cardSetServes(view)) fallBackToScaledTable(view);
    SDL_Surface* display =
        SDL_SetVideoMode(view.screenWidth(), view.screenHeight(), DisplayDepth, FullScreenFlags);
    if (display || !view.scaled()) return display;
    fallBackToScaledTable(view);
    return SDL_SetVideoMode(TableWidth, TableHeight, DisplayDepth, FullScreenFlags);
}

void showScaledTable() {
    TableView view = tableView;
    fallBackToScaledTable(view);
    SDL_Surface* display = SDL_SetVideoMode(TableWidth, TableHeight, DisplayDepth, FullScreenFlags);
    if (!display) {
        printf("Unable to set 0x0 video: %s\n", SDL_GetError());
        exit(1);
    }
    showTableOn(display, view);
    table.setScreen(display);
    loadDeckSheet(display);
}

void showTableOn(SDL_Surface* display, const TableView& view) {
    displaySurface = display;
    tableView = view;
    // The bars read as part of the table; nothing else is drawn on them.
    SDL_SetClipRect(display, nullptr);
    SDL_FillRect(display, nullptr, TableBackgroundPixel);
    SDL_Rect area = view.tableArea();
    SDL_SetClipRect(display, &area);
}

void noteFullScreen(int screenWidth, int screenHeight) {
    shown = {true, screenWidth, screenHeight};
    rememberFullScreen(shown);
}

bool inFullScreen() { return shown.fullScreen; }

void toggleFullScreen() {
    const Mode screen = fullScreenMode();
    open(shown.fullScreen ? windowMode(screen) : screen);
}

void followWindowSize(int width, int height) {
    if (shown.fullScreen) return;
    // A resize reported a moment ago may be overtaken by the next, which the
    // window manager has already made: opening the older size would have SDL
    // ask for the window back at it. The window's size now is the one to fit.
    shownWindowSize(width, height);
    const Mode mode{false, std::max(width, WindowMinimumWidth),
                    std::max(height, WindowMinimumHeight)};
    // SDL repeats the size it was just given.
    if (mode.width == shown.width && mode.height == shown.height) return;
    open(mode);
}

bool followScreenSize() {
    int width = 0, height = 0;
    if (!shown.fullScreen || !shownWindowSize(width, height)) return false;
    if (width == shown.width && height == shown.height) return false;
    open({true, width, height});
    return true;
}
