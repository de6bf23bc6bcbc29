// make_deck_sheet <deck.svg[z]> <out.bmp> [scale]
// make_deck_sheet --icon <icon.svg> <size> <out.bmp>
//
// Renders the card sheet the game reads: one row of 73x97 cells holding the 52 card faces, an
// unused cell, the card back and three empty-slot pictures. With a scale above 1, the same cells
// at that many times the size, with their coverage, in the game's cell file
// (graphics/SheetLayout.h), for the game to reduce to the card size of a larger screen. Faces and
// back come from an AisleRiot-style SVG deck (element ids such as "club_1", "heart_queen", "back");
// the empty slots are drawn here. Pure green is the game's transparent colour, so it may appear
// only where a picture has no paint at all. With --icon, the window's icon, rendered from the
// game's drawing with its coverage.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/SheetKeying.h"
#include "graphics/SheetLayout.h"

namespace {

constexpr int SuitCount = 4;
constexpr int RanksPerSuit = 13;

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb ColourKey{SheetColourKey.r, SheetColourKey.g, SheetColourKey.b};

// Suits 0 and 2 share a colour, as do 1 and 3.
const char* const SuitNames[SuitCount] = {"club", "diamond", "spade", "heart"};
const char* const RankNames[RanksPerSuit] = {"1", "2", "3",  "4",    "5",     "6",   "7",
                                             "8", "9", "10", "jack", "queen", "king"};
const char* const BackElement = "back";

// The deck's card outline is stroked 2 units wide on its logical rectangle; growing that
// rectangle by half the stroke maps the whole visible card, and nothing of its neighbours, onto
// a cell.
constexpr double OutlineHalfStroke = 1.0;

// Empty-slot pictures: white ink at partial strength, so the slots read as faint marks on the
// table rather than as cards.
constexpr double SlotCornerRadius = 7.0;
constexpr double SlotOutlineWidth = 2.0;
constexpr double SlotOutlineAlpha = 0.55;
constexpr double SlotFillAlpha = 0.08;
constexpr double SlotMarkWidth = 3.0;
constexpr double SlotMarkAlpha = 0.6;
constexpr double SlotMarkRadius = 15.0;
// The turn-over arrow: a clockwise circle open at the top, its head on the left end of the gap.
constexpr double SlotArrowGapStart = 0.35; // radians left of twelve o'clock
constexpr double SlotArrowGapEnd = 0.5;    // radians right of twelve o'clock
constexpr double SlotArrowHeadSize = 7.0;
constexpr double Pi = 3.14159265358979323846;

// The 800x600 sheet is kept keyed (SheetKeying.h); a larger picture set keeps
// each pixel's coverage, straight, for the game to reduce and key at the size
// the screen needs.
struct Pixel {
    uint8_t r, g, b, a;
};
using Sheet = std::vector<Pixel>;

Pixel unpremultiplied(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) return {0, 0, 0, 0};
    auto straight = [alpha](uint32_t premultiplied) {
        return static_cast<uint8_t>(
            std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha));
    };
    return {straight((argb >> 16) & 0xff), straight((argb >> 8) & 0xff), straight(argb & 0xff),
            static_cast<uint8_t>(alpha)};
}

struct Layout {
    int scale;
    int cellWidth() const { return CardWidth * scale; }
    int cellHeight() const { return CardHeight * scale; }
    int width() const { return SheetCells * cellWidth(); }
    int height() const { return cellHeight(); }
    // The index in the sheet of pixel (x, y) of cell `cell`.
    size_t at(int cell, int x, int y) const {
        return static_cast<size_t>(y) * width() + cell * cellWidth() + x;
    }
};

