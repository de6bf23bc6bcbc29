#include "VictoryCascade.h"

#include <SDL.h>
#include <cstdlib>

#include "DeckSheet.h"
#include "Presenter.h"
#include "input/EventQueue.h"
#include "model/Card.h"
#include "model/CardTable.h"
#include "model/GameClock.h"
#include "seams/TestSeams.h"

namespace {

constexpr int Gravity = 1;
constexpr float BounceDamping = 0.8f;
constexpr int SideStep = 4;
// Id 51 never appears: the id is drawn modulo 51.
constexpr int CascadeIdRange = 51;

struct FallingCard {
    int id;
    int x;
    int y;
    int dx;
    int vy;
};

// Four rand() draws, in this order: direction, card, x, y.
FallingCard throwCard(int width, int height) {
    FallingCard c;
    c.dx = (std::rand() % 2 == 0) ? SideStep : -SideStep;
    c.id = std::rand() % CascadeIdRange;
    c.x = std::rand() % width;
    c.y = (std::rand() % height) / 2;
    c.vy = 0;
    return c;
}

} // namespace

bool cascadeStopRequested() {
    if (pointerState(nullptr, nullptr) != 0) return true;
    // Peeked, not taken: the press is handled afterwards like any other, and
    // the quit request ends the program.
    return eventQueued(SDL_MOUSEBUTTONDOWNMASK | SDL_QUITMASK);
}

int playVictoryCascade(Presenter& presenter) {
    std::srand(static_cast<unsigned>(gameTime()));
    SDL_Surface* target = defaultTarget;
    // The cards fall and bounce in the table's points, whatever the screen.
    const int width = TableWidth;
    const int floorHeight = TableHeight;
    // A step a refresh, in real time: when presenting a picture takes longer
    // than that, the steps due meanwhile are drawn and shown together, so the
    // cards fall as fast on any screen and every step stays in the trail.
    AnimationClock clock(presenter);
    for (int step = 0;;) {
        FallingCard card = throwCard(width, floorHeight);
        for (;; ++step) {
            SDL_PumpEvents();
            makeRoomForPresses();
            if (testSeams.cascadeStop ? testSeams.cascadeStop() : cascadeStopRequested()) return -1;

            card.vy += Gravity;
            card.x += card.dx;
            card.y += card.vy;
            if (card.y + CardHeight > floorHeight) {
                card.y = floorHeight - CardHeight;
                card.vy = static_cast<int>(static_cast<float>(-card.vy) * BounceDamping);
            }
            drawCardFace(tableView.screenX(card.x), tableView.screenY(card.y), card.id, target);
            if (clock.worthPresenting(step)) {
                clock.waitToPresent(step);
                presenter.presentFrame(target);
            }

            if (card.x + CardWidth <= 0 || card.x >= width) {
                ++step;
                break;
            }
        }
    }
}
