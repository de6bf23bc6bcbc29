#include <SDL.h>

#include <cstdlib>

#include "Game.h"
#include "PlayedMoves.h"
#include "graphics/TableView.h"
#include "graphics/Timing.h"
#include "input/EventQueue.h"
#include "model/KlondikePiles.h"

namespace {

constexpr Uint8 LeftButtonMask = SDL_BUTTON(SDL_BUTTON_LEFT);

// Deals the stock's top card to the waste, or, once the stock is empty, turns
// the whole waste back over into the stock.
void clickStock() {
    Pile* stock = table.pile(StockPile);
    Pile* waste = table.pile(WastePile);
    if (stock->empty() && !waste->empty()) {
        CardStack hand = waste->takeTop(waste->size());
        hand.setAllFaceUp(false);
        table.pickUp(&hand, -1, -1);
        table.dropOn(stock);
        // The waste's first card must be dealt first again. The face-down
        // squared stack looks the same after the reversal, so no redraw.
        stock->reverse();
        stock->layout();
        recordMove(recycleMove(stock->size()));
    } else if (!stock->empty()) {
        CardStack hand = stock->takeTop(1);
        hand.setAllFaceUp(true);
        table.pickUp(&hand, -1, -1);
        table.dropOn(waste);
        recordMove(dealMove());
    }
}

// True when the card went home.
bool sendToFoundation(int x, int y) {
    Pile* p = table.pileAt(x, y);
    if (!p) return false;
    Card top = p->copyCard(p->size() - 1);
    if (p->kind != Tableau && p->kind != Waste) return false;
    if (!top.isFaceUp()) return false;
    if (!p->topCardContains(x, y)) return false;
    Pile* foundation = table.findAcceptingPile(Foundation, top);
    if (!foundation) return false;
    CardStack hand = p->takeTop(1);
    table.pickUp(&hand, -1, -1);
    table.dropOn(foundation);
    recordMove(sendHomeMove(table.indexOf(p), table.indexOf(foundation)));
    return true;
}

// A double click is two left presses on the same face-up top card of a
// column or of the waste, close in time and place; SDL 1.2 reports only the
// presses. The first press is the one before, whatever it did.
constexpr int DoubleClickSlop = 4;

struct LeftPress {
    bool onFaceUpTop = false;
    Uint32 at = 0;
    int x = 0;
    int y = 0;
    int pile = -1;
    int cardId = -1;
};
LeftPress lastLeftPress;

LeftPress leftPressOn(Pile* p, int x, int y) {
    LeftPress press;
    press.at = SDL_GetTicks();
    press.x = x;
    press.y = y;
    if ((p->kind != Tableau && p->kind != Waste) || !p->topCardContains(x, y)) return press;
    const Card top = p->copyCard(p->size() - 1);
    if (!top.isFaceUp()) return press;
    press.onFaceUpTop = true;
    press.pile = table.indexOf(p);
    press.cardId = top.id;
    return press;
}

bool isDoubleClick(const LeftPress& first, const LeftPress& second) {
    return first.onFaceUpTop && second.onFaceUpTop && second.at - first.at <= DoubleClickMillis &&
           std::abs(second.x - first.x) <= DoubleClickSlop &&
           std::abs(second.y - first.y) <= DoubleClickSlop && second.pile == first.pile &&
           second.cardId == first.cardId;
}

void leftPress(int x, int y) {
    Pile* p = table.pileAt(x, y);
    if (!p) {
        lastLeftPress = {};
        return;
    }
    const LeftPress press = leftPressOn(p, x, y);
    // A double click does what a right click does, and nothing else when it
    // sends the card home; otherwise the second press acts as a press.
    if (isDoubleClick(lastLeftPress, press) && sendToFoundation(x, y)) {
        lastLeftPress = {};
        return;
    }
    lastLeftPress = press;
    if (p->kind == Tableau && p->topCardContains(x, y) && !p->isCardFaceUp(p->size() - 1)) {
        p->setCardFaceUp(true, p->size() - 1);
        recordMove(turnUpMove(table.indexOf(p)));
    }
    if (p->kind == Tableau || p->kind == Waste || p->kind == Foundation) {
        if (table.beginDrag(x, y)) {
            SDL_WM_GrabInput(SDL_GRAB_ON);
            // The release may already be gone: a quick click whose release
            // found the queue full.
            endDragIfReleaseLost();
        }
    }
    if (p->kind == Stock) clickStock();
}

enum class DragEnd { Drop, Discard };

// Every end of a drag comes here: the release and a release the queue lost
// drop the cards where their image stands; a new deal discards them.
void endDrag(DragEnd how) {
    if (how == DragEnd::Drop) {
        Pile* source = table.selected;
        const int count = table.dragCards.size();
        Pile* landed = table.drop();
        // Cards put back where they were lifted from are no move.
        if (landed != source)
            recordMove(transferMove(table.indexOf(source), table.indexOf(landed), count));
    } else {
        table.cancelDrag();
    }
    SDL_WM_GrabInput(SDL_GRAB_OFF);
}

// What a button's release does, whether its event came or the queue lost it:
// a drag ends with its drop, then the spent stock is marked, a move that left
// the rest of the game certain finishes it, and a won game plays its cascade
// and is dealt again.
void buttonReleased() {
    if (dragging) endDrag(DragEnd::Drop);
    Pile* stock = table.pile(StockPile);
    if (stock->empty() && table.pile(WastePile)->empty()) {
        stock->setEmptyStyle(EmptyStyleExhausted);
        table.draw();
    }
    if (movedSinceAsked()) finishIfDecided();
    celebrateIfWon();
}

// SDL keeps the pointer up to date even when its queue had no room for the
// events that told of the change, so it is the truth where the two disagree.
void moveDragToPointer() {
    int pixelX, pixelY;
    pointerState(&pixelX, &pixelY);
    const TablePoint p = tableView.pointerPoint(pixelX, pixelY);
    table.moveDrag(p.x, p.y);
}

} // namespace

