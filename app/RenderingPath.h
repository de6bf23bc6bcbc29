#pragma once

// Chooses how SDL presents the display, before SDL starts. On a machine with
// no GPU, SDL's default path emulates OpenGL in software, which costs about
// 100 MiB and half a second at start-up and several milliseconds per frame
// for an 800x600 picture; its plain software path does the same job for a
// fraction of that. With a GPU the default path is kept: it scales the
// display to the monitor in hardware. Settings the user made are never
// overridden.
void chooseRenderingPath();

// Whether the machine shows a GPU device node that an accelerated renderer
// could use.
bool machineHasGpu();
