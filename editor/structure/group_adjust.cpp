/*
 * Moves or resizes each group along one axis after a row or column is inserted or deleted; member
 * pointers pick y/h or x/w, so one loop serves both axes.
 */
#include "editor/structure/group_adjust.h"

namespace {
// The start and extent of a group along the axis: y/h for rows, x/w for columns.
struct AxisFields {
  int Group::*start;
  int Group::*extent;
};
AxisFields fields_of(GroupAxis axis) {
  return axis == GroupAxis::Rows ? AxisFields{&Group::y, &Group::h}
                                 : AxisFields{&Group::x, &Group::w};
}
}  // namespace

void adjust_groups_for_insert(std::vector<Group>& groups, GroupAxis axis, int p) {
  const AxisFields f = fields_of(axis);
  for (Group& g : groups) {
    int& start = g.*f.start;
    int& extent = g.*f.extent;
    if (start >= p)
      ++start;
    else if (start + extent > p)
      ++extent;
  }
}

void adjust_groups_for_delete(std::vector<Group>& groups, GroupAxis axis, int p) {
  const AxisFields f = fields_of(axis);
  for (Group& g : groups) {
    int& start = g.*f.start;
    int& extent = g.*f.extent;
    // Deleting p 3 from a group at start 2 with extent 2 shrinks its extent to 1; a group starting
    // at 5 moves to 4.
    if (p < start)
      --start;
    else if (p < start + extent)
      --extent;
  }
}
