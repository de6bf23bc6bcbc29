#include <SDL.h>

#include <algorithm>

#include "DeckSheet.h"
#include "ImageMove.h"
#include "Presenter.h"
#include "SheetLayout.h"
#include "Table.h"
#include "model/DragRules.h"

namespace {

Uint32 keyColour(SDL_Surface* surface) {
    return SDL_MapRGB(surface->format, SheetColourKey.r, SheetColourKey.g, SheetColourKey.b);
}

} // namespace

bool Table::beginDrag(int pointX, int pointY) { return pickUp(nullptr, pointX, pointY); }

bool Table::pickUp(const CardStack* stack, int pointX, int pointY) {
    const LiftedRun run = liftCards(*this, stack, pointX, pointY);
    if (run.count == 0) return false;

    // The saved copy must show the table without the lifted cards: drag steps
    // and the glide repair the screen from it. Without one (there was no
    // memory for it) nothing is repaired until the table is drawn again.
    drawWithoutFlip();
    if (savedScreen) SDL_BlitSurface(screen, nullptr, savedScreen, nullptr);

    dragRect = {run.x, run.y, run.w, run.h};
    // The image's cards lie where the screen would show them.
    const TableView picture = tableView.from(run.x, run.y);
    const SDL_Rect area = tableView.screenRect(run.x, run.y, run.w, run.h);
    int width = area.w, height = area.h;
    if (tableView.scaled()) {
        // A card's picture, rounded, may reach a pixel past its points.
        for (int i = 0; i < run.picture.size(); ++i) {
            width = std::max(width,
                             picture.screenX(run.picture[i].x) + tableView.pictureSize(CardWidth));
            height = std::max(height, picture.screenY(run.picture[i].y) +
                                          tableView.pictureSize(CardHeight));
        }
    }
    dragImage = SDL_CreateRGBSurface(0, width, height, 32, 0, 0, 0, 0);
    if (dragImage) {
        Uint32 green = keyColour(dragImage);
        SDL_FillRect(dragImage, nullptr, green);
        SDL_SetColorKey(dragImage, SDL_SRCCOLORKEY, green);
        drawCards(run.picture, picture, dragImage);
    }
    // Put the lifted cards back into the screen picture where they lay, so the
    // pick-up itself shows no change; only savedScreen lacks them.
    drawCards(dragCards, tableView, screen);

    lastMouse = {pointX, pointY};
    shownRect = dragRect;
    presenter.presentFrame(screen);
    return true;
}

void Table::dragTo(int pointX, int pointY) {
    moveDrag(pointX, pointY);
    showDrag();
}

void Table::moveDrag(int pointX, int pointY) {
    dragRect.x += pointX - lastMouse.x;
    dragRect.y += pointY - lastMouse.y;
    lastMouse = {pointX, pointY};
}

void Table::showDrag() {
    // Nothing else on the screen has changed since the last present, so the
    // two areas the image left and now covers are all there is to show.
    ImageMove move = drawMovedImage(screen, savedScreen, dragImage, tableView, shownRect.x,
                                    shownRect.y, dragRect.x, dragRect.y, dragRect.w, dragRect.h);
    presenter.presentDragStep(screen, move.changed, 2);
    shownRect = dragRect;
}

Pile* Table::drop() { return dropOn(nullptr); }

Pile* Table::dropOn(Pile* target) {
    // The glide starts from where the image stands now; put it there first if
    // the last drag step was not shown yet.
    if (dragImage && !dragShown()) showDrag();
    // Input keeps flowing into the queue while the piles are weighed.
    const Landing landing = landLiftedCards(*this, target, dragRect.x, dragRect.y, CardWidth,
                                            CardHeight, SDL_PumpEvents);

    SDL_Surface* image = dragImage;
    dragImage = nullptr;
    if (landing.anchorX == dragRect.x && landing.anchorY == dragRect.y) {
        SDL_FreeSurface(image);
        return landing.pile;
    }
    animateMove(dragRect, {landing.anchorX, landing.anchorY}, savedScreen, image);
    return landing.pile;
}

void Table::cancelDrag() {
    dragCards.clear();
    if (dragImage) SDL_FreeSurface(dragImage);
    dragImage = nullptr;
}
