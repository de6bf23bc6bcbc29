// make_icon <deck_default.bmp> <size> <out.png>
// make_icon --scalable <out.svg>
//
// Renders the application icon from the game's own card sheet: the ace of spades lying across
// the card back, on a transparent square of size x size pixels. The sheet's colour key becomes
// transparency, so the icon shows the cards alone.
//
// The scalable icon shows the same two cards in the same places, drawn as vector shapes in the
// colours of the Tango palette the deck is painted in: the sheet's 73x97 pixels would only blur
// when a desktop enlarges them.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int CellWidth = 73;
constexpr int CellHeight = 97;
constexpr int AceOfSpadesCell = 26; // suit 2, rank 1
constexpr int BackCell = 53;
constexpr uint8_t KeyRed = 0, KeyGreen = 255, KeyBlue = 0;

constexpr int MinIconSize = 16;
constexpr int MaxIconSize = 1024;
// Room left on every side, as a share of the icon's edge, so the cards never touch its border.
constexpr double MarginShare = 1.0 / 32.0;

// Where a card lies in the composition: its centre, in sheet pixels, and its turn, clockwise.
struct Placement {
    int cell;
    double centreX;
    double centreY;
    double degrees;
    bool castsShadow;
};

// Back first, so the ace covers it; far enough apart that the back's red shows as a wedge even
// at 32 px. The ace's shadow on the back keeps the two apart as cards at small sizes.
constexpr Placement Cards[] = {
    {BackCell, -15.0, -2.0, -14.0, false},
    {AceOfSpadesCell, 15.0, 3.0, 9.0, true},
};

constexpr double ShadowOffset = 2.0; // sheet pixels, down and right
constexpr double ShadowAlpha = 0.35;

constexpr double Pi = 3.14159265358979323846;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb; // 0x00RRGGBB, top row first
};

uint32_t le16(const unsigned char* p) { return p[0] | p[1] << 8; }
uint32_t le32(const unsigned char* p) { return le16(p) | le16(p + 2) << 16; }

// Uncompressed 24- or 32-bit Windows BMPs, bottom-up or top-down, as the sheet generator writes
// them. Anything else is refused with a reason rather than misread.
bool readBmp(const char* path, Image& image, const char*& reason) {
    constexpr size_t FileHeaderSize = 14;
    constexpr size_t InfoHeaderSize = 40;
    constexpr int MaxEdge = 1 << 16;

    FILE* file = std::fopen(path, "rb");
    if (!file) {
        reason = "cannot open the file";
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);

    reason = "not a Windows BMP";
    if (bytes.size() < FileHeaderSize + InfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return false;
    }
    const unsigned char* info = bytes.data() + FileHeaderSize;
    const uint32_t pixelOffset = le32(bytes.data() + 10);
    const uint32_t infoSize = le32(info);
    const auto width = static_cast<int32_t>(le32(info + 4));
    const auto signedHeight = static_cast<int32_t>(le32(info + 8));
    const uint32_t bitsPerPixel = le16(info + 14);
    const uint32_t compression = le32(info + 16);
    if (infoSize < InfoHeaderSize) return false;
    constexpr uint32_t Uncompressed = 0;
    reason = "not an uncompressed 24- or 32-bit BMP";
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || compression != Uncompressed) return false;
    reason = "impossible dimensions";
    const bool bottomUp = signedHeight > 0;
    const int64_t height = bottomUp ? signedHeight : -static_cast<int64_t>(signedHeight);
    if (width <= 0 || height <= 0 || width > MaxEdge || height > MaxEdge) return false;
    const size_t bytesPerPixel = bitsPerPixel / 8;
    const size_t rowSize = (static_cast<size_t>(width) * bytesPerPixel + 3) & ~size_t{3};
    reason = "the pixels run past the end of the file";
    if (pixelOffset > bytes.size() || rowSize * height > bytes.size() - pixelOffset) return false;

    image.width = width;
    image.height = static_cast<int>(height);
    image.rgb.assign(static_cast<size_t>(width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        const int fileRow = bottomUp ? image.height - 1 - y : y;
        const unsigned char* p = bytes.data() + pixelOffset + rowSize * fileRow;
        for (int x = 0; x < width; ++x, p += bytesPerPixel) {
            image.rgb[static_cast<size_t>(y) * width + x] =
                static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
        }
    }
    return true;
}

