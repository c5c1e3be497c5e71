// The shell's own native dialogs (the editor's go through editor/host.h).
// Each clears the toolkit's key state afterwards: the key-up events of the
// keys pressed in the dialog never reached the program.
#pragma once

#include <string>

// A Yes/No question; true only for Yes.
bool ask_yes_no(const char* title, const char* heading, const char* text);

// Native file chooser for one existing file, titled `title`, pattern "*.*",
// starting in `start_dir`. The chosen path, or "" when cancelled.
std::string choose_existing_file(const char* title, const std::string& start_dir);

// Runs a native chooser with Allegro's `mode` flags; its single chosen path
// or "" (cancelled, or more than one).
std::string run_file_chooser(const std::string& start, const char* title, const char* patterns,
                             int mode);
