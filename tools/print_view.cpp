// Prints, as bash assignments, where the game puts its table on a screen of a
// given size (graphics/TableView.h), and writes the card pictures it draws
// there, so that the end-to-end scripts and bench/run can find every card at
// the screen's own resolution and know it by its pixels, as on an 800x600
// screen. Both come from the game's own code.
//
// Usage: print_view WIDTH HEIGHT [CARDS.bmp]
//   prints VIEW_NUM and VIEW_DEN (the scale is their ratio), TABLE_LEFT,
//   TABLE_TOP, CARD_W and CARD_H; with CARDS.bmp, on a screen larger than the
//   table, writes the cards the game reduces for it from the build's larger
//   picture sets (read from gfx/ under the working directory), laid out as
//   the game keeps them: rows of SheetLargeColumns cells.
// Usage: print_view WIDTH HEIGHT --points X Y [X Y ...]
//                                --rects X Y W H [X Y W H ...]
//                                --sizes LENGTH [LENGTH ...]
//   answers for each table point, rectangle or length given, one line each:
//   "SX SY", the pixel from which the point is drawn (and which shows it);
//   "SX SY SW SH PW PH", the pixels from the rectangle's first to the first
//   past it (those that show its W x H points), then the size of a picture of
//   W x H points, as a card's; or the length's picture size. A script asks for
//   all the points it needs in one call rather than repeating the mapping.
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/DeckSheet.h"
#include "graphics/TableView.h"

namespace {

constexpr const char* Usage = "usage: print_view WIDTH HEIGHT [CARDS.bmp]\n"
                              "       print_view WIDTH HEIGHT --points X Y [X Y ...]\n"
                              "       print_view WIDTH HEIGHT --rects X Y W H [X Y W H ...]\n"
                              "       print_view WIDTH HEIGHT --sizes LENGTH [LENGTH ...]\n";

// Far past any screen and any table point a script could mean, and small
// enough that a sum of two points (a rectangle's far edge) scaled to the
// largest screen stays within an int.
constexpr long ScreenLimit = 65535;
constexpr long NumberLimit = 1000000;

// One question a script may ask of the view, with how many numbers each of
// its items takes; the answer is one line per item.
struct PositionQuery {
    const char* option;
    int numbersPerItem;
    bool (*answer)(const TableView& view, const int* numbers);
};

bool answerPoint(const TableView& view, const int* n) {
    std::printf("%d %d\n", view.screenX(n[0]), view.screenY(n[1]));
    return true;
}

bool answerRect(const TableView& view, const int* n) {
    const SDL_Rect r = view.screenRect(n[0], n[1], n[2], n[3]);
    // SDL_Rect holds 16-bit fields; an answer it cannot hold would be wrong,
    // not merely large.
    if (r.x != view.screenX(n[0]) || r.y != view.screenY(n[1]) ||
        r.x + r.w != view.screenX(n[0] + n[2]) || r.y + r.h != view.screenY(n[1] + n[3])) {
        std::fprintf(stderr, "print_view: the rectangle %d %d %d %d lies beyond SDL's rectangles\n",
                     n[0], n[1], n[2], n[3]);
        return false;
    }
    std::printf("%d %d %d %d %d %d\n", r.x, r.y, r.w, r.h, view.pictureSize(n[2]),
                view.pictureSize(n[3]));
    return true;
}

bool answerSize(const TableView& view, const int* n) {
    std::printf("%d\n", view.pictureSize(n[0]));
    return true;
}

const PositionQuery PositionQueries[] = {
    {"--points", 2, answerPoint}, {"--rects", 4, answerRect}, {"--sizes", 1, answerSize}};

const PositionQuery* positionQuery(const char* option) {
    for (const PositionQuery& query : PositionQueries)
        if (std::strcmp(option, query.option) == 0) return &query;
    return nullptr;
}

// A whole decimal number from LOW to HIGH, and nothing else.
bool readNumber(const char* text, long low, long high, int& number) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < low || value > high) return false;
    number = static_cast<int>(value);
    return true;
}

// print_view WIDTH HEIGHT --QUERY NUMBERS...: every number is read before the
// first answer, so that a mistyped call prints nothing a script could take
// for an answer.
int answerPositions(int argc, char** argv) {
    const PositionQuery& query = *positionQuery(argv[3]);
    const int count = argc - 4;
    std::vector<int> numbers(count);
    int width = 0, height = 0;
    bool valid = readNumber(argv[1], 1, ScreenLimit, width) &&
                 readNumber(argv[2], 1, ScreenLimit, height) && count > 0 &&
                 count % query.numbersPerItem == 0;
    for (int i = 0; valid && i < count; ++i)
        valid = readNumber(argv[4 + i], -NumberLimit, NumberLimit, numbers[i]);
    if (!valid) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const TableView view = TableView::fitting(width, height);
    for (int i = 0; i < count; i += query.numbersPerItem)
        if (!query.answer(view, &numbers[i])) return 1;
    // Standard output may be a full disk or a closed pipe: say so, rather
    // than leave a script with fewer lines than it asked for and no reason.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "print_view: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && positionQuery(argv[3]) != nullptr) return answerPositions(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const TableView view = TableView::fitting(std::atoi(argv[1]), std::atoi(argv[2]));
    const SDL_Rect area = view.tableArea();
    std::printf("VIEW_NUM=%d VIEW_DEN=%d TABLE_LEFT=%d TABLE_TOP=%d CARD_W=%d CARD_H=%d\n",
                view.scaleNumerator(), view.scaleDenominator(), area.x, area.y,
                view.pictureSize(CardWidth), view.pictureSize(CardHeight));
    if (argc == 3 || !view.scaled()) return 0;
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "print_view: %s\n", SDL_GetError());
        return 1;
    }
    // The game draws these cards only where their set serves; elsewhere it
    // scales the 800x600 table.
    tableView = view;
    bool written = cardSetServes(view) && loadDeckSheet(nullptr) == 0;
    finishCardPictures();
    // Written without the colour key, as plain pixels.
    SDL_Surface* cards =
        written ? SDL_ConvertSurface(deckSheet, deckSheet->format, SDL_SWSURFACE) : nullptr;
    if (cards) SDL_SetColorKey(cards, 0, 0);
    written = cards && SDL_SaveBMP(cards, argv[3]) == 0;
    if (!written) std::fprintf(stderr, "print_view: %s\n", SDL_GetError());
    if (cards) SDL_FreeSurface(cards);
    unloadDeckSheet();
    SDL_Quit();
    return written ? 0 : 1;
}
