#pragma once

// Chooses how SDL presents the display, before SDL starts. On a machine with
// no GPU, SDL's default path emulates OpenGL in software, which costs about
// 100 MiB and half a second at start-up and several milliseconds per frame
// for an 800x600 picture; its plain software path does the same job for a
// fraction of that. On that path SDL also scales every picture to the screen
// in software, and its smooth scaling costs some 40 ms a picture at 1920x1080
// and 200 ms at 3840x2160 (3 and 14 ms nearest-pixel, measured under Xvfb),
// so the software path scales nearest-pixel: animations then keep their pace
// on large screens, and the card art stays sharp where smooth scaling would
// blur it. With a GPU the default path is kept: it scales the display to the
// monitor in hardware. Settings the user made are never overridden. The GPU
// is looked for as the device nodes an accelerated renderer would open under
// `devices` (dri/renderD*, dri/card*, nvidia0).
void chooseRenderingPath(const char* devices = "/dev");
