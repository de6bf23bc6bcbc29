#pragma once

#include <SDL.h>

// Where the table's 800x600 points lie on the screen. On a screen larger than
// the table the game draws it at the screen's own resolution, scaled by
// s = min(W / 800, H / 600) and centred, with black bars where the shapes
// differ; piles, hit tests, overlaps, the glide's path and the cascade's
// physics stay in table points, and only pictures and the pointer are mapped.
// The scale is the exact ratio of two whole numbers (H / 600 or W / 800), so
// that both ways of the mapping are exact integer arithmetic:
//   - table point t is drawn from screen pixel  left + ceil(t * s);
//   - screen pixel p shows table point          floor((p - left) / s).
// Each undoes the other: the first pixel of a point shows that point, and the
// pixel before it the point before. A pointer is therefore on a card exactly
// where the card's picture starts. At 800x600 (and wherever the screen's size
// cannot be learned) the view is the identity, pixel for pixel.
class TableView {
  public:
    // The identity: an 800x600 display.
    TableView() = default;
    // The view that fits the table to a screen of w x h pixels; the identity
    // when the screen is no larger than the table in either direction.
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