// One cell of the sheet as an opaque card on transparency.
cairo_surface_t* cellSurface(const Image& sheet, int cell) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CellWidth, CellHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    constexpr uint32_t Key = static_cast<uint32_t>(KeyRed) << 16 | KeyGreen << 8 | KeyBlue;
    constexpr uint32_t Opaque = 0xff000000u;
    for (int y = 0; y < CellHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < CellWidth; ++x) {
            const uint32_t pixel = sheet.rgb[static_cast<size_t>(y) * sheet.width +
                                             static_cast<size_t>(cell) * CellWidth + x];
            row[x] = pixel == Key ? 0 : Opaque | pixel;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Sets the transform that maps a card's own pixels (origin at its top-left corner) onto its
// place in the composition.
void placeCard(cairo_t* cr, const Placement& card) {
    cairo_translate(cr, card.centreX, card.centreY);
    cairo_rotate(cr, card.degrees * Pi / 180.0);
    cairo_translate(cr, -CellWidth / 2.0, -CellHeight / 2.0);
}

struct Bounds {
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
};

// The box around every card of the composition, turned as they lie, and their shadows.
Bounds compositionBounds() {
    Bounds bounds;
    for (const Placement& card : Cards) {
        const double turn = card.degrees * Pi / 180.0;
        for (const double cornerX : {-CellWidth / 2.0, CellWidth / 2.0}) {
            for (const double cornerY : {-CellHeight / 2.0, CellHeight / 2.0}) {
                const double x = card.centreX + cornerX * std::cos(turn) - cornerY * std::sin(turn);
                const double y = card.centreY + cornerX * std::sin(turn) + cornerY * std::cos(turn);
                bounds.left = std::min(bounds.left, x);
                bounds.right = std::max(bounds.right, x);
                bounds.top = std::min(bounds.top, y);
                bounds.bottom = std::max(bounds.bottom, y);
            }
        }
    }
    bounds.right += ShadowOffset;
    bounds.bottom += ShadowOffset;
    return bounds;
}

void drawCard(cairo_t* cr, cairo_surface_t* picture, const Placement& card) {
    if (card.castsShadow) {
        cairo_save(cr);
        cairo_translate(cr, ShadowOffset, ShadowOffset);
        placeCard(cr, card);
        cairo_set_source_rgba(cr, 0, 0, 0, ShadowAlpha);
        cairo_mask_surface(cr, picture, 0, 0);
        cairo_restore(cr);
    }
    cairo_save(cr);
    placeCard(cr, card);
    cairo_set_source_surface(cr, picture, 0, 0);
    // The cards are drawn smaller than the sheet at every usual icon size: a filter that
    // averages every covered pixel keeps the spade and the outlines crisp.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool renderIcon(const Image& sheet, int size, const char* outPath) {
    cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(icon);

    const Bounds bounds = compositionBounds();
    const double room = size * (1.0 - 2.0 * MarginShare);
    const double scale = room / std::max(bounds.right - bounds.left, bounds.bottom - bounds.top);
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(bounds.left + bounds.right) / 2.0, -(bounds.top + bounds.bottom) / 2.0);

    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    for (const Placement& card : Cards) {
        if (!ok) break;
        cairo_surface_t* picture = cellSurface(sheet, card.cell);
        ok = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
        if (ok) drawCard(cr, picture, card);
        cairo_surface_destroy(picture);
    }
    ok = ok && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    ok = ok && cairo_surface_write_to_png(icon, outPath) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(icon);
    return ok;
}

