// A whole session through the real event loop, started and ended as the game
// itself does: SDL_Quit registered with atexit during main, so at exit it runs
// before the static `table` is destroyed. Memory checkers run it to cover a
// whole session and that exit order.
//
// The script: the whole stock dealt, turned over and dealt again; drags onto
// empty table, onto another column and from the waste; right clicks; N, R and
// the A key's cascade; a won game with its cascade and new deal; and the end
// while cards are still lifted. Exits non-zero when a step goes wrong or the
// deck is not whole at the end.
//
// SDL's dummy display is 1024x768, so the game draws its table at 1.28 times
// its size, with the larger cards the build made: the script aims the pointer
// at the screen pixels that show its table points, as a player does.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CardQueries.h"
#include "DeckCheck.h"
#include "ScriptedPointer.h"
#include "SdlEvents.h"
#include "app/Game.h"
#include "graphics/TableView.h"
#include "graphics/VictoryCascade.h"
#include "input/EventQueue.h"
#include "model/KlondikePiles.h"
#include "seams/TestSeams.h"

namespace {

constexpr std::time_t SessionTime = 1700000000;
// Enough frames for several cards to bounce across the screen before the
// queued press ends a cascade.
constexpr int CascadeFramesBeforeStop = 400;
constexpr int CardsInDeck = 52;
constexpr int StockAfterDeal = 24;

int failures = 0;
int cascadeFrames = 0;

void expect(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what);
    ++failures;
}

// The press that ends a cascade is queued with the rest of the script; the
// game's own decision to stop is asked only once enough frames have run.
bool stopAfterEnoughFrames() {
    ++cascadeFrames;
    return cascadeFrames >= CascadeFramesBeforeStop && cascadeStopRequested();
}

using Point = CardPoint;

Point topOf(int pileIndex) { return topCardCentre(*table.pile(pileIndex)); }

// The screen pixel that shows table point `at`.
Point onScreen(Point at) { return {tableView.screenX(at.x), tableView.screenY(at.y)}; }

void click(std::vector<SDL_Event>& events, int which, Point tableAt) {
    const Point at = onScreen(tableAt);
    events.push_back(press(which, at.x, at.y));
    events.push_back(release(which, at.x, at.y));
}

// A left-button drag from the top card of a pile, in several pointer steps.
void drag(std::vector<SDL_Event>& events, int fromPile, Point tableTo, bool letGo = true) {
    const Point from = onScreen(topOf(fromPile));
    const Point to = onScreen(tableTo);
    events.push_back(press(SDL_BUTTON_LEFT, from.x, from.y));
    constexpr int Steps = 6;
    for (int i = 1; i <= Steps; ++i)
        events.push_back(motion(SDL_BUTTON(SDL_BUTTON_LEFT), from.x + (to.x - from.x) * i / Steps,
                                from.y + (to.y - from.y) * i / Steps));
    if (letGo) events.push_back(release(SDL_BUTTON_LEFT, to.x, to.y));
}

// Pushes the batch and an Escape, and runs the loop until it ends.
void play(const std::vector<SDL_Event>& events, const char* what,
          LoopEnd expectedEnd = LoopEnd::Escape) {
    for (const SDL_Event& e : events)
        if (!pushScripted(e)) {
            std::printf("FAILED: %s: the event queue is full\n", what);
            ++failures;
            return;
        }
    SDL_Event escape = key(SDLK_ESCAPE);
    SDL_PushEvent(&escape);
    expect(runEventLoop() == expectedEnd, what);
}

int pileSize(int index) { return table.pile(index)->size(); }

bool deckIsWhole() { return deckProblem(table).empty(); }

void dealWholeStockTurnItOverAndDealAgain() {
    std::vector<SDL_Event> events;
    for (int i = 0; i < StockAfterDeal; ++i)
        click(events, SDL_BUTTON_LEFT, topOf(StockPile));
    play(events, "dealing the whole stock");
    expect(pileSize(StockPile) == 0 && pileSize(WastePile) == StockAfterDeal,
           "the whole stock lies on the waste");

    events.clear();
    click(events, SDL_BUTTON_LEFT, topOf(StockPile));
    play(events, "turning the waste over");
    expect(pileSize(StockPile) == StockAfterDeal && pileSize(WastePile) == 0,
           "the waste is back in the stock");

    events.clear();
    click(events, SDL_BUTTON_LEFT, topOf(StockPile));
    click(events, SDL_BUTTON_LEFT, topOf(StockPile));
    play(events, "dealing again");
    expect(pileSize(WastePile) == 2, "two cards dealt again");
}

void dragAround() {
    std::vector<SDL_Event> events;
    drag(events, FirstColumnPile + 6, {400, 500});
    play(events, "a drag onto empty table");

    events.clear();
    drag(events, FirstColumnPile + 6, topOf(FirstColumnPile));
    drag(events, WastePile, topOf(FirstColumnPile + 3));
    drag(events, FirstColumnPile + 2, topOf(FirstColumnPile + 5));
    play(events, "drags onto columns");
    expect(deckIsWhole(), "the deck is whole after the drags");
}

