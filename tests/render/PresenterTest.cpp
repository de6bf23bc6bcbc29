#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "ShownPictures.h"
#include "graphics/Presenter.h"

// When a partial update reaches the screen. SDL keeps one back when it comes
// less than a display refresh after the previous present, and shows it at an
// event pump once that refresh has passed; the game may go to sleep only when
// the presenter says that moment is behind it.

namespace cardrender {
namespace {

TEST_F(CardRenderTest, AHeldBackPartialUpdateIsShownByTheTimeTheScreenHasSettled) {
    Presenter presenter;
    fill(screen, Marker);
    presenter.presentFrame(screen);
    ShownPictures shown;
    const SDL_Rect area = {200, 150, 300, 200};
    SDL_Rect painted = area;
    SDL_FillRect(screen, &painted,
                 SDL_MapRGB(screen->format, Background.r, Background.g, Background.b));

    presenter.presentAreas(screen, &area, 1);
    // Only a machine too busy to follow the flip within a refresh gets it shown
    // at once.
    if (!shown.take().empty()) GTEST_SKIP() << "SDL showed the update at once; nothing to wait for";
    EXPECT_FALSE(presenter.screenSettled()) << "settled the moment the update went out";
    int waits = 1;
    while (!presenter.screenSettled())
        ++waits;

    std::vector<SurfacePtr> pictures = shown.take();
    ASSERT_EQ(pictures.size(), 1u)
        << "the update had not reached the screen after " << waits << " waits";
    EXPECT_TRUE(surfaceShows(pictures[0].get(), [&](int x, int y) {
        const bool inside =
            x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
        return inside ? Background : Marker;
    }));
    EXPECT_TRUE(presenter.screenSettled()) << "settled screens stay settled";
}

} // namespace
} // namespace cardrender
