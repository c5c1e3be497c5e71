// Watches the X screen from outside while a program starts: what a person in
// front of it would see, and when, with no help from the program.
//
//   screen_watch [--settle MS] [--timeout MS] [--save DIR] -- PROGRAM [ARGS...]
//
// The DAMAGE extension reports every drawing on the screen (any window, the
// root included); after each report the whole screen is read back, and a
// screen that differs from the one before is a new state. PROGRAM is started
// after the first reading and ended (its process group: SIGTERM, then
// SIGKILL) once the screen has not changed for --settle milliseconds
// (default 1500). A change is a colour channel that moved by more than one
// step: Mesa's software renderer rounds some mid-tones (al_map_rgb_f(0.5, ...))
// to 127 in one frame and 128 in the next, which nobody can see. Output on stdout, times in milliseconds since the launch:
//   state MS HASH       one line per screen state, in order
//   settled MS COUNT    the time of the last state and the number of states
// --save DIR writes every state as DIR/state-NN.png, to be looked at (every
// row filtered on its own, so that a reader can decode single rows).
// Exit status 0, or 2 for bad arguments or no DAMAGE, 3 when the screen never
// settled within --timeout (default 60000), 4 when PROGRAM ended first.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "editor/view/png_encoder.h"

namespace {

double now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel, alpha 255
  uint64_t hash = 0;
};

// The whole root window as RGBA. Reads 24- and 32-bit TrueColor screens.
bool read_screen(Display* dpy, Window root, ScreenPicture& out) {
  XWindowAttributes attributes;
  XGetWindowAttributes(dpy, root, &attributes);
  XImage* image = XGetImage(dpy, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  out.width = image->width;
  out.height = image->height;
  out.rgba.resize((size_t)out.width * out.height * 4);
  uint64_t hash = 1469598103934665603ull;
  uint8_t* p = out.rgba.data();
  const bool bgrx = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                    image->red_mask == 0xff0000 && image->green_mask == 0xff00 && image->blue_mask == 0xff;
  for (int y = 0; y < out.height; y++) {
    const uint8_t* row = reinterpret_cast<const uint8_t*>(image->data) + (size_t)y * image->bytes_per_line;
    for (int x = 0; x < out.width; x++, p += 4) {
      if (bgrx) {  // the usual layout: read the bytes as they lie
        p[0] = row[4 * x + 2];
        p[1] = row[4 * x + 1];
        p[2] = row[4 * x];
      } else {
        const unsigned long pixel = XGetPixel(image, x, y);
        p[0] = (uint8_t)((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
        p[1] = (uint8_t)((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
        p[2] = (uint8_t)((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
      }
      p[3] = 255;
      uint32_t word;
      std::memcpy(&word, p, 4);
      hash = (hash ^ word) * 1099511628211ull;
    }
  }
  out.hash = hash;
  XDestroyImage(image);
  return true;
}

// Whether a person could tell the two screens apart (see the top).
bool visibly_different(const ScreenPicture& a, const ScreenPicture& b) {
  if (a.width != b.width || a.height != b.height) return true;
  if (a.hash == b.hash) return false;
  for (size_t i = 0; i < a.rgba.size(); i++)
    if (std::abs((int)a.rgba[i] - (int)b.rgba[i]) > 1) return true;
  return false;
}

void save_state(const std::string& dir, int index, const ScreenPicture& s) {
  RgbaRows rows;
  rows.pixels = s.rgba.data();
  rows.pitch = (std::ptrdiff_t)s.width * 4;
  rows.width = s.width;
  rows.height = s.height;
  rows.tile_height = 1;  // every row on its own (Sub): a reader can take any row alone
  std::vector<uint8_t> png;
  if (!encode_png(rows, png)) return;
  char name[32];
  std::snprintf(name, sizeof name, "/state-%02d.png", index);
  std::ofstream(dir + name, std::ios::binary).write((const char*)png.data(), (std::streamsize)png.size());
}

void end_program(pid_t pid) {
  kill(-pid, SIGTERM);
  for (int i = 0; i < 100; i++) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(20000);
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

int usage() {
  std::fprintf(stderr, "usage: screen_watch [--settle MS] [--timeout MS] [--save DIR] -- PROGRAM [ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double settle = 1500, timeout = 60000;
  std::string save_dir;
  int at = 1;
  for (; at < argc && std::strcmp(argv[at], "--") != 0; at++) {
    if (at + 1 >= argc) return usage();
    if (!std::strcmp(argv[at], "--settle")) settle = std::atof(argv[++at]);
    else if (!std::strcmp(argv[at], "--timeout")) timeout = std::atof(argv[++at]);
    else if (!std::strcmp(argv[at], "--save")) save_dir = argv[++at];
    else return usage();
  }
  if (at + 1 >= argc) return usage();
  char** program = argv + at + 1;

  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "screen_watch: cannot open the display\n");
    return 2;
  }
  int damage_event = 0, damage_error = 0;
  if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
    std::fprintf(stderr, "screen_watch: the X server has no DAMAGE extension\n");
    return 2;
  }
  const Window root = DefaultRootWindow(dpy);
  const Damage damage = XDamageCreate(dpy, root, XDamageReportNonEmpty);
  ScreenPicture shown;
  read_screen(dpy, root, shown);

  const double start = now_ms();
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // its own group, so that every process it starts ends with it
    execvp(program[0], program);
    std::fprintf(stderr, "screen_watch: cannot run %s: %s\n", program[0], std::strerror(errno));
    _exit(127);
  }
  setpgid(pid, pid);

  int states = 0;
  double last_change = -1;
  int status = 0;
  for (;;) {
    const double now = now_ms() - start;
    if (states > 0 && now - last_change >= settle) break;
    if (now >= timeout) {
      status = 3;
      break;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::printf("exited %.1f\n", now);
      return 4;
    }
    if (!XPending(dpy)) {
      pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
      const double wait = states > 0 ? settle - (now - last_change) : 50;
      poll(&fd, 1, (int)std::min(wait + 1, 50.0));
      if (!XPending(dpy)) continue;
    }
    const double seen = now_ms() - start;
    bool damaged = false;
    while (XPending(dpy)) {
      XEvent event;
      XNextEvent(dpy, &event);
      damaged = damaged || event.type == damage_event + XDamageNotify;
    }
    if (!damaged) continue;
    // No other client draws while the screen is read: what is read is one
    // screen, and the next frame cannot land before it is seen.
    XGrabServer(dpy);
    XDamageSubtract(dpy, damage, None, None);
    ScreenPicture screen;
    const bool read = read_screen(dpy, root, screen);
    XUngrabServer(dpy);
    XFlush(dpy);
    if (!read || !visibly_different(screen, shown)) continue;
    shown = std::move(screen);
    last_change = seen;
    std::printf("state %.1f %016llx\n", seen, (unsigned long long)shown.hash);
    if (!save_dir.empty()) save_state(save_dir, states, shown);
    states++;
  }
  if (status == 0) std::printf("settled %.1f %d\n", last_change, states);
  else std::printf("timeout\n");
  std::fflush(stdout);
  end_program(pid);
  XDamageDestroy(dpy, damage);
  XCloseDisplay(dpy);
  return status;
}
