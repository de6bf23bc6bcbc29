/*
 * Hands control to runGame and returns its result as exit status.
 */
#include "app/Game.h"

int main(int, char**) { return runGame(); }
