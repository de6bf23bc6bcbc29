#include <SDL.h>

#include "Game.h"
#include "graphics/EventQueue.h"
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
    } else if (!stock->empty()) {
        CardStack hand = stock->takeTop(1);
        hand.setAllFaceUp(true);
        table.pickUp(&hand, -1, -1);
        table.dropOn(waste);
    }
}

void leftPress(int x, int y) {
    Pile* p = table.pileAt(x, y);
    if (!p) return;
    if (p->kind == Tableau && p->topCardContains(x, y)) p->setCardFaceUp(true, p->size() - 1);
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

void sendToFoundation(int x, int y) {
    Pile* p = table.pileAt(x, y);
    if (!p) return;
    Card top = p->copyCard(p->size() - 1);
    if (p->kind != Tableau && p->kind != Waste) return;
    if (!top.isFaceUp()) return;
    if (!p->topCardContains(x, y)) return;
    Pile* foundation = table.findAcceptingPile(Foundation, top);
    if (!foundation) return;
    CardStack hand = p->takeTop(1);
    table.pickUp(&hand, -1, -1);
    table.dropOn(foundation);
}

bool allFoundationsFull() {
    for (int i = 0; i < FoundationCount; ++i)
        if (table.pile(FirstFoundationPile + i)->size() != CardsPerSuit) return false;
    return true;
}

// Does what the lost release would have done, with the image where it stands.
void endDrag() {
    SDL_Event release{};
    release.type = SDL_MOUSEBUTTONUP;
    release.button.button = SDL_BUTTON_LEFT;
    release.button.state = SDL_RELEASED;
    release.button.x = static_cast<Uint16>(table.lastMouse.x);
    release.button.y = static_cast<Uint16>(table.lastMouse.y);
    onMouseButtonUp(&release);
}

// The pointer itself is up to date even when the queue could not hold its
// events: the image goes where the pointer is, and a release that was lost
// with the motion ends the drag there.
void catchUpWithPointer() {
    int x, y;
    pointerState(&x, &y);
    table.moveDrag(x, y);
    endDragIfReleaseLost();
}

} // namespace

// A drag that waited for a release the full queue dropped would hold its
// cards for good (EventQueue.h).
bool endDragIfReleaseLost() {
    if (!dragging || !leftReleaseLost()) return false;
    // The motion that led to the release may have been lost with it; the
    // pointer is where the button was let go, or past it.
    int x, y;
    pointerState(&x, &y);
    table.moveDrag(x, y);
    endDrag();
    return true;
}

void onMouseButtonDown(const SDL_Event* event) {
    // A button is never pressed twice without its release between, so a left
    // press during a drag means that the release that should have ended it
    // was lost; so does any press that finds the left button up with no
    // release queued. The image stands where that release left it (motion
    // after it does not move the drag), while the pointer has since gone on to
    // this press.
    if (dragging && (event->button.button == SDL_BUTTON_LEFT || leftReleaseLost())) endDrag();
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
    DragStep step = presenter.dragStepAfterMove();
    if (step == DragStep::CatchUp) {
        catchUpWithPointer();
        if (!dragging) return;
        step = presenter.dragStepDue() ? DragStep::Show : DragStep::Coalesce;
    }
    if (step == DragStep::Show) table.showDrag();
}

void onMouseButtonUp(const SDL_Event*) {
    if (dragging) {
        table.drop();
        SDL_WM_GrabInput(SDL_GRAB_OFF);
    }
    Pile* stock = table.pile(StockPile);
    if (stock->empty() && table.pile(WastePile)->empty()) {
        stock->setEmptyStyle(EmptyStyleExhausted);
        table.draw();
    }
    if (allFoundationsFull()) {
        playVictoryCascade();
        // The program ends at that request; a deal would only delay it.
        if (eventQueued(SDL_QUITMASK)) return;
        dealNewGame();
        table.draw();
    }
}
