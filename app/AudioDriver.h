#pragma once

// Chooses SDL's audio driver, before SDL starts. The game starts SDL's audio
// but plays no sound, and a real driver costs for nothing: ALSA's starts a
// thread that wakes ten times a second for as long as the game runs, adds
// start-up time and memory, and prints its complaints on a machine without a
// sound card. SDL's silent "dummy" driver is chosen instead, unless the user
// chose a driver.
void chooseAudioDriver();
