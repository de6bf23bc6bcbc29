#pragma once

#include <SDL.h>

#include "bitmapfont/BitmapFont.h"
#include "graphics/Presenter.h"
#include "graphics/Table.h"

// Program-wide state, one of each for the whole run.
extern Presenter presenter;
extern Table table;
extern SDL_Surface* displaySurface;
extern BitmapFont* font1;
extern BitmapFont* font2;

// Whether the player is dragging cards. It reads the table's lifted cards,
// the one record of a drag, so the two can never disagree; nothing sets it.
struct DraggingFlag {
    operator bool() const { return table.cardsLifted(); }
};
extern const DraggingFlag dragging;

constexpr int DisplayDepth = 32;

// The whole program: start-up, the first deal and paint, the loop, shutdown.
int runGame();

// What differs between the game's start-up and that of the programs that
// drive it (tests, benchmarks).
struct StartOptions {
    Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_AUDIO;
    // The game's exit order: SDL_Quit, registered here, runs before the static
    // table is destroyed.
    bool quitAtExit = true;
};

// Starts SDL, opens the full-screen display and sets up the table (the fonts
// are the game's to load, after its first picture).
// When a step fails it prints the reason, as the game reports it, and returns
// false; an unseen display (SDL's memory-only drivers) counts as a failure
// unless SDL_VIDEODRIVER asked for it.
bool startGame(const StartOptions& options);
// Loads both fonts; one that cannot be read stays null.
void loadFonts();

void dealNewGame();
// The victory cascade on the game's display.
int playVictoryCascade();

// How the event loop ended.
enum class LoopEnd { Escape, QuitRequest };
LoopEnd runEventLoop();

void onKeyDown(const SDL_Event* event);
void onMouseButtonDown(const SDL_Event* event);
void onMouseMotion(const SDL_Event* event);
void onMouseButtonUp(const SDL_Event* event);
// Ends a drag at once, as its release would have, when the left button is up
// but no release waits in the queue. True when it did.
bool endDragIfReleaseLost();
// Shows the drag's latest step unless a display refresh has not passed since
// the last one was shown. True when the screen shows the latest step.
bool showDragStepIfDue();
// The N key: a new deal, ending any drag of the old one.
void startNewDeal();
// Ends a drag in progress as its release would, the cards dropped where their
// picture stands: the view is about to change under it.
void releaseDragNow();

// Ctrl+Z or U, and Ctrl+Shift+Z or Ctrl+Y: the deal's last move taken back,
// or the last one taken back made again, back to the deal and forward to the
// latest move. Cards that change piles glide there. Nothing while cards are
// lifted.
void undoMove();
void redoMove();

// The H key: one move that helps, marked on the table (or a sign that none
// does), until the next key or button press or for HintMillis. The table
// does not change.
void showHint();
// Takes a shown hint off the screen by repainting the table.
void clearHint();
// Drops the hint without a repaint: the table it was shown on is gone.
void forgetHint();
bool hintShown();
// How long the hint shown has left before it goes; 0 when it is due.
int hintMillisLeft();
