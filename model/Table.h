#pragma once

#include <cstddef>
#include <vector>

#include "CardStack.h"
#include "Pile.h"

struct SDL_Surface;

struct TableRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct TablePoint {
    int x = 0;
    int y = 0;
};

// The one game table: owns every pile by value, in creation order (the order is
// the pile number), plus the surfaces and coordinates of a card drag.
//
// Registry and queries live in model/; painting, drag and drop and the move
// animation live in graphics/ because they touch SDL surfaces.
class Table {
  public:
    std::vector<Pile> piles;
    CardStack dragCards;
    Pile* selected = nullptr;
    SDL_Surface* screen = nullptr;
    SDL_Surface* savedScreen = nullptr;
    SDL_Surface* dragImage = nullptr;
    TableRect dragRect;
    TablePoint lastMouse;
    // Where the drag image was last put on the screen. A drag step may move the
    // image without showing it (when more pointer motion is already waiting);
    // the next step that shows it repairs this area, not the one it skipped.
    TableRect shownRect;

    Table();
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Registry and queries.
    void addPile(PileKind kind, int flags, int dropRules, int grabMode, int emptyStyle, int x,
                 int y, int dx, int dy);
    Pile* pile(int index) { return &piles[static_cast<size_t>(index)]; }
    int pileCount() const { return static_cast<int>(piles.size()); }
    int indexOf(const Pile* p) const { return p ? static_cast<int>(p - piles.data()) : -1; }
    void clearPiles();
    void layoutAll();
    Pile* pileAt(int x, int y);
    Pile* findAcceptingPile(PileKind kind, const CardStack& stack);
    Pile* findAcceptingPile(PileKind kind, Card card);

    // Surfaces.
    void setScreen(SDL_Surface* display);

    // Painting.
    void draw();
    void drawWithoutFlip();

    // Drag and drop.
    bool beginDrag(int x, int y);
    bool pickUp(const CardStack* stack, int x, int y);
    void dragTo(int x, int y);
    // dragTo in two halves: moving the image with the pointer, and bringing the
    // screen up to date with where it now stands.
    void moveDrag(int x, int y);
    void showDrag();
    bool dragShown() const { return shownRect.x == dragRect.x && shownRect.y == dragRect.y; }
    void drop();
    void dropOn(Pile* target);
    Pile* findDropTarget(int x, int y, int w, int h, const CardStack& stack);
    // Ends a pick-up without a drop: the lifted cards are discarded and the
    // drag image released. Used when a new deal replaces the table mid-drag.
    void cancelDrag();

    // Move animation.
    void animateMove(int* x, int* y, const int* targetX, const int* targetY, int w, int h,
                     SDL_Surface* from, SDL_Surface* image);
};
