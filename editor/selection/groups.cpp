// Groups: the G key gives the marquee rectangle the checked Group menu items
// (replacing the flags of a group with the same rectangle); Alt+G removes the
// group of that rectangle. Neither takes an undo snapshot.
#include "editor/leveleditor.h"

namespace {
// The first group with exactly this rectangle; end() when there is none.
std::vector<Group>::iterator find_group(std::vector<Group>& groups, int x, int y, int w, int h) {
  for (auto it = groups.begin(); it != groups.end(); ++it)
    if (it->x == x && it->y == y && it->w == w && it->h == h) return it;
  return groups.end();
}
}  // namespace

void Iv_Leveleditor::group_marquee(bool remove) {
  if (!marquee_active || marquee_is_empty_marker()) return;
  const int w = marquee_x2 - marquee_x1 + 1, h = marquee_y2 - marquee_y1 + 1;
  auto it = find_group(groups, marquee_x1, marquee_y1, w, h);
  if (remove) {
    if (it != groups.end()) groups.erase(it);
  } else if (group_flags != 0) {
    if (it != groups.end())
      it->flags = group_flags;  // replaced, not combined
    else
      groups.push_back(Group{group_flags, marquee_x1, marquee_y1, w, h});
  }
  changed = true;  // also when nothing was added, changed or removed
}
