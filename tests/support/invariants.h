// Checks of the level invariants that every finished editor operation keeps.
#pragma once

#include "editor/leveleditor.h"

// Adds a gtest failure for every broken invariant of `editor`: rectangle and
// layer counts, per-layer/row/column vector sizes, selection counters against
// the selection bits, current layer, level pane size, layer combo box, and the
// Undo / Redo / Select All menu items and the items that act on a selection
// or on floating content (read from the test host).
void expect_invariants(const Iv_Leveleditor& editor);

// expect_invariants with the caller's file and line in the failure trace.
#define EXPECT_INVARIANTS(editor)          \
  do {                                     \
    SCOPED_TRACE("level invariants");      \
    expect_invariants(editor);             \
  } while (0)
