/*
 * Keeps the two pending lists of PendingMenuChanges. request moves an item's change into the list
 * it now wants and pushes its due time back, and apply_due later drains the records whose time has
 * come.
 */
#include "shell/menu_pending.h"

namespace {

void erase_first(std::vector<EnableDisableMenuItem>& list, int id) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->id == id) {
      list.erase(it);
      return;
    }
  }
}

// Compacts the list in place, keeping request order. With records due at 1.0 and 1.2 and now() at
// 1.1, the first is applied, the second moves to slot 0 and the list shrinks to one record.
void apply_list(std::vector<EnableDisableMenuItem>& list, bool enabled,
                const std::function<double()>& now,
                const std::function<void(int, bool)>& apply) {
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); i++) {
    if (list[i].time <= now())
      apply(list[i].id, enabled);
    else
      list[kept++] = list[i];
  }
  list.resize(kept);
}

}  // namespace

void PendingMenuChanges::request(int id, bool enable, double now) {
  std::vector<EnableDisableMenuItem>& wanted = enable ? enables_ : disables_;
  // Drops a pending opposite change, so an id never sits in both lists.
  erase_first(enable ? disables_ : enables_, id);
  const double due = now + MENU_CHANGE_DELAY;
  for (EnableDisableMenuItem& pending : wanted) {
    if (pending.id == id) {
      pending.time = due;
      return;
    }
  }
  // A new id goes to the end, so apply order stays request order.
  wanted.push_back({id, due});
}

void PendingMenuChanges::apply_due(const std::function<double()>& now,
                                   const std::function<void(int, bool)>& apply) {
  apply_list(enables_, true, now, apply);
  apply_list(disables_, false, now, apply);
}