void rightClicks() {
    std::vector<SDL_Event> events;
    for (int column = 0; column < ColumnCount; ++column)
        click(events, SDL_BUTTON_RIGHT, topOf(FirstColumnPile + column));
    click(events, SDL_BUTTON_RIGHT, topOf(WastePile));
    play(events, "right clicks");
    expect(deckIsWhole(), "the deck is whole after the right clicks");
}

void keys() {
    std::vector<SDL_Event> events = {key(SDLK_n), key(SDLK_r), key(SDLK_a)};
    // The press that ends the A key's cascade then deals a card.
    click(events, SDL_BUTTON_LEFT, topOf(StockPile));
    events.push_back(key(SDLK_r));
    cascadeFrames = 0;
    play(events, "N, R and the A key's cascade");
    expect(cascadeFrames >= CascadeFramesBeforeStop, "the A key played the cascade");
    expect(pileSize(StockPile) == StockAfterDeal - 1, "the press after the cascade dealt a card");
}

// Four columns, each one suit from king down to ace, all face up: 52 right
// clicks, taking the columns in turn, win the game.
void winGame() {
    table.clearPiles();
    for (int suit = 0; suit < 4; ++suit) {
        Pile* column = table.pile(FirstColumnPile + suit);
        for (int rank = CardsPerSuit; rank >= 1; --rank) {
            Card c(suit * CardsPerSuit + rank - 1);
            c.setFaceUp(true);
            column->cards().push(c);
        }
        // Not Table::layoutAll, which would turn the cards face down.
        column->layout();
    }
    table.draw();

    std::vector<SDL_Event> events;
    // Cards keep their places as the ones above them leave.
    for (int index = CardsPerSuit - 1; index >= 0; --index)
        for (int suit = 0; suit < 4; ++suit) {
            const Card& c = table.pile(FirstColumnPile + suit)->cards()[index];
            click(events, SDL_BUTTON_RIGHT, {c.x + CardWidth / 2, c.y + CardHeight / 2});
        }
    click(events, SDL_BUTTON_LEFT, topOf(StockPile));
    cascadeFrames = 0;
    play(events, "winning a game");
    expect(cascadeFrames >= CascadeFramesBeforeStop, "the win played the cascade");
    for (int i = 0; i < FoundationCount; ++i)
        expect(pileSize(FirstFoundationPile + i) == 0, "the win dealt a new game");
    expect(pileSize(StockPile) == StockAfterDeal - 1, "the press after the cascade dealt a card");
}

// The session ends with cards still lifted, so the lifted cards and the drag
// image are still held when the program ends: by Escape, or by the window
// system's quit request, which leaves what is queued behind it unhandled.
void endWhileDragging(LoopEnd end) {
    std::vector<SDL_Event> events;
    drag(events, FirstColumnPile + 6, {400, 450}, false);
    if (end == LoopEnd::QuitRequest) {
        events.push_back(quitRequest());
        events.push_back(key(SDLK_n));
    }
    int stockBefore = pileSize(StockPile);
    play(events, end == LoopEnd::Escape ? "Escape during a drag" : "a quit request during a drag",
         end);
    expect(dragging && table.dragCards.size() > 0, "cards are still lifted at the end");
    if (end == LoopEnd::QuitRequest)
        expect(pileSize(StockPile) == stockBefore, "the N behind the quit request was handled");
}

} // namespace

// With --quit-request the session ends as the window system's quit request
// ends the game; otherwise as Escape does.
int main(int argc, char** argv) {
    const bool byQuitRequest = argc > 1 && std::strcmp(argv[1], "--quit-request") == 0;
    if (!startGame({})) return 1;
    testSeams.fixedTime = SessionTime;
    testSeams.framePacing = false;
    testSeams.cascadeStop = stopAfterEnoughFrames;
    // Pushed events never reach SDL's own button state.
    testSeams.pointerButtons = scriptedButtons;
    loadFonts();
    expect(font1 && font2, "both fonts loaded");
    dealNewGame();
    table.draw();

    dealWholeStockTurnItOverAndDealAgain();
    dragAround();
    rightClicks();
    keys();
    winGame();
    endWhileDragging(byQuitRequest ? LoopEnd::QuitRequest : LoopEnd::Escape);
    expect(deckIsWhole(), "the deck is whole at the end");

    // As in the game, only the Escape path releases the fonts.
    if (!byQuitRequest) {
        freeFont(font1);
        freeFont(font2);
        font1 = nullptr;
        font2 = nullptr;
    }
    if (failures) return 1;
    std::printf("whole session played\n");
    return 0;
}
