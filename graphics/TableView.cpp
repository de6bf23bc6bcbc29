/*
 * Maps table points to screen pixels and back in whole-number arithmetic. The ratio num / den and
 * the margins are chosen in fitting, and every later mapping uses that ratio. Drawing rounds up in
 * ceilRatio and pointer lookup rounds down in floorRatio, so changing either alone would break
 * their agreement.
 */
#include "TableView.h"

#include <algorithm>

#include "model/CardTable.h"

TableView tableView;

namespace {

// Integer division rounding down and up, for either sign.
long long floorDivide(long long a, long long b) { return a / b - (a % b != 0 && a < 0); }
// Integer division truncates towards zero, so rounding up is done as the negated floor of the
// negation: 7 / 2 gives -floor(-3.5) = 4.
long long ceilDivide(long long a, long long b) { return -floorDivide(-a, b); }

} // namespace

TableView TableView::fitting(int screenWidth, int screenHeight) {
    TableView view;
    if (screenWidth < 1 || screenHeight < 1) return view;
    // min(W / 800, H / 600), compared without rounding.
    if (static_cast<long long>(screenHeight) * TableWidth <=
        static_cast<long long>(screenWidth) * TableHeight) {
        view.num = screenHeight;
        view.den = TableHeight;
    } else {
        view.num = screenWidth;
        view.den = TableWidth;
    }
    view.width = screenWidth;
    view.height = screenHeight;
    if (view.num == view.den) view.num = view.den = 1;
    // At 1920x1080 the ratio is 1080 / 600, the table is 1440 pixels wide and left becomes 240.
    view.left = (screenWidth - view.ceilRatio(TableWidth)) / 2;
    view.top = (screenHeight - view.ceilRatio(TableHeight)) / 2;
    return view;
}

int TableView::ceilRatio(int t) const {
    return static_cast<int>(ceilDivide(static_cast<long long>(t) * num, den));
}

int TableView::floorRatio(int p) const {
    return static_cast<int>(floorDivide(static_cast<long long>(p) * den, num));
}

SDL_Rect TableView::screenRect(int x, int y, int w, int h) const {
    // The size is the difference of two mapped edges, so neighbouring rectangles meet without gap
    // or overlap.
    const int sx = screenX(x), sy = screenY(y);
    return {static_cast<Sint16>(sx), static_cast<Sint16>(sy),
            static_cast<Uint16>(screenX(x + w) - sx), static_cast<Uint16>(screenY(y + h) - sy)};
}

TablePoint TableView::pointerPoint(int pixelX, int pixelY) const {
    return {std::max(0, tableX(pixelX)), std::max(0, tableY(pixelY))};
}

SDL_Rect TableView::tableArea() const { return screenRect(0, 0, TableWidth, TableHeight); }

int TableView::pictureSize(int length) const {
    return static_cast<int>((static_cast<long long>(length) * num * 2 + den) / (2LL * den));
}

TableView TableView::from(int x, int y) const {
    TableView picture = *this;
    picture.originX = originX + x;
    picture.originY = originY + y;
    picture.left = 0;
    picture.top = 0;
    // Puts the picture's point 0 on pixel 0, while originX keeps the rounding each card has on the
    // screen.
    picture.left = -picture.ceilRatio(picture.originX);
    picture.top = -picture.ceilRatio(picture.originY);
    return picture;
}
