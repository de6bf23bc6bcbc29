#pragma once

// The app tests' SDL_Flip and SDL_UpdateRects (CountedPresents.cpp) stand in
// front of SDL's and count every present the game makes.
struct Presents {
    int frames = 0;  // SDL_Flip: whole pictures
    int partial = 0; // SDL_UpdateRects: areas
    int wholeScreenAreas = 0;
};
extern Presents presents;
