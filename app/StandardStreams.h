#pragma once

// Readies standard input, output and error for whatever the game was started
// with (a terminal, a file, a pipe, /dev/full, nothing at all): every line
// printed reaches its reader at once, and a reader that has gone away never
// ends the game.
void prepareStandardStreams();
