// The toolkit's own cost on the window's widget tree (tool bar row, combo
// boxes over two empty panes with the divider between, status row, margin
// splitters), without level content and without a display:
//   PointerMotion - routing one pointer-motion event (target: under 5 us)
//   DrawTree      - one quib::draw() of the tree onto a 1920 x 1080 memory bitmap
//   ClearTarget   - one al_clear_to_color of that same bitmap, for scale
//                   (target: DrawTree under half of ClearTarget)
// Run: build/bin/quib_bench
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "quib/combobox.h"
#include "quib/dispatch.h"
#include "quib/draw.h"
#include "quib/label.h"
#include "quib/widget.h"
#include "shell/layout.h"

namespace {

constexpr int SCREEN_W = 1920, SCREEN_H = 1080;

ALLEGRO_BITMAP* target = nullptr;

// The window's tree as the shell builds it (margins of 5 pixels, as when the
// window starts maximised), with empty tool bar and scroll panes.
void buildTree() {
  create_layout_widgets(true);
  layerCombo->setNumItems(4);
  sheetCombo->items = {"Sheet 0", "Sheet 1"};
  auto* status = new Iv_Label("Cell 12, 7   Layer 0   Tile 3 of sheet 0", al_map_rgb(0, 0, 0));
  status->topRule = true;
  assemble_layout(nullptr, nullptr, nullptr, status);
  quib::resize(nullptr);
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!al_init() || !al_init_primitives_addon() || !al_init_font_addon() || !al_init_ttf_addon()) std::abort();
  ALLEGRO_FONT* font = al_load_ttf_font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16, 0);
  if (!font) {
    std::fprintf(stderr, "quib_bench: DejaVuSans.ttf missing (scripts/install-deps)\n");
    std::abort();
  }
  al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
  target = al_create_bitmap(SCREEN_W, SCREEN_H);
  al_set_target_bitmap(target);
  quib::init(nullptr);
  quib::setFont(font);
  quib::setScreenSize(SCREEN_W, SCREEN_H);
  buildTree();
}

void PointerMotion(benchmark::State& state) {
  setUp();
  ALLEGRO_EVENT e = {};
  e.mouse.type = ALLEGRO_EVENT_MOUSE_AXES;
  int i = 0;
  for (auto _ : state) {
    // Over the level pane, moving a pixel at a time.
    e.mouse.x = 300 + (i & 63);
    e.mouse.y = 400 + (i & 31);
    e.mouse.dx = 1;
    quib::handleEvent(e);
    i++;
  }
}
BENCHMARK(PointerMotion);

void DrawTree(benchmark::State& state) {
  setUp();
  for (auto _ : state) quib::draw();
}
BENCHMARK(DrawTree)->Unit(benchmark::kMicrosecond);

void ClearTarget(benchmark::State& state) {
  setUp();
  for (auto _ : state) al_clear_to_color(al_map_rgb(255, 255, 255));
}
BENCHMARK(ClearTarget)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
