#include "GameFixture.h"

#include <algorithm>
#include <random>

#include "CountedPresents.h"
#include "graphics/VictoryCascade.h"
#include "seams/TestSeams.h"

namespace {

// The storm looks at the cards, not at the window: SDL need not show the
// pictures, which would otherwise cost nearly all of its time. Every present
// is still made, on the same surfaces, with the same areas.
struct PicturesUnshown {
    PicturesUnshown() { presents.shownBySdl = false; }
    ~PicturesUnshown() { presents.shownBySdl = true; }
};

} // namespace

// A long, seeded, reproducible storm of presses, motions, releases and keys
// through the real loop: no sequence of input may lose or duplicate a card.
TEST_F(GameTest, RandomInputStormKeepsTheDeckWhole) {
    const PicturesUnshown unshown;
    constexpr int TotalEvents = 100000;
    // Well below the capacity of SDL's event queue, with room for the Escape.
    constexpr int BatchSize = 60;
    // Random play cannot realistically win, but if it does the cascade must not
    // wait for a press that may never come.
    testSeams.cascadeStop = [] { return true; };

    std::mt19937 random(20261217);
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Half the points land on a pile's top card, where the interesting things happen.
    auto point = [&](int& x, int& y) {
        if (chance(50)) {
            topCardPoint(pick(0, 12), x, y);
            x += pick(-40, 40);
            y += pick(-50, 50);
            x = std::clamp(x, 0, TableWidth - 1);
            y = std::clamp(y, 0, TableHeight - 1);
        } else {
            x = pick(0, TableWidth - 1);
            y = pick(0, TableHeight - 1);
        }
    };

    int sent = 0;
    int batch = 0;
    while (sent < TotalEvents) {
        std::vector<SDL_Event> events;
        while (static_cast<int>(events.size()) < BatchSize) {
            int x, y;
            point(x, y);
            int kind = pick(0, 99);
            if (kind < 25)
                events.push_back(press(SDL_BUTTON_LEFT, x, y));
            else if (kind < 55)
                events.push_back(motion(chance(85) ? 1 : pick(0, 7), x, y));
            else if (kind < 75)
                events.push_back(release(SDL_BUTTON_LEFT, x, y));
            else if (kind < 85)
                events.push_back(press(SDL_BUTTON_RIGHT, x, y));
            else if (kind < 92)
                events.push_back(release(pick(1, 5), x, y));
            else if (kind < 94)
                events.push_back(press(pick(2, 5), x, y));
            else if (kind < 96)
                events.push_back(key(SDLK_n));
            else
                events.push_back(key(SDLK_r));
        }
        testSeams.fixedTime = FixedTime + batch++;
        ASSERT_EQ(play(events), LoopEnd::Escape);
        sent += BatchSize;
        ASSERT_TRUE(deckIsWhole()) << "after " << sent << " events";
        // A drag in progress always holds its picture; without one there is none.
        ASSERT_EQ(dragging, table.dragImage != nullptr) << "after " << sent << " events";
    }
}
