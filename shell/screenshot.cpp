#include "shell/screenshot.h"

#include <allegro5/allegro.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "editor/host.h"
#include "editor/mapfile/safe_file_write.h"
#include "editor/view/level_picture.h"
#include "shell/screenshot_name.h"

namespace {

constexpr size_t kMessageMax = 199;  // characters of the box's text

void report_failure(const std::string& why) {
  show_message_box("Screenshot Failed", "The screenshot could not be saved!",
                   why.substr(0, kMessageMax).c_str(), nullptr, MSGBOX_ERROR);
}

// Writes the level picture to `name`; false with the reason in `error`.
// Made like ivrel-tool render's, so that both give the same pixels. Running
// out of memory fails this screenshot only, not the editor.
bool write_picture(const std::string& name, std::string& error) {
  std::vector<uint8_t> png;
  try {
    if (!level_picture_png(png, error)) return false;
  } catch (const std::bad_alloc&) {
    error = "There is not enough memory for a picture of the whole level.";
    return false;
  }
  return replace_file_safely(name, png.data(), png.size(), error);
}

}  // namespace

void screenshot() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    report_failure("HOME is not set, so there is no folder to put it in.");
    return;
  }
  const std::string name =
      first_free_screenshot_name(home, [](const std::string& path) { return al_filename_exists(path.c_str()); });
  if (name.empty()) {
    report_failure(std::string("Every name from Ivrel-Screenshot-0000.png to Ivrel-Screenshot-") +
                   std::to_string(SCREENSHOT_LAST_NUMBER) + ".png is taken in " + home + ".");
    return;
  }
  std::string error;
  if (!write_picture(name, error)) {
    report_failure(name + ": " + error);
    return;
  }
  const std::string text = "(" + name + ")";
  show_message_box("Screenshot Saved", "A screenshot has been saved!", text.substr(0, kMessageMax).c_str(),
                   nullptr, MSGBOX_PLAIN);
}