// The scalable icon's shapes, in a card's own pixels (73x97, origin at its top-left corner).
constexpr double CornerRadius = 5.0;
constexpr double OutlineWidth = 1.0;
constexpr double FaceSpadeWidth = 30.0;
constexpr double IndexLetterHeight = 11.0;
constexpr double IndexSpadeWidth = 9.0;
constexpr double IndexX = 9.5;        // centre of the corner index
constexpr double IndexLetterY = 12.5; // centre of the letter
constexpr double IndexSpadeY = 25.0;  // centre of the small spade
// Tango: Aluminium 1 paper, Aluminium 5 and 6 ink, Scarlet Red 3 back.
constexpr const char* PaperColour = "#eeeeec";
constexpr const char* FaceOutlineColour = "#555753";
constexpr const char* InkColour = "#2e3436";
constexpr const char* BackColour = "#a40000";
// The back's lower half is lit, as on the sheet.
constexpr const char* BackLightColour = "#ef2929";
constexpr double BackLightAlpha = 0.45;
// The nominal size written into the file; desktops scale it to what they show.
constexpr int ScalableNominalSize = 256;

// A spade one unit wide and one high, centred on the origin: two lobes meeting at the point,
// and a flared stem.
constexpr const char* SpadePath =
    "M0,-0.5 C0.12,-0.32 0.5,-0.12 0.5,0.12 C0.5,0.32 0.3,0.4 0.14,0.3 C0.1,0.28 0.06,0.24 "
    "0.04,0.2 C0.06,0.34 0.12,0.44 0.2,0.5 L-0.2,0.5 C-0.12,0.44 -0.06,0.34 -0.04,0.2 "
    "C-0.06,0.24 -0.1,0.28 -0.14,0.3 C-0.3,0.4 -0.5,0.32 -0.5,0.12 C-0.5,-0.12 -0.12,-0.32 "
    "0,-0.5 Z";
// A capital A one unit high, centred on the origin; the inner triangle is its counter.
constexpr const char* LetterAPath = "M-0.36,0.5 L-0.08,-0.5 L0.08,-0.5 L0.36,0.5 L0.2,0.5 "
                                    "L0.13,0.24 L-0.13,0.24 L-0.2,0.5 Z M-0.09,0.1 L0,-0.24 "
                                    "L0.09,0.1 Z";

// The transform that places a card's own pixels, as placeCard does for the raster icon.
void writeCardTransform(FILE* out, const Placement& card, double offset) {
    std::fprintf(out, "translate(%.2f %.2f) rotate(%.2f) translate(%.2f %.2f)",
                 card.centreX + offset, card.centreY + offset, card.degrees, -CellWidth / 2.0,
                 -CellHeight / 2.0);
}

void writeCardFace(FILE* out) {
    std::fprintf(
        out, "    <use xlink:href=\"#card\" fill=\"%s\" stroke=\"%s\" stroke-width=\"%.1f\"/>\n",
        PaperColour, FaceOutlineColour, OutlineWidth);
    std::fprintf(out, "    <g fill=\"%s\">\n", InkColour);
    std::fprintf(
        out, "      <use xlink:href=\"#spade\" transform=\"translate(%.2f %.2f) scale(%.2f)\"/>\n",
        CellWidth / 2.0, CellHeight / 2.0, FaceSpadeWidth);
    // The corner index, and again upside down in the opposite corner.
    for (const double turn : {0.0, 180.0}) {
        std::fprintf(out, "      <g transform=\"rotate(%.0f %.2f %.2f)\">\n", turn, CellWidth / 2.0,
                     CellHeight / 2.0);
        std::fprintf(out,
                     "        <path d=\"%s\" fill-rule=\"evenodd\" "
                     "transform=\"translate(%.2f %.2f) scale(%.2f)\"/>\n",
                     LetterAPath, IndexX, IndexLetterY, IndexLetterHeight);
        std::fprintf(
            out,
            "        <use xlink:href=\"#spade\" transform=\"translate(%.2f %.2f) scale(%.2f)\"/>\n",
            IndexX, IndexSpadeY, IndexSpadeWidth);
        std::fprintf(out, "      </g>\n");
    }
    std::fprintf(out, "    </g>\n");
}

