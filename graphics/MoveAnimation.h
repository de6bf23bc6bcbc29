#pragma once

// The point at fraction t of the way from (x0, y0) to (x1, y1), each
// coordinate rounded half up. Single precision on purpose: the glide's frame
// count and positions depend on it.
void interpolatePoint(int x0, int y0, int x1, int y1, float t, int* x, int* y);
