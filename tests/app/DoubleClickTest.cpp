#include "GameFixture.h"

#include <string>

#include "CardQueries.h"
#include "graphics/Timing.h"

namespace {

// Puts `id` face up on top of column `n`'s cards, in place of its top card.
void topOfColumn(int n, int id) {
    Pile* column = table.pile(FirstColumnPile + n - 1);
    column->popTop();
    Card c(id);
    column->cards().push(c);
    column->layout();
}

std::vector<SDL_Event> clickAt(CardPoint p, int dx = 0) {
    return {press(SDL_BUTTON_LEFT, p.x + dx, p.y), release(SDL_BUTTON_LEFT, p.x + dx, p.y)};
}

constexpr int AceOfHearts = 13;
constexpr int SevenOfHearts = 19;

} // namespace

// Two left clicks on an ace at a column's top send it home, as a right click
// would, and leave nothing lifted; on a card no foundation takes, or too far
// apart in place, they are two clicks, each lifting the card and putting it
// back.
TEST_F(GameTest, ADoubleClickSendsACardHome) {
    const struct {
        const char* what;
        int card;
        int secondDx;
        bool home;
    } rows[] = {
        {"an ace", AceOfHearts, 0, true},
        {"an ace, the second press two points aside", AceOfHearts, 2, true},
        {"a seven, which no foundation takes", SevenOfHearts, 0, false},
        {"an ace, the second press ten points aside", AceOfHearts, 10, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        topOfColumn(4, row.card);
        table.draw();
        const CardPoint centre = topCardCentre(*table.pile(FirstColumnPile + 3));
        std::vector<SDL_Event> events = clickAt(centre);
        for (const SDL_Event& e : clickAt(centre, row.secondDx))
            events.push_back(e);
        play(events);
        EXPECT_FALSE(dragging);
        EXPECT_EQ(table.pile(FirstFoundationPile)->size(), row.home ? 1 : 0);
        EXPECT_EQ(table.pile(FirstColumnPile + 3)->size(), row.home ? 3 : 4);
        Pile* column = table.pile(FirstColumnPile + 3);
        if (!row.home) {
            EXPECT_EQ(column->cards()[3].id, row.card) << "the card was carried off";
        }
    }
}

// Presses further apart than the desktop's double-click time are two clicks.
TEST_F(GameTest, PressesFurtherApartInTimeAreTwoClicks) {
    topOfColumn(4, AceOfHearts);
    table.draw();
    const CardPoint centre = topCardCentre(*table.pile(FirstColumnPile + 3));
    play(clickAt(centre));
    SDL_Delay(DoubleClickMillis + 100);
    play(clickAt(centre));
    EXPECT_EQ(table.pile(FirstFoundationPile)->size(), 0);
    EXPECT_EQ(table.pile(FirstColumnPile + 3)->size(), 4);
}
