#include "shell/recovery_offer.h"

#include <ctime>
#include <string>

#include "editor/file_system.h"
#include "editor/general.h"
#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/level_state.h"
#include "editor/mapfile/file_names.h"
#include "editor/mapfile/mapfile.h"
#include "editor/mapfile/save_target.h"
#include "editor/recovery/recovery_copy_check.h"
#include "editor/recovery/recovery_folder.h"
#include "editor/recovery/recovery_worker.h"
#include "editor/sheets/tilesheet_commands.h"
#include "shell/map_commands.h"

namespace {

std::string clock_time(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm local;
  char text[16] = "??:??:??";
  if (localtime_r(&t, &local)) std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// The answer to the question about `info`: 1 Yes, 2 No, 0 closed.
int ask_about(const RecoveryInfo& info) {
  const std::string name = info.original.empty() ? "a new map" : last_path_component(info.original);
  const std::string text =
      "Recover the unsaved changes to " + name + ", saved at " + clock_time(info.written) + "?";
  return show_message_box("Recover Unsaved Changes", "Ivrel did not close normally.", text.c_str(),
                          nullptr, MSGBOX_YES_NO | MSGBOX_QUESTION);
}

// The tile folder and tile size the copy was made with become this run's
// (the settings file keeps its own), so that its tiles read back as painted.
void use_tiles_of(const RecoveryInfo& info) {
  bool reload = false;
  if (!info.tiles_folder.empty() && info.tiles_folder != tile_load_path &&
      is_folder(info.tiles_folder)) {
    tile_load_path = info.tiles_folder;
    reload = true;
  }
  const int tile_size = General::tileSize;
  apply_level_type(info.layout);  // may set the tile size, as an Open of such a file does
  if (info.tile_size > 0) {
    General::tileSize = info.tile_size;
    if (my_tile_size >= 0) my_tile_size = info.tile_size;
  }
  if (reload || General::tileSize != tile_size) reload_tiles();
}

// Makes the copy the editor's level, changed, under its original name.
bool open_recovered(const RecoveryFolder& folder, const OrphanCopy& orphan) {
  const RecoveryInfo& info = orphan.info;
  use_tiles_of(info);
  Iv_Leveleditor& editor = *levelEditor;
  if (!editor.read_level_file(folder.copy_path(orphan), info.layout)) return false;
  editor.level_type =
      info.level_type == info.layout ? info.layout : apply_level_type(info.level_type);
  editor.changed = true;
  editor.filename = info.original;
  editor.short_filename = last_path_component(info.original);
  if (info.original_unloadable) editor.unloadable_file = info.original;  // Save still asks
  if (!info.original.empty()) {
    // Save As starts beside the original file.
    if (editor.save_dir) al_destroy_path(editor.save_dir);
    editor.save_dir = al_create_path_for_directory(folder_of(info.original).c_str());
  }
  setTitle();
  refresh_layers_after_open();
  editor.resizeScrollpane();
  level_pane_scroll_to_origin();
  return true;
}

void report_unreadable(RecoveryFolder& folder, OrphanCopy& orphan, const std::string& message) {
  std::string where;
  const bool kept = folder.set_aside(orphan, where);
  const std::string text = kept ? "The recovery copy was kept in " + where + "."
                                : "The recovery copy stays in " + folder.path() + ".";
  show_message_box("Load Error", message.c_str(), text.c_str(), nullptr, MSGBOX_PLAIN);
}

}  // namespace

void offer_recovery_copies(RecoveryFolder& folder, RecoveryWorker& worker) {
  bool recovered = false;
  for (OrphanCopy& orphan : folder.claim_orphans()) {
    if (recovered) {  // one level at a time: the rest wait for a later start
      folder.release(orphan);
      continue;
    }
    if (!orphan.readable) {
      report_unreadable(folder, orphan, "The recovery file could not be read.");
      continue;
    }
    const int answer = ask_about(orphan.info);
    if (answer == 2) {
      folder.discard(orphan);
      continue;
    }
    if (answer != 1) {
      folder.release(orphan);
      continue;
    }
    std::string bytes, message = map_check_message(MapCheck::Open);
    if (!read_whole_file(folder.copy_path(orphan), bytes) ||
        !check_recovery_copy(bytes, orphan.info.layout, General::startLayers,
                             current_tile_numbering(), message)) {
      report_unreadable(folder, orphan, message);
      continue;
    }
    if (!open_recovered(folder, orphan)) {  // the loader has said why
      std::string where;
      folder.set_aside(orphan, where);
      continue;
    }
    folder.adopt(orphan);
    worker.assume_written(bytes);
    recovered = true;
  }
}