void writeCardBack(FILE* out) {
    std::fprintf(out, "    <use xlink:href=\"#card\" fill=\"%s\"/>\n", BackColour);
    // Below a wave across the card, down to its rounded bottom corners.
    const double inset = OutlineWidth / 2.0;
    const double right = CellWidth - inset;
    const double bottom = CellHeight - inset;
    std::fprintf(
        out,
        "    <path d=\"M%.1f,62 C24,52 46,66 %.1f,52 V%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f H%.1f "
        "A%.1f,%.1f 0 0 1 %.1f,%.1f Z\" fill=\"%s\" fill-opacity=\"%.2f\"/>\n",
        inset, right, bottom - CornerRadius, CornerRadius, CornerRadius, right - CornerRadius,
        bottom, inset + CornerRadius, CornerRadius, CornerRadius, inset, bottom - CornerRadius,
        BackLightColour, BackLightAlpha);
    std::fprintf(
        out, "    <use xlink:href=\"#card\" fill=\"none\" stroke=\"%s\" stroke-width=\"%.1f\"/>\n",
        InkColour, OutlineWidth);
}

bool writeScalableIcon(const char* outPath) {
    FILE* out = std::fopen(outPath, "w");
    if (!out) return false;

    const Bounds bounds = compositionBounds();
    const double edge = std::max(bounds.right - bounds.left, bounds.bottom - bounds.top) /
                        (1.0 - 2.0 * MarginShare);
    const double left = (bounds.left + bounds.right - edge) / 2.0;
    const double top = (bounds.top + bounds.bottom - edge) / 2.0;

    std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    std::fprintf(out,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                 "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"%.2f %.2f %.2f %.2f\">\n",
                 ScalableNominalSize, ScalableNominalSize, left, top, edge, edge);
    std::fprintf(out, "  <title>Solvane</title>\n  <defs>\n");
    const double inset = OutlineWidth / 2.0;
    std::fprintf(out,
                 "    <rect id=\"card\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" "
                 "rx=\"%.1f\"/>\n",
                 inset, inset, CellWidth - OutlineWidth, CellHeight - OutlineWidth, CornerRadius);
    std::fprintf(out, "    <path id=\"spade\" d=\"%s\"/>\n", SpadePath);
    std::fprintf(out, "  </defs>\n");

    for (const Placement& card : Cards) {
        if (card.castsShadow) {
            std::fprintf(
                out,
                "  <use xlink:href=\"#card\" fill=\"#000000\" fill-opacity=\"%.2f\" transform=\"",
                ShadowAlpha);
            writeCardTransform(out, card, ShadowOffset);
            std::fprintf(out, "\"/>\n");
        }
        std::fprintf(out, "  <g transform=\"");
        writeCardTransform(out, card, 0.0);
        std::fprintf(out, "\">\n");
        if (card.cell == BackCell) {
            writeCardBack(out);
        } else {
            writeCardFace(out);
        }
        std::fprintf(out, "  </g>\n");
    }
    std::fprintf(out, "</svg>\n");
    const bool written = !std::ferror(out);
    return std::fclose(out) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--scalable") == 0) {
        if (!writeScalableIcon(argv[2])) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
            std::remove(argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icon <deck_default.bmp> <size> <out.png>\n"
                             "       make_icon --scalable <out.svg>\n");
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || size < MinIconSize || size > MaxIconSize) {
        std::fprintf(stderr, "make_icon: the size must be a whole number from %d to %d, not %s\n",
                     MinIconSize, MaxIconSize, argv[2]);
        return 2;
    }

    Image sheet;
    const char* reason = nullptr;
    if (!readBmp(argv[1], sheet, reason)) {
        std::fprintf(stderr, "make_icon: cannot read %s: %s\n", argv[1], reason);
        return 1;
    }
    const int needed = std::max(AceOfSpadesCell, BackCell) + 1;
    if (sheet.width < needed * CellWidth || sheet.height < CellHeight) {
        std::fprintf(stderr, "make_icon: %s is %dx%d, too small for %d cells of %dx%d\n", argv[1],
                     sheet.width, sheet.height, needed, CellWidth, CellHeight);
        return 1;
    }
    if (!renderIcon(sheet, static_cast<int>(size), argv[3])) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[3]);
        // A half-written icon must not look up to date to the next build.
        std::remove(argv[3]);
        return 1;
    }
    return 0;
}
