#pragma once

// The app tests' SDL_Flip and SDL_UpdateRects (CountedPresents.cpp) stand in
// front of SDL's and count every present the game makes.
struct Presents {
    int frames = 0;  // SDL_Flip: whole pictures
    int partial = 0; // SDL_UpdateRects: areas
    int wholeScreenAreas = 0;
    // Whether SDL is asked to show them. Showing the picture is nearly all
    // that a present costs on the dummy display (SDL scales every one to its
    // 1024x768 window); a test that never looks at the window may count the
    // presents without it.
    bool shownBySdl = true;
};
extern Presents presents;
