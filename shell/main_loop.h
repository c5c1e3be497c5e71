// The main loop: waits for events, lets the shell act on its own (menu
// commands, window resize and close, close requests, global keys), hands the
// rest to the toolkit, and draws one frame whenever the queue runs empty.
#pragma once

#include <allegro5/allegro.h>

// Runs until the user exits (File > Exit or the window's close button,
// confirmed when the level has unsaved changes).
void run_main_loop();

