#pragma once

#include <SDL.h>

#include "graphics/TableView.h"

// The display's mode after start-up: full screen at the screen's size, or a
// window of the player's size. Whatever it becomes, the table is fitted to it
// again and drawn whole.

// The least a window may be made: the table at half its size.
constexpr int WindowMinimumWidth = 400;
constexpr int WindowMinimumHeight = 300;

constexpr Uint32 FullScreenFlags = SDL_FULLSCREEN | SDL_HWPALETTE;
constexpr Uint32 WindowFlags = SDL_RESIZABLE;

// Shows the table on `display`, just opened with `view`: the bars beside the
// table painted as felt and nothing drawn on them from then on, and the
// table's surfaces and card pictures made for it. Start-up and every change
// of mode end here; the caller draws the table.
void showTableOn(SDL_Surface* display, const TableView& view);

// Gives the window the game's icon, which SDL takes only before the first
// mode is set. Without a readable icon the window manager's own stands.
void setWindowIcon();

// Opens full screen on a screen of `width` x `height` and sets `view`: the
// table drawn at the screen's resolution, where card pictures of its size can
// be made and SDL can open a mode of that size; otherwise the 800x600 table,
// which SDL scales to the screen, saying why. Null when no mode opens.
SDL_Surface* openFullScreen(int width, int height, TableView& view);

// In place of a full-screen table at the screen's resolution whose cards
// cannot be made: the 800x600 table that SDL scales to the screen, its cards
// loaded, saying why.
void showScaledTable();

// Notes the full-screen mode that start-up opened, for a `screenWidth` x
// `screenHeight` screen.
void noteFullScreen(int screenWidth, int screenHeight);

bool inFullScreen();

// F11 and Alt+Enter: a window of three quarters of the screen's height, 4:3
// and centred, or full screen again at the screen's size as it is now. A
// drag in progress ends with its drop first.
void toggleFullScreen();

// The player (or the window manager) made the window `width` x `height`, or
// the size the window system says it has by now.
void followWindowSize(int width, int height);

// In full screen, the screen's size may change under the game (xrandr, a
// monitor): the window manager fits the window to it, and SDL says only that
// the window must be drawn again. True when the size had changed and the
// table was fitted to it and drawn.
bool followScreenSize();
