/*
 * Wraps Allegro's native message box and file chooser. Each chooser run is bracketed by
 * before_modal_box and after_modal_box, even when the chooser could not be created.
 */
#include "shell/dialogs.h"

#include <allegro5/allegro_native_dialog.h>

#include "editor/host.h"
#include "shell/app.h"
#include "shell/modal_input.h"

bool ask_yes_no(const char* title, const char* heading, const char* text) {
  // Only a result of 1 counts as Yes; No or closing the box gives false.
  return show_message_box(title, heading, text, nullptr, MSGBOX_YES_NO) == 1;
}

std::string run_file_chooser(const std::string& start, const char* title, const char* patterns,
                             int mode) {
  ALLEGRO_FILECHOOSER* chooser = al_create_native_file_dialog(start.c_str(), title, patterns, mode);
  std::string result;
  before_modal_box();
  if (chooser) {
    // A cancelled dialog or more than one chosen path leaves result as "".
    if (al_show_native_file_dialog(display, chooser) && al_get_native_file_dialog_count(chooser) == 1)
      result = al_get_native_file_dialog_path(chooser, 0);
    al_destroy_native_file_dialog(chooser);
  }
  after_modal_box();
  return result;
}

std::string choose_existing_file(const char* title, const std::string& start_dir) {
  return run_file_chooser(start_dir, title, "*.*", ALLEGRO_FILECHOOSER_FILE_MUST_EXIST);
}
