#pragma once

#include <SDL.h>

#include <chrono>

class Table;

// Spaces the frames of an animation at least one display refresh apart. The
// first frame goes out at once; each later wait returns at the next deadline.
// When a frame overruns, the schedule restarts from now rather than bursting
// to catch up.
class FramePacer {
  public:
    FramePacer();
    void waitForNextFrame();

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline;
};

// When pixels reach the screen: partial presents and their settling, and the
// coalescing of drag steps. One for the whole run (`presenter`), as there is
// one display.
class Presenter {
  public:
    // Presents the given areas of the display, each clipped to it first (SDL
    // expects rectangles wholly on the screen); areas wholly off it are skipped.
    //
    // Only the areas are copied out, which is far cheaper than a flip, but SDL
    // (sdl12-compat) shows a partial update at an event pump, and no sooner
    // than one display refresh after its previous present. A caller about to
    // sleep must therefore let `settle` make sure the last one was shown.
    void presentAreas(SDL_Surface* screen, const SDL_Rect* areas, int count);

    // Shows a frame of an animation (a glide step, a cascade card) at once:
    // the whole display as it stands. Each frame must reach the screen on its
    // own, one refresh after the last, and a partial update cannot promise
    // that: SDL shows it no sooner than a refresh after its previous present
    // *ended*, so a frame paced a refresh after the previous one starts
    // misses that point by the time the present took, and is shown only
    // together with the next frame. An update of the whole display is
    // presented at once; SDL renders the whole display at every present
    // anyway, so only the copy of the unchanged pixels is added.
    void presentFrame(SDL_Surface* screen);

    // Shows the whole display surface again as it stands, nothing redrawn. The
    // window system forgets what a window showed once another window has
    // covered it or it was minimised, and SDL does not show it again by itself.
    void presentWholeScreen(SDL_Surface* screen);

    // True while a partial update may still be waiting to be shown. Call it
    // again until it answers false; each call sleeps a little, never past the
    // point where the update is surely shown, and pumps events once it is due.
    bool settle();

    // A pointer can report a thousand moves a second, far more than the
    // display can show. Each move of a drag moves the image at once, but the
    // screen is brought up to date at most once per display refresh, and never
    // for a move that more pointer motion already waiting in the queue will
    // overtake. The last position is always shown: the event loop asks for it
    // as soon as the queue runs dry.
    //
    // After the table's drag image has moved with the pointer. When SDL's
    // queue overflowed, the pointer's own state is the truth: the caller's
    // `catchUpWithPointer` moves the image there (and ends the drag if the
    // release was lost with the motion), and answers whether the drag goes on.
    void dragMoved(Table& table, bool (*catchUpWithPointer)());
    // Whether a move of a drag in progress is still to be shown.
    bool dragPending(const Table& table, bool dragging) const;
    // Shows the image where it stands, or, if the last refresh was too recent,
    // waits for the next one and leaves the showing to the caller's next turn.
    void showPendingDrag(Table& table, bool dragging);

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextDragRefresh() const;
    void showDrag(Table& table);

    bool unsettled = false;
    Clock::time_point settledBy;
    Clock::time_point lastDragShown;
    // A burst of pointer motion larger than the queue (a fast mouse while the
    // game was busy) loses its newest events, the last position among them
    // and perhaps the button's release.
    bool queueOverflowed = false;
};

extern Presenter presenter;
