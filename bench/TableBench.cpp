// Full repaint, drag step, card glide and cascade frame rate on the dummy
// video driver, with the real card sheet and a dealt table. Each cost is
// reported beside its floor from the same run: one fill of the whole screen
// for painting, one flip for anything that presents.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Game.h"
#include "graphics/TableBackground.h"
#include "graphics/VictoryCascade.h"
#include "model/KlondikePiles.h"
#include "seams/TestSeams.h"

namespace {

// The dummy display is 1024x768, on which the game would draw its table at
// 1.28x. These figures are kept at 800x600, comparable from run to run and
// release to release (bench/run measures every larger screen on an X server):
// the game starts from a folder with the 800x600 sheet only, so it finds no
// larger pictures and takes the 800x600 mode, saying so on standard error.
bool startBench() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    char folder[] = "/tmp/solvane-table-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0 || mkdir("gfx", 0700) != 0 ||
        symlink(SOLVANE_DATA_DIR "/gfx/deck_default.bmp", "gfx/deck_default.bmp") != 0)
        return false;
    const bool started = startGame({SDL_INIT_VIDEO, false});
    unlink("gfx/deck_default.bmp");
    rmdir("gfx");
    rmdir(folder);
    if (!started) return false;
    testSeams.fixedTime = 1700000000;
    dealNewGame();
    table.draw();
    return true;
}

void FillFloor(benchmark::State& state) {
    for (auto _ : state)
        SDL_FillRect(displaySurface, nullptr, TableBackgroundPixel);
}

void FlipFloor(benchmark::State& state) {
    for (auto _ : state)
        SDL_Flip(displaySurface);
}

void RepaintWithoutFlip(benchmark::State& state) {
    for (auto _ : state)
        table.drawWithoutFlip();
}

void Repaint(benchmark::State& state) {
    for (auto _ : state)
        table.draw();
}

// One drag step of the seventh column's top card, back and forth.
void ShowDragStep(benchmark::State& state) {
    Pile* column = table.pile(FirstColumnPile + 6);
    const Card& top = column->cards()[column->size() - 1];
    int x = top.x + 30, y = top.y + 30;
    table.pileAt(x, y);
    if (!table.beginDrag(x, y)) {
        state.SkipWithError("nothing lifted");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        table.dragTo(x + (step % 40), y + (step % 25));
    }
    table.dragTo(x, y);
    table.drop();
}

// A card dealt from the stock to the waste, gliding at the game's pace.
void StockToWasteGlide(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        if (table.pile(StockPile)->empty()) {
            testSeams.fixedTime = 1700000000;
            dealNewGame();
            table.draw();
        }
        Pile* stock = table.pile(StockPile);
        table.pileAt(stock->x + 40, stock->y + 40);
        CardStack hand = stock->takeTop(1);
        hand.setAllFaceUp(true);
        table.pickUp(&hand, -1, -1);
        state.ResumeTiming();
        table.dropOn(table.pile(WastePile));
    }
}

int cascadeFramesLeft = 0;

void CascadeFrameRate(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    testSeams.cascadeStop = [] { return cascadeFramesLeft-- <= 0; };
    for (auto _ : state) {
        cascadeFramesLeft = frames;
        playVictoryCascade();
    }
    testSeams.cascadeStop = nullptr;
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(FillFloor);
BENCHMARK(FlipFloor);
BENCHMARK(RepaintWithoutFlip);
BENCHMARK(Repaint);
BENCHMARK(ShowDragStep)->Name("DragStep");
BENCHMARK(StockToWasteGlide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(CascadeFrameRate)->Arg(120)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
    if (!startBench()) {
        fprintf(stderr, "cannot start the game: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
