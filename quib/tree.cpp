// The toolkit's state, registration of widgets, the layer stack, and the
// bookkeeping that keeps deleted widgets out of every list.
#include <algorithm>
#include <unordered_set>

#include "quib/state.h"

namespace quib {

std::vector<QUIB*> stack;
std::vector<QUIBWidget*> stackFocus;
std::vector<QUIBWidget*> preDrawWidgets;
std::vector<QUIBWidget*> postDrawWidgets;
QUIBWidget* focussedWidget = nullptr;
QUIBWidget* currentParent = nullptr;
ALLEGRO_DISPLAY* display = nullptr;
ALLEGRO_FONT* font = nullptr;
ALLEGRO_MOUSE_CURSOR* appCursor = nullptr;
int screenWidth = 0, screenHeight = 0;
int screenSizeOverrideX = -1, screenSizeOverrideY = -1;
unsigned long layerGeneration = 0;

// Chains are acyclic when built with addWidget; a walk gives up after this
// many links so that a hand-made cycle cannot hang the program.
static constexpr int MAX_CHAIN_LINKS = 1 << 16;

// ---- Registration ------------------------------------------------------------

void setNewWidgetParent(QUIBWidget* p) { currentParent = p; }
QUIBWidget* getNewWidgetParent() { return currentParent; }

void addWidget(QUIBWidget* w) {
  QUIB* layer = currentLayer();
  if (!w || !layer) return;
  if (currentParent == w) return;  // a widget cannot be its own parent
  if (!w->parent) w->parent = currentParent;
  if (currentParent) currentParent->child = w;
  layer->widgets.push_back(w);
}

QUIBWidget* getTopLevelParent(QUIBWidget* w) {
  if (!w) return nullptr;
  QUIBWidget* top = nullptr;
  int links = 0;
  for (QUIBWidget* p = w->parent; p && links < MAX_CHAIN_LINKS; p = p->parent, links++) top = p;
  return top;
}

bool isDeepChild(QUIBWidget* w, QUIBWidget* a) {
  if (!a) return false;
  int links = 0;
  for (QUIBWidget* c = a->child; c && links < MAX_CHAIN_LINKS; c = c->child, links++)
    if (c == w) return true;
  return false;
}

std::vector<QUIBWidget*> findChildren(QUIBWidget* w) {
  std::vector<QUIBWidget*> found;
  if (QUIB* layer = currentLayer())
    for (QUIBWidget* v : layer->widgets)
      if (isDeepChild(v, w)) found.push_back(v);
  return found;
}

void addPreDrawWidget(QUIBWidget* w) {
  if (w) preDrawWidgets.push_back(w);
}
void addPostDrawWidget(QUIBWidget* w) {
  if (w) postDrawWidgets.push_back(w);
}

// ---- Deleted widgets -----------------------------------------------------------

static int busyDepth = 0;                      // nested Busy operations
static std::vector<QUIBWidget*> pendingDeletes;  // popped while busy; deleted by the last ~Busy

Busy::Busy() { busyDepth++; }

Busy::~Busy() {
  if (--busyDepth > 0) return;
  while (!pendingDeletes.empty()) {
    std::vector<QUIBWidget*> doomed;
    doomed.swap(pendingDeletes);
    for (QUIBWidget* w : doomed) delete w;
  }
}

bool isDoomed(const QUIBWidget* w) {
  return !pendingDeletes.empty() &&
         std::find(pendingDeletes.begin(), pendingDeletes.end(), w) != pendingDeletes.end();
}

void deleteWidget(QUIBWidget* w) {
  if (!w) return;
  if (busyDepth == 0) {
    delete w;
  } else if (!isDoomed(w)) {
    forgetWidget(w);
    pendingDeletes.push_back(w);
  }
}

static void eraseAll(std::vector<QUIBWidget*>& list, QUIBWidget* w) {
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

void forgetWidget(QUIBWidget* w) {
  for (QUIB* layer : stack) {
    eraseAll(layer->widgets, w);
    for (QUIBWidget* v : layer->widgets) {
      if (v->child == w) v->child = nullptr;
      if (v->parent == w) v->parent = nullptr;
    }
  }
  // Links of widgets outside every list (removed ones); kept symmetric, so
  // whichever of a parent and its child goes first unlinks the other.
  if (w->parent && w->parent != w && w->parent->child == w) w->parent->child = nullptr;
  if (w->child && w->child != w && w->child->parent == w) w->child->parent = nullptr;
  eraseAll(preDrawWidgets, w);
  eraseAll(postDrawWidgets, w);
  eraseAll(focusOrderList, w);
  for (QUIBWidget*& saved : stackFocus)
    if (saved == w) saved = nullptr;
  if (focussedWidget == w) focussedWidget = nullptr;
  if (currentParent == w) currentParent = nullptr;
}

// Deletes the widgets of a layer that is no longer on the stack, each once.
static void deleteLayer(QUIB* layer) {
  std::vector<QUIBWidget*> widgets;
  widgets.swap(layer->widgets);
  delete layer;
  std::vector<QUIBWidget*> distinct;
  std::unordered_set<QUIBWidget*> seen;
  for (QUIBWidget* w : widgets)
    if (w && seen.insert(w).second) distinct.push_back(w);
  for (QUIBWidget* w : distinct) forgetWidget(w);
  // They all go: links among them are cut first, so no destructor follows a
  // link to a widget deleted before it, and no walk still in progress goes on
  // down their chains.
  for (QUIBWidget* w : distinct) w->parent = w->child = nullptr;
  for (QUIBWidget* w : distinct) deleteWidget(w);
}

// ---- Layers --------------------------------------------------------------------

void deletestack() {
  layerGeneration++;
  while (!stack.empty()) {
    QUIB* layer = stack.front();
    stack.erase(stack.begin());
    deleteLayer(layer);
  }
  stackFocus.clear();
}

void init(ALLEGRO_DISPLAY* d) {
  display = d;
  deletestack();
  layerGeneration++;
  stack.push_back(new QUIB());
  stackFocus.push_back(nullptr);
  getScreenSize(nullptr, nullptr);
}

void push() {
  layerGeneration++;
  stack.insert(stack.begin(), new QUIB());
  stackFocus.insert(stackFocus.begin(), focussedWidget);
  focussedWidget = nullptr;
}

bool pop() {
  if (stack.empty()) return false;
  layerGeneration++;
  QUIB* layer = stack.front();
  stack.erase(stack.begin());
  deleteLayer(layer);
  if (!stackFocus.empty()) {
    QUIBWidget* saved = stackFocus.front();  // null when its widget was deleted meanwhile
    if (!saved || saved->acceptsFocus()) focussedWidget = saved;
    stackFocus.erase(stackFocus.begin());
  }
  return true;
}

void shutdown() {
  deletestack();
  preDrawWidgets.clear();
  postDrawWidgets.clear();
}

void hide() {
  if (QUIB* layer = currentLayer()) layer->hidden = true;
}
void unhide() {
  if (QUIB* layer = currentLayer()) layer->hidden = false;
}

ALLEGRO_DISPLAY* getDisplay() { return display; }
void setFont(ALLEGRO_FONT* f) { font = f; }
ALLEGRO_FONT* getFont() { return font; }
void setMouseCursor(ALLEGRO_MOUSE_CURSOR* c) { appCursor = c; }
ALLEGRO_MOUSE_CURSOR* getMouseCursor() { return appCursor; }

}  // namespace quib
