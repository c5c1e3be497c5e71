/* wm_close WINDOW_ID
 *
 * Does what a window manager does when the user clicks a window's close
 * button: sends the WM_PROTOCOLS / WM_DELETE_WINDOW client message to the
 * window. (xdotool's windowclose destroys the window instead, which kills an
 * X client outright and is not what the end-to-end tests mean by "close".)
 *
 * WINDOW_ID is decimal or 0x-hex, as printed by xdotool or xwininfo.
 * Exit status: 0 sent; 1 no such window, or it does not take part in
 * WM_DELETE_WINDOW (nothing sent); 2 usage error or no X display.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A bad window id would otherwise end the program inside Xlib with a
 * generic message; say which id it was instead. */
static unsigned long target_id;
static int on_x_error(Display *dpy, XErrorEvent *err) {
  char text[256];
  XGetErrorText(dpy, err->error_code, text, sizeof text);
  fprintf(stderr, "wm_close: window 0x%lx: %s\n", target_id, text);
  exit(1);
}

static int wants_delete_window(Display *dpy, Window w, Atom delete_window) {
  Atom *protocols = NULL;
  int count = 0, found = 0;
  if (XGetWMProtocols(dpy, w, &protocols, &count)) {
    for (int i = 0; i < count; i++)
      if (protocols[i] == delete_window) found = 1;
    XFree(protocols);
  }
  return found;
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: wm_close WINDOW_ID\n");
    return 2;
  }
  char *end = NULL;
  unsigned long id = strtoul(argv[1], &end, 0);
  if (!end || *end != '\0' || id == 0) {
    fprintf(stderr, "wm_close: bad window id '%s'\n", argv[1]);
    return 2;
  }
  Display *dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "wm_close: cannot open display\n");
    return 2;
  }
  target_id = id;
  XSetErrorHandler(on_x_error);
  Window w = (Window)id;
  Atom wm_protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
  Atom delete_window = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  if (!wants_delete_window(dpy, w, delete_window)) {
    fprintf(stderr, "wm_close: window 0x%lx does not list WM_DELETE_WINDOW\n", id);
    XCloseDisplay(dpy);
    return 1;
  }

  XEvent ev;
  memset(&ev, 0, sizeof ev);
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = wm_protocols;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = (long)delete_window;
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, w, False, NoEventMask, &ev);
  XSync(dpy, False);
  XCloseDisplay(dpy);
  return 0;
}
