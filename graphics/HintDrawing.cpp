#include <SDL.h>

#include "Presenter.h"
#include "Table.h"
#include "TableView.h"
#include "model/KlondikePiles.h"
#include "model/LegalMoves.h"
#include "model/Move.h"

namespace {

// Drawn over the cards, never into the saved screen: the next repaint of the
// table takes the hint away.
constexpr Uint8 HintRed = 255, HintGreen = 215, HintBlue = 0;
constexpr Uint8 NoHintRed = 220, NoHintGreen = 30, NoHintBlue = 30;
// Table points; the frame lies just inside the rectangle it marks.
constexpr int HintFrameWidth = 3;
constexpr int NoHintFrameWidth = 6;

void frame(SDL_Surface* screen, const TableRect& r, int width, Uint32 colour) {
    const TableRect sides[] = {
        {r.x, r.y, r.w, width},
        {r.x, r.y + r.h - width, r.w, width},
        {r.x, r.y, width, r.h},
        {r.x + r.w - width, r.y, width, r.h},
    };
    for (const TableRect& side : sides) {
        SDL_Rect area = tableView.screenRect(side.x, side.y, side.w, side.h);
        SDL_FillRect(screen, &area, colour);
    }
}

// The top card of a pile, or its empty slot.
TableRect topCardRect(const Pile& p) {
    if (p.empty()) return {p.x, p.y, CardWidth, CardHeight};
    const Card& top = p.cards()[p.size() - 1];
    return {top.x, top.y, CardWidth, CardHeight};
}

} // namespace

void Table::showHint(const Move& move) {
    const Uint32 colour = SDL_MapRGB(screen->format, HintRed, HintGreen, HintBlue);
    if (movesCards(move)) {
        const CardStack cards = carriedCards(*this, move);
        frame(screen, {cards[0].x, cards[0].y, runWidth(cards), runHeight(cards)}, HintFrameWidth,
              colour);
        frame(screen, topCardRect(piles[static_cast<size_t>(move.to)]), HintFrameWidth, colour);
    } else {
        // A deal or the waste turned back is a click on the stock; a card to
        // turn up is a click on it.
        const int pile = move.kind == MoveKind::TurnUp ? move.from : StockPile;
        frame(screen, topCardRect(piles[static_cast<size_t>(pile)]), HintFrameWidth, colour);
    }
    presenter.presentFrame(screen);
}

void Table::showNoHint() {
    const Uint32 colour = SDL_MapRGB(screen->format, NoHintRed, NoHintGreen, NoHintBlue);
    frame(screen, {0, 0, TableWidth, TableHeight}, NoHintFrameWidth, colour);
    presenter.presentFrame(screen);
}
