#pragma once

#include "TableView.h"
#include "model/CardTable.h"

struct SDL_Surface;
class Presenter;
struct Move;

struct TableRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The game table on the screen: the model's piles and lifted cards, plus the
// surfaces and coordinates that show a drag, its glide and the whole table.
// What a press lifts and where a drop lands are the model's rules; this class
// only pictures them. Table.cpp maps where each of its parts is defined.
class Table : public CardTable {
  public:
    // Every picture the table makes reaches the screen through it.
    Presenter& presenter;
    SDL_Surface* screen = nullptr;
    SDL_Surface* savedScreen = nullptr;
    SDL_Surface* dragImage = nullptr;
    TableRect dragRect;
    TablePoint lastMouse;
    // Where the drag image was last put on the screen. A drag step may move the
    // image without showing it (when more pointer motion is already waiting);
    // the next step that shows it repairs this area, not the one it skipped.
    TableRect shownRect;

  private:
    // The saved screen's pixels, which the table owns (see setScreen).
    void* savedPixels = nullptr;
    void freeSavedScreen();

  public:
    explicit Table(Presenter& itsPresenter) : presenter(itsPresenter) {}
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Surfaces.
    void setScreen(SDL_Surface* display);

    // Painting.
    void draw();
    void drawWithoutFlip();

    // Drag and drop.
    // The pointer's table point.
    bool beginDrag(int pointX, int pointY);
    bool pickUp(const CardStack* stack, int pointX, int pointY);
    void dragTo(int pointX, int pointY);
    // dragTo in two halves: moving the image with the pointer, and bringing the
    // screen up to date with where it now stands (a drag step, as the
    // presenter counts them).
    void moveDrag(int pointX, int pointY);
    void showDrag();
    bool dragShown() const { return shownRect.x == dragRect.x && shownRect.y == dragRect.y; }
    // Both return the pile the cards landed on.
    Pile* drop();
    // Shows the image where the pointer left it, lets the model land the
    // lifted cards (on `target`, or where the image lies), and glides the
    // image to where they landed.
    Pile* dropOn(Pile* target);
    // Ends a pick-up without a drop: the lifted cards are discarded and the
    // drag image released. Used when a new deal replaces the table mid-drag.
    void cancelDrag();

    // Glides `image`, of the size of `rect`, from `rect`'s corner to
    // `target`, repairing the screen from `from`, and leaves `rect` where the
    // last frame put it; then repaints the table. Takes ownership of `image`
    // and releases it.
    void animateMove(TableRect& rect, TablePoint target, SDL_Surface* from, SDL_Surface* image);

    // A hint, over the table as it stands (HintDrawing.cpp): the cards a move
    // carries and the pile that takes them, or the card or stock to click;
    // or the sign that no move helps. Presented at once; the next repaint of
    // the table takes it away.
    void showHint(const Move& move);
    void showNoHint();
};
