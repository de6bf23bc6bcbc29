#pragma once

#include <SDL.h>

#include <chrono>

// Every present of the display goes through here: whole frames and partial
// updates, the settling of partial updates, the pace of drag steps and what a
// whole picture costs. One for the whole run, held by the table; each present
// is handed the display as it is now, whose surface a change of mode (a
// window, a resize, full screen again) replaces. It knows nothing of input:
// whether more pointer motion waits is the caller's question.
class Presenter {
  public:
    // Presents the given areas of the display, each clipped to it first (SDL
    // expects rectangles wholly on the screen); areas wholly off it are skipped.
    //
    // Only the areas are copied out, which is far cheaper than a flip, but SDL
    // (sdl12-compat) shows a partial update at an event pump, and no sooner
    // than one display refresh after its previous present. Before the game
    // sleeps, `screenSettled` must make sure the last one was shown.
    void presentAreas(SDL_Surface* screen, const SDL_Rect* areas, int count);

    // Shows the whole display as it stands, at once: a repainted table, or a
    // frame of an animation (a glide step, a cascade card). Each frame must
    // reach the screen on its own, one refresh after the last, and a partial
    // update cannot promise that: SDL shows it no sooner than a refresh after
    // its previous present *ended*, so a frame paced a refresh after the
    // previous one starts misses that point by the time the present took, and
    // is shown only together with the next frame. An update of the whole
    // display is presented at once; SDL renders the whole display at every
    // present anyway, so only the copy of the unchanged pixels is added.
    void presentFrame(SDL_Surface* screen);

    // Shows the whole display surface again as it stands, nothing redrawn. The
    // window system forgets what a window showed once another window has
    // covered it or it was minimised, and SDL does not show it again by itself.
    void presentWholeScreen(SDL_Surface* screen);

    // True once every update presented is surely on the screen. While one may
    // still be waiting, each call sleeps a little (never past the point where
    // it is surely shown, and pumping events once it is due) and answers
    // false: the caller asks again, looking at the event queue in between.
    bool screenSettled();

    // A pointer can report a thousand moves a second, far more than the
    // display can show. Each move of a drag moves the image at once, but its
    // step is shown at most once per display refresh, counted from the end of
    // the last step's present; a step that is not due is left to be
    // overtaken by the next, or shown by the event loop once the pointer
    // stops. Whether a display refresh has passed since the last step shown:
    bool dragStepDue() const;
    void sleepUntilDragStepDue() const;
    // Presents the areas a drag step changed (as presentAreas) and counts it
    // as the step shown.
    void presentDragStep(SDL_Surface* screen, const SDL_Rect* areas, int count);

    using Clock = std::chrono::steady_clock;
    // What a whole picture takes to reach the screen, going by the last few
    // presentFrame calls: SDL copies every picture to the screen in software,
    // so this grows with the display's size, from a millisecond or two at
    // 800x600 to tens of milliseconds at 3840x2160. The least of the last few,
    // so that one slow present does not count as a slow screen; after a change
    // of size the old costs count until three new ones are known.
    Clock::duration frameCost() const;

  private:
    Clock::time_point nextDragStepDue() const;

    bool unsettled = false;
    Clock::time_point settledBy;
    Clock::time_point lastDragStepShown;
    static constexpr int FrameCosts = 3;
    Clock::duration frameCosts[FrameCosts] = {};
    int frameCostsKnown = 0;
};

// The clock of an animation that must be seen in real time (the glide, the
// cascade): its step n is due n display refreshes after it began, and shows
// when due. A step's picture is presented only when it can reach the screen
// before the next step is due, going by what a picture costs to present;
// otherwise the step is drawn but not presented, and the animation goes on
// with the next. So an animation lasts the same on any screen: a slow present
// skips pictures, never time. With the frame pacing of the tests off, every
// step is presented at once.
class AnimationClock {
  public:
    explicit AnimationClock(const Presenter& presenter);
    // Whether step `step`, just drawn, is worth presenting: no later step will
    // be due by the time its picture reached the screen.
    bool worthPresenting(int step) const;
    // Sleeps until a present of step `step` would show it when it is due.
    void waitToPresent(int step) const;

  private:
    using Clock = Presenter::Clock;
    Clock::time_point start;
    Clock::duration cost;
};
