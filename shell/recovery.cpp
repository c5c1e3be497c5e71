#include "shell/recovery.h"

#include <cstdio>
#include <memory>

#include "editor/leveleditor.h"
#include "editor/level_state.h"
#include "editor/recovery/recovery_capture.h"
#include "editor/recovery/recovery_folder.h"
#include "editor/recovery/recovery_location.h"
#include "editor/recovery/recovery_worker.h"
#include "shell/app.h"
#include "shell/recovery_offer.h"

namespace {

// Posted by the worker after each job, so that the status line follows.
constexpr ALLEGRO_EVENT_TYPE RECOVERY_JOB_DONE = ALLEGRO_GET_EVENT_TYPE('I', 'v', 'R', 'c');

RecoveryFolder folder;                    // this editor's session; the worker's once it runs
std::unique_ptr<RecoveryWorker> worker;   // null before start_recovery and after end_recovery
ALLEGRO_TIMER* tick_timer = nullptr;      // runs while changes may be waiting to be copied
ALLEGRO_EVENT_SOURCE job_done_source;     // the worker's RECOVERY_JOB_DONE events
bool tick_running = false;
bool maybe_changed = false;   // an event since the last tick may have changed the level
bool copy_may_exist = false;  // a copy was handed to the worker and not removed since
bool folder_failed = false;   // the session could not be opened at start-up
bool failure_reported = false;  // the one line on stderr has been written

void report_failure_once(const std::string& why) {
  if (failure_reported) return;
  failure_reported = true;
  std::fprintf(stderr, "Ivrel: unsaved work cannot be kept for recovery: %s\n", why.c_str());
}

// Events that cannot change the level: timer ticks (redraws, menu item
// updates, this file's own) and the worker's reports.
bool may_change_level(const ALLEGRO_EVENT& event) {
  return event.type != ALLEGRO_EVENT_TIMER && event.type != RECOVERY_JOB_DONE;
}

void tick() {
  if (!maybe_changed) {  // a quiet second: no more ticks until the next change
    al_stop_timer(tick_timer);
    tick_running = false;
    return;
  }
  maybe_changed = false;
  if (!levelEditor->has_unsaved_work()) return;  // its copy went with the event that saved it
  std::unique_ptr<RecoveryCapture> capture = worker->take_buffer();
  capture_level(*levelEditor, *capture);
  worker->submit(std::move(capture));
  copy_may_exist = true;
}

}  // namespace

void start_recovery() {
  std::string error;
  if (!folder.open(recovery_folder_from_environment(), error)) {
    folder_failed = true;
    report_failure_once(error);
  }
  al_init_user_event_source(&job_done_source);
  al_register_event_source(queue, &job_done_source);
  tick_timer = al_create_timer(RECOVERY_TICK_SECONDS);
  al_register_event_source(queue, al_get_timer_event_source(tick_timer));
  worker = std::make_unique<RecoveryWorker>(folder, [] {
    ALLEGRO_EVENT event = {};
    event.user.type = RECOVERY_JOB_DONE;
    al_emit_user_event(&job_done_source, &event, nullptr);
  });
  offer_recovery_copies(folder, *worker);
  // A recovered level is a copy already; anything else starts unchanged.
  copy_may_exist = folder.has_copy();
}

void recovery_after_event(const ALLEGRO_EVENT& event) {
  if (!worker) return;
  if (event.type == ALLEGRO_EVENT_TIMER && event.timer.source == tick_timer) {
    tick();
  } else if (event.type == RECOVERY_JOB_DONE) {
    const RecoveryWorker::Status status = worker->status();
    if (status.failing) report_failure_once(status.error);
  } else if (may_change_level(event)) {
    if (copy_may_exist && !levelEditor->has_unsaved_work()) {
      worker->remove_copy();  // saved, replaced or undone: nothing left to recover
      copy_may_exist = false;
    }
    maybe_changed = true;
    if (!tick_running) al_start_timer(tick_timer);
    tick_running = true;
  }
}

void end_recovery() {
  if (!worker) return;
  worker.reset();  // the copy being written is finished first
  folder.close();
}

std::string recovery_status_prefix() {
  if (!worker) return folder_failed ? "(No Recovery) " : "";
  const RecoveryWorker::Status status = worker->status();
  const bool failing = status.failing || (folder_failed && status.writes == 0);
  return failing ? "(No Recovery) " : "";
}