// Copies a rendered cell into the sheet: keyed for the 800x600 sheet, with its
// coverage for a larger set.
void putCellIntoSheet(cairo_surface_t* cell, int cellIndex, const Layout& layout, Sheet& sheet) {
    cairo_surface_flush(cell);
    const unsigned char* data = cairo_image_surface_get_data(cell);
    const int stride = cairo_image_surface_get_stride(cell);
    const SheetRim rim = sheetRimOf(cellIndex);
    for (int y = 0; y < layout.cellHeight(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < layout.cellWidth(); ++x) {
            Pixel& out = sheet[layout.at(cellIndex, x, y)];
            const uint32_t argb = row[x];
            if (layout.scale > 1) {
                out = unpremultiplied(argb);
                continue;
            }
            const SheetRgb keyed = keyedSheetPixel((argb >> 16) & 0xff, (argb >> 8) & 0xff,
                                                   argb & 0xff, argb >> 24, rim);
            out = {keyed.r, keyed.g, keyed.b, 255};
        }
    }
}

// Runs a drawing step on a fresh transparent cell-sized surface, then puts it into the sheet:
// keyed in the 800x600 sheet, with its coverage in a larger set.
// Every cell is drawn in the units of a 73 x 97 cell, scaled to the layout's.
template <typename Draw>
bool renderCell(int cellIndex, const Layout& layout, Sheet& sheet, Draw draw) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.cellWidth(), layout.cellHeight());
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, layout.scale, layout.scale);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && draw(cr);
    ok = ok && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    if (ok) putCellIntoSheet(surface, cellIndex, layout, sheet);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

struct Deck {
    RsvgHandle* handle;
    RsvgRectangle document; // the whole drawing, in its own pixels
};

// Draws a card of the deck onto `cr`, filling the cell of 73 x 97 units.
bool drawDeckElement(const Deck& deck, const std::string& element, cairo_t* cr) {
    const std::string id = "#" + element;
    GError* error = nullptr;
    RsvgRectangle logical;
    bool ok = rsvg_handle_get_geometry_for_layer(deck.handle, id.c_str(), &deck.document, nullptr,
                                                 &logical, &error);
    if (ok) {
        const double x = logical.x - OutlineHalfStroke;
        const double y = logical.y - OutlineHalfStroke;
        const double w = logical.width + 2 * OutlineHalfStroke;
        const double h = logical.height + 2 * OutlineHalfStroke;
        cairo_scale(cr, CardWidth / w, CardHeight / h);
        cairo_translate(cr, -x, -y);
        ok = rsvg_handle_render_layer(deck.handle, cr, id.c_str(), &deck.document, &error);
    }
    if (!ok) {
        std::fprintf(stderr, "make_deck_sheet: cannot render element \"%s\": %s\n", element.c_str(),
                     error ? error->message : "unknown error");
        g_clear_error(&error);
    }
    return ok;
}

bool renderDeckElement(const Deck& deck, const std::string& element, int cellIndex,
                       const Layout& layout, Sheet& sheet) {
    return renderCell(cellIndex, layout, sheet,
                      [&](cairo_t* cr) { return drawDeckElement(deck, element, cr); });
}

// One card rendered straight at width x height pixels, with its coverage, as
// a PNG: what a card of the sheet would be if the game rendered the vector
// deck at that size itself. The tests measure the game's cards against it.
bool renderOneCard(const Deck& deck, const std::string& element, int width, int height,
                   const char* path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, static_cast<double>(width) / CardWidth,
                static_cast<double>(height) / CardHeight);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && drawDeckElement(deck, element, cr);
    ok = ok && cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

void roundedCellOutline(cairo_t* cr) {
    const double inset = SlotOutlineWidth / 2;
    const double left = inset, top = inset;
    const double right = CardWidth - inset, bottom = CardHeight - inset;
    const double r = SlotCornerRadius;
    cairo_new_sub_path(cr);
    cairo_arc(cr, right - r, top + r, r, -Pi / 2, 0);
    cairo_arc(cr, right - r, bottom - r, r, 0, Pi / 2);
    cairo_arc(cr, left + r, bottom - r, r, Pi / 2, Pi);
    cairo_arc(cr, left + r, top + r, r, Pi, 3 * Pi / 2);
    cairo_close_path(cr);
}

