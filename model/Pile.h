#pragma once

#include "CardStack.h"

struct SDL_Surface;

enum PileKind : int { Stock = 0, Tableau = 1, Waste = 2, Foundation = 3 };

// flags
constexpr unsigned PileVisible = 0x1;
constexpr unsigned PileFaceUp = 0x2;
constexpr unsigned PileSquared = 0x4;
constexpr unsigned PileReserved = 0x8;
constexpr unsigned PileDropTarget = 0x10;

// A squared pile shows its depth: every SquaredGroup cards after the first
// shift the stack by (SquaredShiftX, SquaredShiftY).
constexpr int SquaredShiftX = 2;
constexpr int SquaredShiftY = 1;
constexpr int SquaredGroup = 4;

// grabMode; the field holds any int, and a value not listed lifts like GrabRest
constexpr int GrabRest = 0;
constexpr int GrabOne = 2;
constexpr int GrabTop = 3;
constexpr int GrabFaceUpRest = 4;

// emptyStyle: which empty-slot picture of the card sheet lies under a pile.
// The field holds any int; the picture drawn is clamped to these.
constexpr int EmptyStyleNone = 0;
// The stock is spent: stock and waste are both empty.
constexpr int EmptyStyleExhausted = 1;
// Pressing the stock turns the waste over.
constexpr int EmptyStyleRecycle = 2;
// A place where a card may go: an empty column or foundation.
constexpr int EmptyStyleSlot = 3;

// dropRules
constexpr unsigned DropAny = 0x1;
constexpr unsigned DropSingleCard = 0x2;
constexpr unsigned DropAlternateColour = 0x4;
constexpr unsigned DropOddSuitOnly = 0x8;
constexpr unsigned DropEvenSuitOnly = 0x10;
constexpr unsigned DropHigher = 0x20;
constexpr unsigned DropLower = 0x40;
constexpr unsigned DropAtMostOneUp = 0x80;
constexpr unsigned DropAtMostOneDown = 0x100;
constexpr unsigned DropOrEqual = 0x200;
constexpr unsigned DropSameSuit = 0x400;
constexpr unsigned DropAceOnEmpty = 0x800;
constexpr unsigned DropKingOnEmpty = 0x1000;

// Places `cards` as a pile of these flags and fan offsets at (x, y) places
// its cards: fanned by (dx, dy), or squared.
void layOutCards(CardStack& cards, unsigned flags, int x, int y, int dx, int dy);

// The extent of a run of cards as they lie, from its first card's corner to
// its last card's far edges (one card's size for no cards). Cards spread right
// and down on every pile of the game.
int runWidth(const CardStack& cards);
int runHeight(const CardStack& cards);

// One place where cards lie. Whether it is a stock, a column or a foundation
// is decided entirely by the data it is built with.
//
// The fields whose names are also operations of the pile (cards, dx, dy,
// grabMode, flags) are private, read through those operations.
class Pile {
  public:
    PileKind kind;
    int x;
    int y;
    int emptyStyle;
    unsigned dropRules;

    Pile(PileKind kind, unsigned flags, unsigned dropRules, int grabMode, int emptyStyle, int x,
         int y, int dx, int dy);

    int size() const { return cards_.size(); }
    bool empty() const { return cards_.empty(); }
    void setCardFaceUp(bool up, int index) { cards_[index].setFaceUp(up); }
    void append(const CardStack& stack) { cards_.appendAll(stack); }
    CardStack takeTop(int count) { return CardStack(cards_, count); }
    void shuffle() { cards_.shuffle(); }
    void fillNewDeck() { cards_.fillNewDeck(); }
    void reverse() { cards_.reverse(); }
    void setEmptyStyle(int style) { emptyStyle = style; }
    Card copyCard(int index) const { return cards_.copyAt(index); }

    void layout();
    int width() const;
    int height() const;
    bool contains(int px, int py) const;
    bool topCardContains(int px, int py) const;
    // May add DropOrEqual to dropRules (when neither DropHigher nor DropLower is set).
    bool accepts(const CardStack& stack);

    void clear() { cards_.clear(); }
    void resetFaces() { cards_.setAllFaceUp((flags_ & PileFaceUp) != 0); }
    int dx() const { return dx_; }
    int dy() const { return dy_; }
    unsigned flags() const { return flags_; }
    int grabMode() const { return grabMode_; }
    bool isCardFaceUp(int index) const { return cards_[index].isFaceUp(); }
    Card popTop() { return cards_.popTop(); }
    Card removeCardAt(int index) { return cards_.removeAt(index); }
    int cardIndexAt(int px, int py) const { return cards_.indexAt(px, py); }
    CardStack& cards() { return cards_; }
    const CardStack& cards() const { return cards_; }

    // The area, in square points, of the rectangle that lands on this pile when it is a drop
    // target.
    int overlapArea(int rx, int ry, int rw, int rh) const;

    // Painting lives with the graphics code; a null target means the default target.
    void draw(SDL_Surface* target = nullptr) const;

  private:
    CardStack cards_;
    int dx_;
    int dy_;
    int grabMode_;
    unsigned flags_;
};