// A drag that waited for a release the full queue dropped would hold its
// cards for good (EventQueue.h).
bool endDragIfReleaseLost() {
    if (!dragging || !leftReleaseLost()) return false;
    // The motion that led to the release may have been lost with it; the
    // pointer is where the button was let go, or past it.
    moveDragToPointer();
    buttonReleased();
    return true;
}

bool showDragStepIfDue() {
    if (table.dragShown()) return true;
    if (!presenter.dragStepDue()) return false;
    table.showDrag();
    return true;
}

void onMouseButtonDown(const SDL_Event* event) {
    // A button is never pressed twice without its release between, so a left
    // press during a drag means that the release that should have ended it
    // was lost; so does any press that finds the left button up with no
    // release queued. The image stands where that release left it (motion
    // after it does not move the drag), while the pointer has since gone on to
    // this press.
    if (dragging && (event->button.button == SDL_BUTTON_LEFT || leftReleaseLost()))
        buttonReleased();
    // While cards are lifted only a release may touch the table: a second
    // pick-up would mix the clicked card into the lifted ones.
    if (dragging) return;
    int x = event->button.x;
    int y = event->button.y;
    if (event->button.button == SDL_BUTTON_LEFT) leftPress(x, y);
    if (event->button.button == SDL_BUTTON_RIGHT) sendToFoundation(x, y);
}

void onMouseMotion(const SDL_Event* event) {
    if (event->motion.state != LeftButtonMask || !dragging) return;
    table.moveDrag(event->motion.x, event->motion.y);
    watchForOverflow();
    // More motion waits in the queue and will overtake this step.
    if (eventQueued(SDL_MOUSEMOTIONMASK)) return;
    // The burst that ends here may have lost the pointer's last moves, and
    // the release with them.
    if (overflowedSinceLastAsked()) {
        if (endDragIfReleaseLost()) return;
        moveDragToPointer();
    }
    showDragStepIfDue();
}

void onMouseButtonUp(const SDL_Event*) { buttonReleased(); }

void releaseDragNow() {
    if (dragging) buttonReleased();
}

void startNewDeal() {
    // The lifted cards belong to the old deal; dropping them into the new one
    // would make a deck of more than 52 cards.
    if (dragging) endDrag(DragEnd::Discard);
    dealNewGame();
    table.draw();
}
