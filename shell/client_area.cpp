#include "shell/client_area.h"

#include <allegro5/allegro_x.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtk/gtkx.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "shell/gtk_window.h"

// Exported by the native-dialog add-on but declared in none of its headers.
extern "C" GtkWidget* _al_gtk_get_window(ALLEGRO_DISPLAY*);

namespace {

constexpr useconds_t kPollMicroseconds = 4000;

// What GTK's thread sees of the window: the menu bar and the socket that
// holds the drawing area (Allegro's own X window, the plug).
struct AreaState {
  bool has_menu = false, menu_placed = false;
  GtkAllocation socket = {0, 0, 0, 0};
  int plug_w = -1, plug_h = -1;  // the X window's size now; -1 = unknown
};

// Runs on GTK's thread.
void read_area_state(GtkWidget* window, Window plug, AreaState& state) {
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
  if (!box || !GTK_IS_CONTAINER(box)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(box));
  for (GList* child = children; child; child = child->next) {
    GtkWidget* widget = GTK_WIDGET(child->data);
    if (GTK_IS_MENU_BAR(widget)) {
      GtkAllocation menu;
      gtk_widget_get_allocation(widget, &menu);
      state.has_menu = true;
      state.menu_placed = gtk_widget_get_mapped(widget) && menu.height > 1;
    } else if (GTK_IS_SOCKET(widget)) {
      gtk_widget_get_allocation(widget, &state.socket);
    }
  }
  g_list_free(children);
  // On GTK's own connection, so every resize GTK asked for is done by now.
  Window root;
  int x, y;
  unsigned w, h, border, depth;
  if (XGetGeometry(GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(window)), plug, &root, &x, &y, &w, &h, &border,
                   &depth)) {
    state.plug_w = (int)w;
    state.plug_h = (int)h;
  }
}

bool settled(const AreaState& s) {
  if (s.has_menu && !s.menu_placed) return false;
  return s.socket.height > 1 && s.plug_w == s.socket.width && s.plug_h == s.socket.height;
}

}  // namespace

void wait_for_settled_client_area(ALLEGRO_DISPLAY* display, double limit_seconds) {
  GtkWidget* window = _al_gtk_get_window(display);
  const Window plug = (Window)al_get_x_window_id(display);
  if (!window || !plug) return;
  const double give_up = al_get_time() + limit_seconds;
  while (al_get_time() < give_up) {
    auto state = std::make_shared<AreaState>();
    if (ask_gtk([window, plug, state] { read_area_state(window, plug, *state); }, std::chrono::milliseconds(500)) &&
        settled(*state))
      return;
    usleep(kPollMicroseconds);
  }
}
