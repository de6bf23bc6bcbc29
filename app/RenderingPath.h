#pragma once

// Chooses how SDL presents the display, before SDL starts. On a machine with
// no GPU, SDL's default path emulates OpenGL in software, which costs about
// 100 MiB and half a second at start-up and several milliseconds per frame
// for an 800x600 picture; its plain software path does the same job for a
// fraction of that. With a GPU the default path is kept: it scales the
// display to the monitor in hardware. Settings the user made are never
// overridden. The GPU is looked for as the device nodes an accelerated
// renderer would open under `devices` (dri/renderD*, dri/card*, nvidia0).
void chooseRenderingPath(const char* devices = "/dev");
