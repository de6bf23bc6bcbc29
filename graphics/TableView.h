#pragma once

#include <SDL.h>

// A point of the table's own 800x600 coordinates, which the rules, the model,
// the glide's path and the cascade's physics use on any screen.
struct TablePoint {
    int x = 0;
    int y = 0;
};

// Where the table's 800x600 points lie on the screen or in the window. The
// game draws the table at the screen's own resolution, scaled by
// s = min(W / 800, H / 600) and centred, with bars of felt where the shapes
// differ; piles, hit tests, overlaps, the glide's path and the cascade's
// physics stay in table points, and only pictures and the pointer are mapped.
// The scale is the exact ratio of two whole numbers (H / 600 or W / 800), so
// that both ways of the mapping are exact integer arithmetic:
//   - table point t is drawn from screen pixel  left + ceil(t * s);
//   - screen pixel p shows table point          floor((p - left) / s).
// Each undoes the other: the first pixel of a point shows that point, and the
// pixel before it the point before. A pointer is therefore on a card exactly
// where the card's picture starts. In a window smaller than the table (s < 1)
// several points share a pixel, which shows the last of them, and the first
// pixel of a point shows it or the next. At 800x600 (and wherever the
// screen's size cannot be learned) the view is the identity, pixel for pixel.
class TableView {
  public:
    // The identity: an 800x600 display.
    TableView() = default;
    // The view that fits the table to a screen or window of w x h pixels, at
    // least one each way; the identity at exactly 800x600.
    static TableView fitting(int screenWidth, int screenHeight);

    bool scaled() const { return num != den; }
    // The scale, s = scaleNumerator / scaleDenominator.
    int scaleNumerator() const { return num; }
    int scaleDenominator() const { return den; }
    int screenWidth() const { return width; }
    int screenHeight() const { return height; }

    // Table points to screen pixels, and back.
    int screenX(int tableX) const { return left + ceilRatio(tableX + originX); }
    int screenY(int tableY) const { return top + ceilRatio(tableY + originY); }
    int tableX(int screenX) const { return floorRatio(screenX - left) - originX; }
    int tableY(int screenY) const { return floorRatio(screenY - top) - originY; }
    // The point the pointer at screen pixel (x, y) acts on: the point the
    // pixel shows, or, for a pixel of the bar left of or above the table, the
    // table's first point on that axis, which no pile covers (SDL's event
    // fields are unsigned, so no negative point would reach a handler). Every
    // path that reads the pointer maps it here: its events, and SDL's own
    // state when the queue lost them.
    TablePoint pointerPoint(int pixelX, int pixelY) const;
    // The screen pixels from the first of (x, y) to the first past (x + w,
    // y + h), which is all that the table's w x h points there show.
    SDL_Rect screenRect(int x, int y, int w, int h) const;
    // The whole table on the screen; the bars lie outside it.
    SDL_Rect tableArea() const;
    // A length of the table drawn as one picture (a card's width), rounded to
    // the nearest pixel. Where a card lies decides on which pixel it starts;
    // its picture has this size wherever it lies.
    int pictureSize(int length) const;

    // The same scale for a picture of its own whose corner shows table point
    // (x, y): the drag image, whose cards lie where they would on the screen.
    TableView from(int x, int y) const;

  private:
    int ceilRatio(int t) const;
    int floorRatio(int p) const;

    int width = 800;
    int height = 600;
    int left = 0;
    int top = 0;
    int originX = 0;
    int originY = 0;
    // s = num / den.
    int num = 1;
    int den = 1;
};

// The view of the game's display, set once its video mode is.
extern TableView tableView;
