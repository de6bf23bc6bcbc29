/*
 * Draws card faces, the back and empty slots from a synthetic sheet onto small surfaces in memory
 * and compares every pixel with what should be there. Loading comes first: it sets the shared
 * deckSheet and the defaultTarget that draws without a target fall back on. The expected picture
 * is built from opaqueAt, which says where a picture covers the target, and cell, which gives its
 * colour; elsewhere the Marker fill must survive. The last test swaps the sheet for files that
 * cannot be loaded and expects the load and all later draws to fail without touching the target.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "RenderFixture.h"

namespace cardrender {
namespace {

// The target is larger than a 73 by 97 card, so a picture at (50, 30) ends at column 122 and row
// 126 and leaves a margin on all sides in which stray pixels show.
constexpr int TargetW = 200;
// Passed to alarm(); the signal it raises ends the process by default.
constexpr unsigned HangSeconds = 10;
constexpr int TargetH = 150;

using Draw = std::function<int(int x, int y, SDL_Surface* target)>;

// The three helpers give routines with different parameters one common shape, so a table row can
// hold any of them. The id is captured by value, as the function outlives this call.
Draw face(int id) {
    return [id](int x, int y, SDL_Surface* t) { return drawCardFace(x, y, id, t); };
}
Draw back() {
    return [](int x, int y, SDL_Surface* t) { return drawCardBack(x, y, t); };
}
Draw slot(int style) {
    return [style](int x, int y, SDL_Surface* t) { return drawEmptySlot(x, y, style, t); };
}

SurfacePtr markerTarget() {
    SurfacePtr t = makeSurface(TargetW, TargetH);
    fill(t.get(), Marker);
    return t;
}

using DeckSheetTest = CardRenderTest;

// Slot styles count from 1, so style s is expected from cell SheetFirstSlotCell + s - 1, and style
// 7 from the same cell as style 3. Out-of-range faces go to the nearest end: -5 to 0 and 60 to 51.
TEST_F(DeckSheetTest, EachRoutineCopiesItsOwnCell) {
    struct Row {
        const char* what;
        Draw draw;
        int cell;
    };
    const Row rows[] = {
        {"face 0", face(0), 0},
        {"face 1", face(1), 1},
        {"face 26", face(26), 26},
        {"face 51", face(51), 51},
        {"face -5 clamps to 0", face(-5), 0},
        {"face 60 clamps to 51", face(60), 51},
        {"back", back(), SheetBackCell},
        {"slot 1", slot(1), SheetFirstSlotCell},
        {"slot 2", slot(2), SheetFirstSlotCell + 1},
        {"slot 3", slot(3), SheetFirstSlotCell + 2},
        {"slot 7 clamps to 3", slot(7), SheetFirstSlotCell + 2},
    };
    loadSheet(screen);
    // A fatal assertion inside a helper returns only from that helper, so the test has to check
    // for it and stop itself.
    ASSERT_FALSE(HasFatalFailure());
    for (const Row& row : rows) {
        // A new target for each row, so that pixels left by an earlier draw cannot pass for this
        // one's.
        SurfacePtr target = markerTarget();
        EXPECT_EQ(row.draw(50, 30, target.get()), 0) << row.what;
        EXPECT_TRUE(surfaceShows(target.get(), [&](int x, int y) {
            return opaqueAt(x, y, 50, 30) ? cell(row.cell) : Marker;
        })) << row.what;
    }
}

// Unlike a negative face id, a style of 0 or less is not clamped to the first picture: nothing is
// drawn, and the call still reports success.
TEST_F(DeckSheetTest, SlotStyleZeroOrBelowDrawsNothing) {
    loadSheet(screen);
    ASSERT_FALSE(HasFatalFailure());
    for (int style : {0, -1, -40}) {
        SurfacePtr target = markerTarget();
        EXPECT_EQ(drawEmptySlot(50, 30, style, target.get()), 0) << "style " << style;
        EXPECT_TRUE(surfaceShows(target.get(), [](int, int) { return Marker; }))
            << "style " << style;
    }
}

// The part that fits must be drawn and the call must return 0. At x = -30 columns 30 to 72 of the
// card remain, at x = 160 its first 40; in the far corner only its pixel (0, 0) lands on the
// target.
TEST_F(DeckSheetTest, PicturesHangingPastAnEdgeAreClippedNotRefused) {
    struct Row {
        const char* what;
        int x, y;
    };
    const Row rows[] = {
        {"past the left edge", -30, 20},  {"past the top edge", 20, -50},
        {"past the right edge", 160, 20}, {"past the bottom edge", 20, 100},
        {"past two edges", -60, -80},     {"one pixel in the far corner", TargetW - 1, TargetH - 1},
    };
    struct Routine {
        const char* what;
        Draw draw;
        int cell;
    };
    const Routine routines[] = {{"face 7", face(7), 7},
                                {"back", back(), SheetBackCell},
                                {"slot 2", slot(2), SheetFirstSlotCell + 1}};
    loadSheet(screen);
    ASSERT_FALSE(HasFatalFailure());
    for (const Row& row : rows)
        for (const Routine& routine : routines) {
            SurfacePtr target = markerTarget();
            EXPECT_EQ(routine.draw(row.x, row.y, target.get()), 0)
                << routine.what << " " << row.what;
            EXPECT_TRUE(surfaceShows(target.get(),
                                     [&](int x, int y) {
                                         return opaqueAt(x, y, row.x, row.y) ? cell(routine.cell)
                                                                             : Marker;
                                     }))
                << routine.what << " " << row.what;
        }
}

TEST_F(DeckSheetTest, GreenPixelsShowWhatLiesBeneath) {
    loadSheet(screen);
    ASSERT_FALSE(HasFatalFailure());
    SurfacePtr target = markerTarget();
    // Each picture lies 3 pixels right and down of the one before, so their green patches overlap
    // only in part and each layer shows through somewhere.
    drawCardFace(10, 10, 4, target.get());
    drawCardBack(13, 13, target.get());
    drawEmptySlot(16, 16, 1, target.get());
    EXPECT_TRUE(surfaceShows(target.get(), [](int x, int y) {
        // Asked in reverse order of drawing: the last picture drawn wins wherever it is opaque.
        if (opaqueAt(x, y, 16, 16)) return cell(SheetFirstSlotCell);
        if (opaqueAt(x, y, 13, 13)) return cell(SheetBackCell);
        if (opaqueAt(x, y, 10, 10)) return cell(4);
        return Marker;
    }));
    // Where all three patches overlap, nothing was drawn at all.
    EXPECT_EQ(pixelAt(target.get(), 16 + GreenPatchX, 16 + GreenPatchY), Marker);
}

TEST_F(DeckSheetTest, NoTargetMeansTheTargetGivenAtLoading) {
    SurfacePtr chosen = markerTarget();
    SurfacePtr other = markerTarget();
    loadSheet(chosen.get());
    ASSERT_FALSE(HasFatalFailure());
    // The same surface, not a copy of it: the draws below must appear in chosen itself.
    EXPECT_EQ(defaultTarget, chosen.get());

    // A target left out and an explicit null must both lead to the default target.
    EXPECT_EQ(drawCardFace(0, 0, 9), 0);
    EXPECT_EQ(drawCardBack(100, 0, nullptr), 0);
    EXPECT_EQ(drawEmptySlot(0, 50, 3), 0);
    EXPECT_TRUE(surfaceShows(chosen.get(), [](int x, int y) {
        // The slot covers rows 50 to 146 and so overlaps the face, which reaches down to row 96.
        // It was drawn later and is therefore asked first.
        if (opaqueAt(x, y, 0, 50)) return cell(SheetFirstSlotCell + 2);
        if (opaqueAt(x, y, 100, 0)) return cell(SheetBackCell);
        if (opaqueAt(x, y, 0, 0)) return cell(9);
        return Marker;
    }));
    EXPECT_TRUE(surfaceShows(other.get(), [](int, int) { return Marker; }));

    // Cleared again, so that a draw which wrongly goes to the default target would show.
    fill(chosen.get(), Marker);
    drawCardFace(0, 0, 9, other.get());
    EXPECT_TRUE(surfaceShows(chosen.get(), [](int, int) { return Marker; }));
    EXPECT_EQ(pixelAt(other.get(), 0, 0), cell(9));
}

// A header declaring a picture, and a little data after it.
void writeDeclaredSheet(int width, int height) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the load opens it. Its 4096 data bytes are far fewer than either declared picture needs.
    std::ofstream("gfx/deck_default.bmp", std::ios::binary)
        << bmpHeader(width, height, 24) << std::string(4096, '\x7f');
}

// Whatever the cause, the load must return -1, leave a reason in SDL's error and print that same
// reason, and leave deckSheet null. The target is remembered all the same, so draws without a
// target also have to fail because the sheet is absent.
TEST_F(DeckSheetTest, AnUnreadableSheetIsReportedAndEveryDrawFails) {
    struct Row {
        const char* what;
        std::function<void()> makeFile;
        // The reason given after the colon; null where SDL's own is given.
        const char* reason;
    };
    const Row rows[] = {
        {"no file", [] {}, "gfx/deck_default.bmp cannot be opened: No such file or directory"},
        {"not a BMP",
         [] { std::ofstream("gfx/deck_default.bmp") << "these bytes are not a bitmap"; }, nullptr},
        {"header cut short",
         [] {
             ASSERT_TRUE(writeSyntheticSheet("full.bmp"));
             std::ifstream in("full.bmp", std::ios::binary);
             // 20 bytes are the whole file header and the first 6 bytes of the information block.
             std::string head(20, '\0');
             in.read(&head[0], static_cast<std::streamsize>(head.size()));
             std::ofstream("gfx/deck_default.bmp", std::ios::binary) << head;
         },
         nullptr},
        // Opening a FIFO for reading would wait for a writer that never comes.
        {"a FIFO", [] { ASSERT_EQ(mkfifo("gfx/deck_default.bmp", 0600), 0); },
         "gfx/deck_default.bmp is not a regular file"},
        {"a directory", [] { ASSERT_EQ(mkdir("gfx/deck_default.bmp", 0700), 0); },
         "gfx/deck_default.bmp is not a regular file"},
        {"80000 rows declared", [] { writeDeclaredSheet(4161, 80000); },
         "gfx/deck_default.bmp declares a picture far larger than a card sheet"},
        {"2000 rows declared in 4 KB", [] { writeDeclaredSheet(4161, 2000); },
         "gfx/deck_default.bmp declares more pixels than the file holds"},
    };
    for (const Row& row : rows) {
        // A new directory for each row: mkfifo and mkdir fail where the name already exists.
        ScratchDirectory dir(false);
        row.makeFile();
        ASSERT_FALSE(HasFatalFailure()) << row.what;
        SurfacePtr target = markerTarget();

        testing::internal::CaptureStdout();
        // A load that blocks ends the test program instead of hanging it.
        alarm(HangSeconds);
        int result = loadDeckSheet(target.get());
        // Cancelled straight after the load, or the pending alarm would end the program during a
        // later test.
        alarm(0);
        std::string printed = testing::internal::GetCapturedStdout();
        // Copied at once, since later SDL calls may overwrite the text.
        std::string error = SDL_GetError();

        EXPECT_EQ(result, -1) << row.what;
        EXPECT_FALSE(error.empty()) << row.what;
        if (row.reason) {
            EXPECT_EQ(error, row.reason) << row.what;
        }
        EXPECT_EQ(printed, "Unable to load deck.bmp: " + error + "\n") << row.what;
        EXPECT_EQ(deckSheet, nullptr) << row.what;
        EXPECT_EQ(defaultTarget, target.get()) << row.what;

        const Draw draws[] = {face(0), face(51), back(), slot(1), slot(3)};
        for (const Draw& draw : draws) {
            // Null stands for the default target, so both ways of choosing a target are tried.
            EXPECT_LT(draw(10, 10, nullptr), 0) << row.what;
            EXPECT_LT(draw(10, 10, target.get()), 0) << row.what;
        }
        EXPECT_TRUE(surfaceShows(target.get(), [](int, int) { return Marker; })) << row.what;
        unloadDeckSheet();
    }
}

} // namespace
} // namespace cardrender
