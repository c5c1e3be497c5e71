/*
 * Works on the GTK window from the main thread by posting one-shot idle callbacks, which run on
 * GTK's thread. Requests that need no answer (minimum size, maximise, title, icon, literal menu
 * captions) copy their data into a heap object that the callback frees after applying it. ask_gtk
 * posts a callback and waits on a promise with a timeout, and a shared_ptr keeps that state alive
 * for a late answer. The maximised state flows the other way: a window-state handler stores it in
 * an atomic flag, and sync_window_maximized copies it into window_maximized on the main thread.
 */
#include "shell/gtk_window.h"

#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <utility>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/icon_xpm.h"
#include "shell/settings.h"

// Exported by the native-dialog add-on but declared in none of its headers.
extern "C" GtkWidget* _al_gtk_get_window(ALLEGRO_DISPLAY*);

// Written by the window-state handler on GTK's thread, read on the main thread.
static std::atomic<bool> gtk_maximized{true};

static gboolean window_state_callback(GtkWidget*, GdkEvent* event, void*) {
  // new_window_state is the full state after the change, so the flag mirrors the current
  // maximisation rather than toggling.
  const bool maximized = (event->window_state.new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  gtk_maximized.store(maximized);
  return FALSE;  // let GTK's own handlers run too
}

void watch_window_state(ALLEGRO_DISPLAY* display) {
  // Seeding from the setting means sync_window_maximized keeps that value until the first
  // window-state event arrives, or for good when no GTK window exists.
  gtk_maximized.store(window_maximized);
  GtkWidget* window = _al_gtk_get_window(display);
  if (window)
    g_signal_connect_data(window, "window-state-event", G_CALLBACK(window_state_callback), nullptr,
                          nullptr, (GConnectFlags)0);
}

void sync_window_maximized() { window_maximized = gtk_maximized.load(); }

struct SizeRequest {
  GtkWidget* window;
  int w, h;
};

static gboolean apply_size_request(gpointer data) {
  auto* request = static_cast<SizeRequest*>(data);
  // Runs on GTK's thread; nothing else holds the request, so it is freed here after use.
  gtk_widget_set_size_request(request->window, request->w, request->h);
  delete request;
  return G_SOURCE_REMOVE;
}

void request_minimum_size(ALLEGRO_DISPLAY* display, int w, int h) {
  GtkWidget* window = _al_gtk_get_window(display);
  // w and h are copied into the request, so the caller's values need not outlive the call.
  if (window) g_idle_add(apply_size_request, new SizeRequest{window, w, h});
}

static gboolean apply_maximize(gpointer window) {
  gtk_window_maximize(GTK_WINDOW(window));
  return G_SOURCE_REMOVE;
}

void request_maximize(ALLEGRO_DISPLAY* display) {
  GtkWidget* window = _al_gtk_get_window(display);
  if (window) g_idle_add(apply_maximize, window);
}

struct GtkQuestion {
  std::function<void()> ask;
  std::promise<void> answered;
};

static gboolean answer_question(gpointer data) {
  auto* question = static_cast<std::shared_ptr<GtkQuestion>*>(data);
  (*question)->ask();
  (*question)->answered.set_value();
  // This drops only the idle source's reference; the GtkQuestion lives on while ask_gtk's copy
  // exists.
  delete question;
  return G_SOURCE_REMOVE;
}

bool ask_gtk(std::function<void()> ask, std::chrono::milliseconds timeout) {
  // Shared with the GTK thread, which may answer after we gave up waiting.
  auto question = std::make_shared<GtkQuestion>();
  question->ask = std::move(ask);
  std::future<void> answered = question->answered.get_future();
  g_idle_add(answer_question, new std::shared_ptr<GtkQuestion>(question));
  // On timeout the idle source is still queued, and ask runs later against the shared GtkQuestion.
  return answered.wait_for(timeout) == std::future_status::ready;
}

bool query_window_size(ALLEGRO_DISPLAY* display, int* w, int* h) {
  GtkWidget* window = _al_gtk_get_window(display);
  if (!window) return false;
  // The pair is shared with the lambda, so an answer arriving after the two-second timeout writes
  // into memory the lambda still holds, not into the caller's variables.
  auto size = std::make_shared<std::pair<int, int>>(0, 0);
  if (!ask_gtk([window, size] { gtk_window_get_size(GTK_WINDOW(window), &size->first, &size->second); },
               std::chrono::seconds(2)))
    return false;
  *w = size->first;
  *h = size->second;
  return true;
}

// ---- Captions shown literally ---------------------------------------------------

struct CaptionRequest {
  GtkWidget* window;
  std::vector<std::string> captions;
};

// The first menu bar below `widget`, or null.
static GtkWidget* find_menu_bar(GtkWidget* widget) {
  // Depth-first in child order: the first menu bar in any child's subtree ends the search.
  if (GTK_IS_MENU_BAR(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* c = children; c && !found; c = c->next) found = find_menu_bar(GTK_WIDGET(c->data));
  g_list_free(children);
  return found;
}

// The submenu of the first item of `menu` that has one, or null.
static GtkWidget* first_submenu(GtkWidget* menu) {
  // An item without a submenu yields null, so the loop goes on to the next item.
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  GtkWidget* found = nullptr;
  for (GList* c = children; c && !found; c = c->next)
    if (GTK_IS_MENU_ITEM(c->data)) found = gtk_menu_item_get_submenu(GTK_MENU_ITEM(c->data));
  g_list_free(children);
  return found;
}

static gboolean apply_captions(gpointer data) {
  // The unique_ptr frees the request on every return, the early one included.
  std::unique_ptr<CaptionRequest> request(static_cast<CaptionRequest*>(data));
  GtkWidget* bar = find_menu_bar(request->window);
  GtkWidget* file = bar ? first_submenu(bar) : nullptr;
  // Menu bar, then its first item's submenu, then the first submenu inside that.
  GtkWidget* recent = file ? first_submenu(file) : nullptr;
  if (!recent) return G_SOURCE_REMOVE;
  GList* items = gtk_container_get_children(GTK_CONTAINER(recent));
  size_t i = 0;
  // i counts every child, so a separator uses up a caption. Example: for children item, separator,
  // item and captions a, b, c, the first item gets a, b is skipped, and the third child gets c.
  for (GList* c = items; c && i < request->captions.size(); c = c->next, ++i) {
    if (!GTK_IS_MENU_ITEM(c->data)) continue;
    // With use_underline off, GTK does not read an underscore in the caption as a mnemonic mark.
    gtk_menu_item_set_use_underline(GTK_MENU_ITEM(c->data), FALSE);
    gtk_menu_item_set_label(GTK_MENU_ITEM(c->data), request->captions[i].c_str());
  }
  g_list_free(items);
  return G_SOURCE_REMOVE;
}

void show_captions_literally(ALLEGRO_DISPLAY* display, std::vector<std::string> captions) {
  // With no display or no GTK window nothing is queued and the captions are dropped.
  GtkWidget* window = display ? _al_gtk_get_window(display) : nullptr;
  // After the items Allegro has made: GTK handles its idle sources in order.
  if (window) g_idle_add(apply_captions, new CaptionRequest{window, std::move(captions)});
}

struct TitleRequest {
  GtkWidget* window;
  std::string title;
};

static gboolean apply_title(gpointer data) {
  std::unique_ptr<TitleRequest> request(static_cast<TitleRequest*>(data));
  gtk_window_set_title(GTK_WINDOW(request->window), request->title.c_str());
  return G_SOURCE_REMOVE;
}

void set_window_title(ALLEGRO_DISPLAY* display, const std::string& title) {
  GtkWidget* window = _al_gtk_get_window(display);
  // Without a GTK window the title is set through Allegro on the calling thread.
  if (window) g_idle_add(apply_title, new TitleRequest{window, title});
  else al_set_window_title(display, title.c_str());
}

// ---- Icon --------------------------------------------------------------------

struct IconRequest {
  GtkWidget* window;
  GdkPixbuf* pixbuf;  // owned until handed to GTK
};

static gboolean apply_icon(gpointer data) {
  auto* request = static_cast<IconRequest*>(data);
  // The window takes its own reference to the icon, so the request's reference can be released
  // straight after.
  gtk_window_set_icon(GTK_WINDOW(request->window), request->pixbuf);
  g_object_unref(request->pixbuf);
  delete request;
  return G_SOURCE_REMOVE;
}

void set_icon_linux(ALLEGRO_DISPLAY* display, ALLEGRO_BITMAP* bitmap) {
  const std::vector<std::string> lines = icon_xpm_lines(bitmap);
  if (lines.empty()) return;  // the window keeps GTK's default icon
  std::vector<const char*> xpm;
  for (const auto& line : lines) xpm.push_back(line.c_str());
  // The pixbuf is built while lines is still alive; xpm only points into its strings.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_xpm_data(xpm.data());
  GtkWidget* window = _al_gtk_get_window(display);
  if (!pixbuf) return;
  if (!window) {
    g_object_unref(pixbuf);
    return;
  }
  // GTK is only touched on its own thread.
  g_idle_add(apply_icon, new IconRequest{window, pixbuf});
}
