#include <SDL.h>

#include "Presenter.h"
#include "RepairRect.h"
#include "model/Table.h"

namespace {

// Pure green is the transparent colour of the drag image, as of the card sheet.
Uint32 keyColour(SDL_Surface* surface) { return SDL_MapRGB(surface->format, 0, 255, 0); }

} // namespace

bool Table::beginDrag(int x, int y) { return pickUp(nullptr, x, y); }

// Takes the cards a press at (x, y) lifts from `selected`, by its grab mode.
// Returns false, with nothing changed, when the press lifts nothing.
static bool liftFromPile(Pile& source, CardStack& into, int x, int y) {
    if (source.empty()) return false;
    int index = source.cardIndexAt(x, y);
    if (index == -1) return false;
    switch (source.grabMode()) {
    case GrabTop:
        if (index != source.size() - 1) return false;
        into.push(source.popTop());
        return true;
    case GrabOne:
        into.push(source.removeCardAt(index));
        return true;
    case GrabFaceUpRest:
        if (!source.isCardFaceUp(index)) return false;
        break;
    default:
        break;
    }
    into.appendAll(source.takeTop(source.size() - index));
    return true;
}

bool Table::pickUp(const CardStack* stack, int x, int y) {
    if (stack) {
        dragCards.appendAll(*stack);
    } else if (!selected || !liftFromPile(*selected, dragCards, x, y)) {
        return false;
    }
    if (selected) selected->layout();

    // The saved copy must show the table without the lifted cards: drag steps
    // and the glide repair the screen from it.
    drawWithoutFlip();
    SDL_BlitSurface(screen, nullptr, savedScreen, nullptr);

    int sourceFlags = selected ? selected->flags() : static_cast<int>(PileVisible);
    int sourceDx = selected ? selected->dx() : 0;
    int sourceDy = selected ? selected->dy() : 0;
    Pile dragPile(static_cast<PileKind>(0), static_cast<unsigned>(sourceFlags), 0, 0, 0, 0, 0,
                  sourceDx, sourceDy);
    dragPile.append(dragCards);

    dragRect.x = dragCards[0].x;
    dragRect.y = dragCards[0].y;
    // Measured from the cards' table positions, before the drag pile is laid out.
    dragRect.w = dragPile.width();
    dragRect.h = dragPile.height();

    dragImage = SDL_CreateRGBSurface(0, dragRect.w, dragRect.h, 32, 0, 0, 0, 0);
    if (dragImage) {
        Uint32 green = keyColour(dragImage);
        SDL_FillRect(dragImage, nullptr, green);
        SDL_SetColorKey(dragImage, SDL_SRCCOLORKEY, green);
    }

    // Put the lifted cards back into the screen picture where they lay, so the
    // pick-up itself shows no change; only savedScreen lacks them.
    dragPile.draw(screen);
    dragPile.layout();
    if (dragImage) dragPile.draw(dragImage);

    lastMouse = {x, y};
    shownRect = dragRect;
    SDL_Flip(screen);
    return true;
}

void Table::dragTo(int x, int y) {
    moveDrag(x, y);
    showDrag();
}

void Table::moveDrag(int x, int y) {
    dragRect.x += x - lastMouse.x;
    dragRect.y += y - lastMouse.y;
    lastMouse = {x, y};
}

void Table::showDrag() {
    RepairRect repair = repairRectAt(shownRect.x, shownRect.y, dragRect.w, dragRect.h);
    SDL_Rect at = {static_cast<Sint16>(dragRect.x), static_cast<Sint16>(dragRect.y),
                   static_cast<Uint16>(dragRect.w), static_cast<Uint16>(dragRect.h)};
    // Nothing else on the screen has changed since the last present, so
    // presenting the repaired area and the image shows the same picture as a
    // full flip, at a fraction of the cost. (SDL clips the blit rectangles in
    // place, so they are taken first.)
    SDL_Rect changed[2] = {repair.source, at};
    SDL_BlitSurface(savedScreen, &repair.source, screen, &repair.destination);
    SDL_BlitSurface(dragImage, nullptr, screen, &at);
    presenter.presentAreas(screen, changed, 2);
    shownRect = dragRect;
}

void Table::drop() { dropOn(nullptr); }

void Table::dropOn(Pile* target) {
    // The glide starts from where the image stands now; put it there first if
    // the last drag step was not shown yet.
    if (dragImage && !dragShown()) showDrag();
    Pile* destination = target;
    if (!destination)
        destination = findDropTarget(dragRect.x, dragRect.y, CardWidth, CardHeight, dragCards);
    if (!destination) destination = selected;

    destination->cards().appendAll(dragCards);
    destination->layout();

    int sourceGrab = selected ? selected->grabMode() : GrabRest;
    int anchorIndex = (sourceGrab == GrabOne || sourceGrab == GrabTop)
                          ? destination->size() - 1
                          : destination->size() - dragCards.size();
    Card& anchor = destination->cards()[anchorIndex];
    dragCards.clear();

    if (anchor.x == dragRect.x && anchor.y == dragRect.y) {
        SDL_FreeSurface(dragImage);
        dragImage = nullptr;
        return;
    }
    animateMove(&dragRect.x, &dragRect.y, &anchor.x, &anchor.y, dragRect.w, dragRect.h, savedScreen,
                dragImage);
}

void Table::cancelDrag() {
    dragCards.clear();
    if (dragImage) SDL_FreeSurface(dragImage);
    dragImage = nullptr;
}

Pile* Table::findDropTarget(int x, int y, int w, int h, const CardStack& stack) {
    int bestArea = 0;
    Pile* best = nullptr;
    for (Pile& p : piles) {
        SDL_PumpEvents();
        if (!p.accepts(stack)) continue;
        int area = p.overlapArea(x, y, w, h);
        if (area > bestArea) {
            bestArea = area;
            best = &p;
        }
    }
    return best;
}
