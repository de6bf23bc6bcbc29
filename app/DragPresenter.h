#pragma once

// A pointer can report a thousand moves a second, far more than the display
// can show. Each move of a drag moves the image at once, but the screen is
// brought up to date at most once per display refresh, and never for a move
// that more pointer motion already waiting in the queue will overtake. The
// last position is always shown: the event loop asks for it as soon as the
// queue runs dry.
class DragPresenter {
  public:
    // After the drag image has moved.
    void moved();
    // Whether a move is still to be shown.
    bool pending() const;
    // Shows the image where it stands, or, if the last refresh was too recent,
    // waits for the next one and leaves the showing to the caller's next turn.
    void showPending();
};

extern DragPresenter dragPresenter;