// Style 1: the stock is spent. Style 2: pressing the stock turns the waste over. Style 3: a
// place where a card may go.
bool drawEmptySlot(cairo_t* cr, int style) {
    roundedCellOutline(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, SlotFillAlpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, SlotOutlineWidth);
    cairo_set_source_rgba(cr, 1, 1, 1, SlotOutlineAlpha);
    cairo_stroke(cr);

    const double cx = CardWidth / 2.0, cy = CardHeight / 2.0;
    cairo_set_line_width(cr, SlotMarkWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, SlotMarkAlpha);
    if (style == 1) {
        cairo_arc(cr, cx, cy, SlotMarkRadius, 0, 2 * Pi);
        const double d = SlotMarkRadius * std::sqrt(0.5);
        cairo_move_to(cr, cx - d, cy + d);
        cairo_line_to(cr, cx + d, cy - d);
        cairo_stroke(cr);
    } else if (style == 2) {
        const double start = -Pi / 2 + SlotArrowGapEnd;
        const double end = 3 * Pi / 2 - SlotArrowGapStart;
        cairo_arc(cr, cx, cy, SlotMarkRadius, start, end);
        cairo_stroke(cr);
        const double tipX = cx + SlotMarkRadius * std::cos(end);
        const double tipY = cy + SlotMarkRadius * std::sin(end);
        const double head = SlotArrowHeadSize;
        cairo_move_to(cr, tipX + head, tipY);
        cairo_line_to(cr, tipX - head * 0.4, tipY - head);
        cairo_line_to(cr, tipX - head * 0.4, tipY + head);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    return true;
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

bool writeFile(const char* path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// The 800x600 sheet: a 24-bit, bottom-up Windows BMP with a BITMAPINFOHEADER.
// A Windows BMP of `width` x `height` pixels, 24-bit, or 32-bit with each
// pixel's coverage in its fourth byte (which SDL's loader reads as alpha).
bool writeBmp(const char* path, const Sheet& pixels, int width, int height, bool withAlpha) {
    constexpr uint32_t FileHeaderSize = 14, InfoHeaderSize = 40;
    const uint32_t bytesPerPixel = withAlpha ? 4 : 3;
    const uint32_t rowSize = (width * bytesPerPixel + 3) & ~3u;
    const uint32_t pixelBytes = rowSize * height;
    constexpr uint32_t PixelsPerMetre = 2835; // 72 dpi

    std::vector<uint8_t> out;
    out.reserve(FileHeaderSize + InfoHeaderSize + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, FileHeaderSize + InfoHeaderSize + pixelBytes);
    put32(out, 0);
    put32(out, FileHeaderSize + InfoHeaderSize);
    put32(out, InfoHeaderSize);
    put32(out, width);
    put32(out, height);
    put16(out, 1); // planes
    put16(out, bytesPerPixel * 8);
    put32(out, 0); // no compression
    put32(out, pixelBytes);
    put32(out, PixelsPerMetre);
    put32(out, PixelsPerMetre);
    put32(out, 0);
    put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Pixel& p = pixels[static_cast<size_t>(y) * width + x];
            out.insert(out.end(), {p.b, p.g, p.r});
            if (withAlpha) out.push_back(p.a);
        }
        out.resize(out.size() + rowSize - width * bytesPerPixel, 0);
    }
    return writeFile(path, out);
}

// A larger set, in the game's own layout of cells one after the other
// (graphics/SheetLayout.h), so that it can read one card's pixels at a time.
bool writeCells(const char* path, const Sheet& sheet, const Layout& layout) {
    std::vector<uint8_t> out(std::begin(SheetSetMagic), std::end(SheetSetMagic));
    put32(out, layout.cellWidth());
    put32(out, layout.cellHeight());
    put32(out, SheetCells);
    out.reserve(SheetSetHeaderBytes + 4ul * SheetCells * layout.cellWidth() * layout.cellHeight());
    for (int cell = 0; cell < SheetCells; ++cell)
        for (int y = 0; y < layout.cellHeight(); ++y)
            for (int x = 0; x < layout.cellWidth(); ++x) {
                const Pixel& p = sheet[layout.at(cell, x, y)];
                out.insert(out.end(), {p.b, p.g, p.r, p.a});
            }
    return writeFile(path, out);
}

RsvgHandle* openDeck(const char* path) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path, &error);
    if (!handle) {
        std::fprintf(stderr, "make_deck_sheet: cannot read %s: %s\n", path,
                     error ? error->message : "unknown error");
        g_clear_error(&error);
    }
    return handle;
}

