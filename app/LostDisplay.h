#pragma once

// Makes the loss of the X connection (the server ended, the user logged out)
// end the game at once with status 1 and one line on standard error, whatever
// the game is doing: starting, loading, painting, waiting, animating or
// running its exit handlers. Called before SDL first talks to the display.
// Does nothing when the build has no X11.
void endGameOnLostDisplay();
