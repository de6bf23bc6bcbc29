#include <SDL.h>

#include "DeckSheet.h"
#include "Presenter.h"
#include "Table.h"
#include "TableBackground.h"

void Pile::draw(SDL_Surface* target) const {
    if (!(flags_ & PileVisible)) return;
    // The slot picture goes down first so that cards always cover it.
    drawEmptySlot(tableView.screenX(x), tableView.screenY(y), emptyStyle, target);
    drawCards(cards_, tableView, target);
}

void Table::drawWithoutFlip() {
    SDL_FillRect(screen, nullptr, TableBackgroundPixel);
    for (const Pile& p : piles)
        p.draw();
}

void Table::draw() {
    SDL_FillRect(screen, nullptr, TableBackgroundPixel);
    for (const Pile& p : piles) {
        // A full repaint can take a while on a slow display; keep input flowing into the queue.
        SDL_PumpEvents();
        p.draw();
    }
    presenter.presentFrame(screen);
}
