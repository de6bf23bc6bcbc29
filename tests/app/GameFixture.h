#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "SdlEvents.h"
#include "SyntheticSheet.h"
#include "app/Game.h"
#include "model/KlondikePiles.h"
#include "seams/TestSeams.h"

// Scripted play through the real event loop on the dummy video driver. SDL,
// the display and the thirteen piles are set up once per test program (the
// game's globals live as long as the process); every test starts from a fresh
// deal with a fixed clock, no button held and no drag.
//
// The game sees the buttons that the script's presses and releases leave held
// and the pointer's position where the script put it (ScriptedPointer.h).
//
// Scripts speak in table points. The same scripts also run on a screen
// larger than the table (the "scaled." tests, CMakeLists.txt), where the table
// is drawn larger, with felt bars beside it: what a script sends is sent in
// the screen pixels that show its points, where the game maps it back, and
// pixels are read where the points are drawn.
class GameTest : public ::testing::Test {
  public:
    // Frames the victory cascade has begun since the test started.
    static int cascadeFrames;
    // A cascade that runs this long has missed the input meant to stop it.
    static constexpr int MaxCascadeFrames = 1000;

    // A scripted event in the screen pixels that show its table points.
    static SDL_Event onScreen(SDL_Event event);
    // pushScripted on the screen; false when the queue had no room.
    static bool push(const SDL_Event& event);
    // Moves the pointer to the pixel that shows table point (x, y).
    static void warpPointer(int x, int y);
    // The colour of the pixel that shows table point (x, y).
    static Rgb tablePixel(int x, int y);
    // The whole display, bars included, as its raw pixels.
    static std::vector<Uint32> screenPicture();

  protected:
    static constexpr long FixedTime = 1700000000;

    void SetUp() override;

    // Pushes the events, then an Escape, and runs the loop until it ends.
    LoopEnd play(const std::vector<SDL_Event>& events);
    // Input that arrives while a cascade plays: the events are pushed at the
    // start of the given frame, counted as cascadeFrames counts them, just
    // before the cascade looks for a reason to stop.
    static void duringCascade(int frame, const std::vector<SDL_Event>& events);

    // Centre of the top card of a pile (or of its empty slot).
    static void topCardPoint(int pileIndex, int& x, int& y);
    static SDL_Event leftClickOn(int pileIndex, bool down);

    // Every card on the table, lifted ones included, must be ids 0-51 once each.
    static ::testing::AssertionResult deckIsWhole();
    static int cardCount();
    // Cards on the four foundations.
    static int cardsHome();
    static constexpr int CardsInDeck = 52;
    // Empties every pile and the stock; tests then place the cards they need.
    static void emptyTable();

    // Pacing off, the scripted pointer, the cascade input and the fixed clock
    // hold for one test and are put back after it.
    SeamsScope seams;
};
