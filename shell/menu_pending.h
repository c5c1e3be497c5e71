// Pending enable/disable changes of menu items, merged per item.
//
// A request is due MENU_CHANGE_DELAY seconds after the last request for the
// same item; a request cancels a pending opposite change of that item, so a
// burst of requests ends in at most one native change per item. Times are in
// seconds on one clock (the shell passes al_get_time()). No menu is touched
// here: apply_due hands each due change to its caller.
#pragma once

#include <functional>
#include <vector>

struct EnableDisableMenuItem {
  int id;
  double time;  // when the change is due, seconds
};

class PendingMenuChanges {
 public:
  static constexpr double MENU_CHANGE_DELAY = 0.1;  // seconds after the last request

  // Records that item `id` is to be enabled (or disabled) from now + delay.
  void request(int id, bool enable, double now);

  // Walks the pending enables, then the pending disables, in request order;
  // each record due by `now()` (read anew per record) is passed to
  // apply(id, enabled) and removed, the others stay.
  void apply_due(const std::function<double()>& now,
                 const std::function<void(int id, bool enabled)>& apply);

  bool empty() const { return enables_.empty() && disables_.empty(); }
  const std::vector<EnableDisableMenuItem>& enables() const { return enables_; }
  const std::vector<EnableDisableMenuItem>& disables() const { return disables_; }

 private:
  std::vector<EnableDisableMenuItem> enables_;   // an id at most once, never also in disables_
  std::vector<EnableDisableMenuItem> disables_;
};
