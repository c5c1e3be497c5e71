#include "shell/sheet_watch.h"

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "editor/general.h"
#include "editor/host.h"
#include "editor/sheets/sheet_names.h"
#include "editor/sheets/tilesheet_commands.h"
#include "editor/sheets/tilesheets.h"
#include "shell/app.h"

namespace {

constexpr ALLEGRO_EVENT_TYPE SHEETS_CHANGED = ALLEGRO_GET_EVENT_TYPE('I', 'v', 'S', 'h');
// A burst of changes (an image program writing a file in several steps) is
// one change once it has been quiet this long; a burst that goes on is
// reported anyway after the longest wait.
constexpr int QUIET_MS = 150;
constexpr int LONGEST_WAIT_MS = 600;
constexpr uint32_t WATCHED_CHANGES = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE |
                                     IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool names_a_sheet(const char* name) {
  return is_sheet_file_name(name, ".png") || is_sheet_file_name(name, ".tga");
}

// The thread that turns the kernel's notifications into SHEETS_CHANGED events.
class SheetWatcher {
 public:
  SheetWatcher(int inotify_fd, int control_fd, ALLEGRO_EVENT_SOURCE* source)
      : inotify_fd_(inotify_fd), control_fd_(control_fd), source_(source),
        thread_([this] { run(); }) {}

  // Watches `folder` from now on; "" watches nothing.
  void watch(const std::string& folder) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      wanted_ = folder;
    }
    const uint64_t one = 1;
    if (write(control_fd_, &one, sizeof one) < 0) {
    }  // the counter cannot overflow in practice; a lost wake-up is no harm
  }

 private:
  void run() {
    using Clock = std::chrono::steady_clock;
    int wd = -1;
    std::string watched;
    bool pending = false;
    Clock::time_point first_change;
    for (;;) {
      int timeout = -1;
      if (pending) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                Clock::now() - first_change).count();
        timeout = static_cast<int>(std::max<long long>(
            0, std::min<long long>(QUIET_MS, LONGEST_WAIT_MS - waited)));
      }
      pollfd fds[2] = {{inotify_fd_, POLLIN, 0}, {control_fd_, POLLIN, 0}};
      const int ready = poll(fds, 2, timeout);
      if (ready < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (ready == 0) {
        pending = false;
        ALLEGRO_EVENT event = {};
        event.user.type = SHEETS_CHANGED;
        al_emit_user_event(source_, &event, nullptr);
        continue;
      }
      if (fds[1].revents & POLLIN) {
        uint64_t count;
        if (read(control_fd_, &count, sizeof count) < 0) {
        }  // nonblocking: nothing to read is fine
        std::string folder;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          folder = wanted_;
        }
        if (folder != watched) {
          if (wd >= 0) inotify_rm_watch(inotify_fd_, wd);
          wd = folder.empty() ? -1 : inotify_add_watch(inotify_fd_, folder.c_str(), WATCHED_CHANGES);
          watched = folder;
          pending = false;
        }
      }
      if (fds[0].revents & POLLIN) {
        alignas(inotify_event) char buffer[16 * 1024];
        const ssize_t got = read(inotify_fd_, buffer, sizeof buffer);
        for (ssize_t at = 0; got > 0 && at < got;) {
          const inotify_event* change = reinterpret_cast<const inotify_event*>(buffer + at);
          at += sizeof(inotify_event) + change->len;
          if (change->wd != wd || wd < 0) continue;  // a folder watched before
          const bool folder_itself = change->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED);
          if (folder_itself || (change->len > 0 && names_a_sheet(change->name))) {
            if (!pending) first_change = Clock::now();
            pending = true;
          }
          if (change->mask & IN_IGNORED) wd = -1;  // the folder is gone
        }
      }
    }
  }

  int inotify_fd_, control_fd_;
  ALLEGRO_EVENT_SOURCE* source_;
  std::mutex mutex_;
  std::string wanted_;  // written by the main thread, read by the watcher
  std::thread thread_;  // last: started once everything above exists
};

SheetWatcher* watcher = nullptr;    // lives until the process ends
ALLEGRO_EVENT_SOURCE changed_source;
std::string watched_path;            // tile_load_path when the watch last followed it
bool failure_reported = false;       // a sheet that did not load has been reported

// Files the next load would read, in the order it reads them.
std::vector<std::string> sheet_files_of(const std::string& folder) {
  std::vector<std::string> tga, png;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (is_sheet_file_name(entry->d_name, ".tga")) tga.push_back(folder + "/" + entry->d_name);
      if (is_sheet_file_name(entry->d_name, ".png")) png.push_back(folder + "/" + entry->d_name);
    }
    closedir(dir);
  }
  std::vector<std::string>& files = tga.empty() ? png : tga;
  std::stable_sort(files.begin(), files.end(), tilesSort);
  return files;
}

// The first sheet file that does not decode; "" when all do.
std::string first_broken_sheet(const std::vector<std::string>& files) {
  const int flags = al_get_new_bitmap_flags();
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  std::string broken;
  for (const std::string& file : files) {
    ALLEGRO_BITMAP* sheet = al_load_bitmap(file.c_str());
    if (!sheet) {
      broken = file;
      break;
    }
    al_destroy_bitmap(sheet);
  }
  al_set_new_bitmap_flags(flags);
  return broken;
}

void reload_changed_sheets() {
  const std::string broken = first_broken_sheet(sheet_files_of(tile_load_path));
  if (!broken.empty()) {
    if (!failure_reported)
      std::fprintf(stderr, "Ivrel: tile sheet '%s' does not load; the previous sheets stay.\n",
                   broken.c_str());
    failure_reported = true;
    return;
  }
  failure_reported = false;
  const int sheet = sheet_combo_selected();
  reload_tiles();
  if (sheet < static_cast<int>(tileSheets.size())) sheet_combo_set_selected(sheet);
}

bool same_folder(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return !a.empty() && !b.empty() && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void follow_tile_folder() {
  watched_path = tile_load_path;
  // Each load copies the sheets into the copy folder: watching that folder
  // itself would reload for ever.
  const bool copies_itself = same_folder(tile_load_path, tile_sheet_copy_dir());
  watcher->watch(copies_itself ? "" : tile_load_path);
}

}  // namespace

void start_sheet_watch() {
  if (watcher) return;
  const int inotify_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  const int control_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (inotify_fd < 0 || control_fd < 0) {
    std::fprintf(stderr, "Ivrel: tile sheets are not watched for changes: %s\n",
                 std::strerror(errno));
    if (inotify_fd >= 0) close(inotify_fd);
    if (control_fd >= 0) close(control_fd);
    return;
  }
  al_init_user_event_source(&changed_source);
  al_register_event_source(queue, &changed_source);
  watcher = new SheetWatcher(inotify_fd, control_fd, &changed_source);
  follow_tile_folder();
}

void sheet_watch_after_event(const ALLEGRO_EVENT& event) {
  if (!watcher) return;
  if (tile_load_path != watched_path) follow_tile_folder();
  if (event.type == SHEETS_CHANGED) reload_changed_sheets();
}