// The window's icon: the whole drawing at `size` x `size`, with its coverage.
bool renderIcon(const char* svg, int size, const char* path) {
    RsvgHandle* handle = openDeck(svg);
    if (!handle) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle whole = {0, 0, static_cast<double>(size), static_cast<double>(size)};
    bool ok = rsvg_handle_render_document(handle, cr, &whole, nullptr);
    Sheet pixels(static_cast<size_t>(size) * size);
    if (ok) {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pixels[static_cast<size_t>(y) * size + x] =
                    unpremultiplied(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok && writeBmp(path, pixels, size, size, true);
}

int usage() {
    std::fprintf(
        stderr,
        "usage: make_deck_sheet <deck.svg[z]> <out.bmp | out.cells with a scale> [scale 1-%d]\n"
        "       make_deck_sheet --card <deck.svg[z]> <element> <width> <height> <out.png>\n"
        "       make_deck_sheet --icon <icon.svg> <size> <out.bmp>\n",
        SheetLargestScale);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--icon") == 0) {
        const int size = std::atoi(argv[3]);
        if (size <= 0) return usage();
        if (renderIcon(argv[2], size, argv[4])) return 0;
        std::remove(argv[4]);
        return 1;
    }
    if (argc == 7 && std::strcmp(argv[1], "--card") == 0) {
        const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
        if (width <= 0 || height <= 0) return usage();
        RsvgHandle* handle = openDeck(argv[2]);
        if (!handle) return 1;
        Deck deck{handle, {0, 0, 0, 0}};
        bool ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &deck.document.width,
                                                           &deck.document.height) &&
                  renderOneCard(deck, argv[3], width, height, argv[6]);
        g_object_unref(handle);
        return ok ? 0 : 1;
    }
    const int scale = argc == 4 ? std::atoi(argv[3]) : 1;
    if ((argc != 3 && argc != 4) || scale < 1 || scale > SheetLargestScale) return usage();
    const Layout layout{scale};
    RsvgHandle* handle = openDeck(argv[1]);
    if (!handle) return 1;
    Deck deck{handle, {0, 0, 0, 0}};
    bool ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &deck.document.width,
                                                       &deck.document.height);
    if (!ok) std::fprintf(stderr, "make_deck_sheet: %s has no size in pixels\n", argv[1]);

    // The unused cell, between the faces and the back, stays all key, or clear.
    const Pixel clear =
        scale > 1 ? Pixel{0, 0, 0, 0} : Pixel{ColourKey.r, ColourKey.g, ColourKey.b, 255};
    Sheet sheet(static_cast<size_t>(layout.width()) * layout.height(), clear);
    for (int id = 0; ok && id < SuitCount * RanksPerSuit; ++id) {
        const std::string element =
            std::string(SuitNames[id / RanksPerSuit]) + "_" + RankNames[id % RanksPerSuit];
        ok = renderDeckElement(deck, element, id, layout, sheet);
    }
    ok = ok && renderDeckElement(deck, BackElement, SheetBackCell, layout, sheet);
    for (int style = 1; ok && style <= SheetSlotStyles; ++style) {
        ok = renderCell(sheetSlotCell(style), layout, sheet,
                        [style](cairo_t* cr) { return drawEmptySlot(cr, style); });
    }
    g_object_unref(handle);
    if (!ok) return 1;

    if (!(scale > 1 ? writeCells(argv[2], sheet, layout)
                    : writeBmp(argv[2], sheet, layout.width(), layout.height(), false))) {
        std::fprintf(stderr, "make_deck_sheet: cannot write %s\n", argv[2]);
        // A half-written sheet must not look up to date to the next build.
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
