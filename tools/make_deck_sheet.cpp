// make_deck_sheet <deck.svg[z]> <out.bmp>
//
// Renders the card sheet the game reads: one row of 73x97 cells holding the 52 card faces, an
// unused cell, the card back and three empty-slot pictures. Faces and back come from an
// AisleRiot-style SVG deck (element ids such as "club_1", "heart_queen", "back"); the empty slots
// are drawn here. Pure green is the game's transparent colour, so it may appear only where a
// picture has no paint at all.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/SheetLayout.h"

namespace {

constexpr int SuitCount = 4;
constexpr int RanksPerSuit = 13;

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr Rgb ColourKey{SheetColourKey.r, SheetColourKey.g, SheetColourKey.b};
// What a painted pixel becomes when it happens to land exactly on the colour key.
constexpr Rgb NearKey{0, 254, 0};
// The empty-slot pictures are faint white marks that only ever lie on the table, so their
// translucent pixels are composed over the table's colour once, here.
constexpr Rgb Table{TableColour.r, TableColour.g, TableColour.b};
// A card may lie on the table or on another card, and the colour key makes each sheet pixel
// either wholly opaque or wholly clear, so no precomposed colour suits both. A pixel of a card's
// anti-aliased rim keeps its own colour where the card covers at least half of it and is clear
// otherwise: the rim is cut where the outline really runs and shows whatever lies beneath.
constexpr uint8_t CardRimMinAlpha = 128;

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

using Sheet = std::vector<Rgb>;

enum class Rim { OverTable, Cut };

uint8_t blendOverTable(uint32_t premultiplied, uint8_t alpha, uint8_t table) {
    return static_cast<uint8_t>(premultiplied + ((255 - alpha) * table + 127) / 255);
}

uint8_t unpremultiply(uint32_t premultiplied, uint8_t alpha) {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha));
}

Rgb sheetColour(uint32_t argb, Rim rim) {
    const auto alpha = static_cast<uint8_t>(argb >> 24);
    const uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    if (alpha == 0) return ColourKey;
    Rgb out;
    if (rim == Rim::OverTable) {
        out = {blendOverTable(r, alpha, Table.r), blendOverTable(g, alpha, Table.g),
               blendOverTable(b, alpha, Table.b)};
    } else {
        if (alpha < CardRimMinAlpha) return ColourKey;
        out = {unpremultiply(r, alpha), unpremultiply(g, alpha), unpremultiply(b, alpha)};
    }
    return out == ColourKey ? NearKey : out;
}

// Copies a rendered cell into the sheet: untouched pixels become the colour key, painted ones
// are treated as the cell's rim asks.
void keyCellIntoSheet(cairo_surface_t* cell, int cellIndex, Rim rim, Sheet& sheet) {
    cairo_surface_flush(cell);
    const unsigned char* data = cairo_image_surface_get_data(cell);
    const int stride = cairo_image_surface_get_stride(cell);
    for (int y = 0; y < CardHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < CardWidth; ++x)
            sheet[y * SheetWidth + cellIndex * CardWidth + x] = sheetColour(row[x], rim);
    }
}

// Runs a drawing step on a fresh transparent cell-sized surface, then keys it into the sheet.
template <typename Draw> bool renderCell(int cellIndex, Rim rim, Sheet& sheet, Draw draw) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CardWidth, CardHeight);
    cairo_t* cr = cairo_create(surface);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && draw(cr);
    ok = ok && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    if (ok) keyCellIntoSheet(surface, cellIndex, rim, sheet);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

struct Deck {
    RsvgHandle* handle;
    RsvgRectangle document; // the whole drawing, in its own pixels
};

bool renderDeckElement(const Deck& deck, const std::string& element, int cellIndex, Sheet& sheet) {
    const std::string id = "#" + element;
    return renderCell(cellIndex, Rim::Cut, sheet, [&](cairo_t* cr) {
        GError* error = nullptr;
        RsvgRectangle logical;
        bool ok = rsvg_handle_get_geometry_for_layer(deck.handle, id.c_str(), &deck.document,
                                                     nullptr, &logical, &error);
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
            std::fprintf(stderr, "make_deck_sheet: cannot render element \"%s\": %s\n",
                         element.c_str(), error ? error->message : "unknown error");
            g_clear_error(&error);
        }
        return ok;
    });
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

// A 24-bit, bottom-up Windows BMP with a BITMAPINFOHEADER.
bool writeBmp(const char* path, const Sheet& sheet) {
    constexpr uint32_t FileHeaderSize = 14, InfoHeaderSize = 40;
    constexpr uint32_t RowSize = (SheetWidth * 3 + 3) & ~3u;
    constexpr uint32_t PixelBytes = RowSize * CardHeight;
    constexpr uint32_t PixelsPerMetre = 2835; // 72 dpi

    std::vector<uint8_t> out;
    out.reserve(FileHeaderSize + InfoHeaderSize + PixelBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, FileHeaderSize + InfoHeaderSize + PixelBytes);
    put32(out, 0);
    put32(out, FileHeaderSize + InfoHeaderSize);
    put32(out, InfoHeaderSize);
    put32(out, SheetWidth);
    put32(out, CardHeight);
    put16(out, 1);  // planes
    put16(out, 24); // bits per pixel
    put32(out, 0);  // no compression
    put32(out, PixelBytes);
    put32(out, PixelsPerMetre);
    put32(out, PixelsPerMetre);
    put32(out, 0);
    put32(out, 0);
    for (int y = CardHeight - 1; y >= 0; --y) {
        for (int x = 0; x < SheetWidth; ++x) {
            const Rgb& p = sheet[y * SheetWidth + x];
            out.insert(out.end(), {p.b, p.g, p.r});
        }
        out.resize(out.size() + RowSize - SheetWidth * 3, 0);
    }

    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_deck_sheet <deck.svg[z]> <out.bmp>\n");
        return 2;
    }
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(argv[1], &error);
    if (!handle) {
        std::fprintf(stderr, "make_deck_sheet: cannot read %s: %s\n", argv[1],
                     error ? error->message : "unknown error");
        g_clear_error(&error);
        return 1;
    }
    Deck deck{handle, {0, 0, 0, 0}};
    bool ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &deck.document.width,
                                                       &deck.document.height);
    if (!ok) std::fprintf(stderr, "make_deck_sheet: %s has no size in pixels\n", argv[1]);

    // The unused cell, between the faces and the back, stays all key.
    Sheet sheet(SheetWidth * CardHeight, ColourKey);
    for (int id = 0; ok && id < SuitCount * RanksPerSuit; ++id) {
        const std::string element =
            std::string(SuitNames[id / RanksPerSuit]) + "_" + RankNames[id % RanksPerSuit];
        ok = renderDeckElement(deck, element, id, sheet);
    }
    ok = ok && renderDeckElement(deck, BackElement, SheetBackCell, sheet);
    for (int style = 1; ok && style <= SheetSlotStyles; ++style) {
        ok = renderCell(sheetSlotCell(style), Rim::OverTable, sheet,
                        [style](cairo_t* cr) { return drawEmptySlot(cr, style); });
    }
    g_object_unref(handle);
    if (!ok) return 1;

    if (!writeBmp(argv[2], sheet)) {
        std::fprintf(stderr, "make_deck_sheet: cannot write %s\n", argv[2]);
        // A half-written sheet must not look up to date to the next build.
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
