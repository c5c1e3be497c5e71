// Recovery copies of unsaved work: the shell's part. The copies are captured
// on the main loop's recovery tick and written by the worker thread
// (editor/recovery/); this file owns the tick, the session in the recovery
// folder, the start-up offer (shell/recovery_offer.cpp) and the status line
// prefix.
//
// Life of a copy: while the level has unsaved work, a change is captured at
// most RECOVERY_TICK_SECONDS after it was made and written off the loop; the
// copy is removed as soon as an event leaves no unsaved work, and at a normal
// exit.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// Start-up, once, after the first frame: opens this editor's session in the
// recovery folder, starts the worker, then asks about each copy left by an
// editor that did not close normally. A folder that cannot be used is
// reported once on stderr; editing goes on without copies.
void start_recovery();

// Main loop, once `event` has been handled: notes that the level may have
// changed, and on the recovery tick hands a capture to the worker. When the
// event left no unsaved work (a Save, a New or an Open, an undo back to the
// saved level), the copy is removed before the loop goes on, after the copy
// being written, if any.
void recovery_after_event(const ALLEGRO_EVENT& event);

// Normal exit: removes the copy and this editor's session.
void end_recovery();

// "(No Recovery) " while copies cannot be written, else "".
std::string recovery_status_prefix();
