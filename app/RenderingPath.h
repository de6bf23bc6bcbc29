#pragma once

// Chooses how SDL presents the display, before SDL starts. On a machine with
// no GPU, SDL's default path emulates OpenGL in software, which costs about
// 100 MiB and half a second at start-up and several milliseconds per frame for
// an 800x600 picture; its plain software path does the same job for a fraction
// of that. The game draws its table at the display's own size, so SDL only
// copies it to the screen; it scales a picture only where the game falls back
// to its 800x600 table on a larger screen, and there its smooth scaling costs
// some 40 ms a picture at 1920x1080 and 200 ms at 3840x2160 (3 and 14 ms
// nearest-pixel, measured under Xvfb), so the software path scales nearest-
// pixel: animations keep their pace, and the card art stays sharp where smooth
// scaling would blur it. With a GPU the default path is kept. Settings the
// user made are never overridden. The GPU is looked for as the device nodes an
// accelerated renderer would open under `devices` (dri/renderD*, dri/card*,
// nvidia0).
//
// On the software path, the game's choice or the user's, SDL is also kept from
// OpenGL altogether. When its software renderer cannot be made (short of
// memory on a large screen), SDL tries its OpenGL renderers next; without a
// GPU those only emulate OpenGL at a greater cost, and on X11 their failure
// reaches Xlib's default error handler, which prints a page of GLX errors and
// ends the process. With no OpenGL library to load, that attempt fails as
// plainly as the first, and the game's own fallback or its "Unable to set"
// line follows.
void chooseRenderingPath(const char* devices = "/dev");
