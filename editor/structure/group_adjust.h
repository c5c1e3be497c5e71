// Keeps groups on their cells when a row or column is inserted or deleted.
#pragma once

#include <vector>

#include "editor/model/records.h"

enum class GroupAxis { Rows, Columns };

// A row (column) was inserted before index p (p = the old count when appended):
// groups starting at or after p move by one, groups spanning p grow by one.
void adjust_groups_for_insert(std::vector<Group>& groups, GroupAxis axis, int p);
// Row (column) p was removed: groups after it move back by one, groups that
// contained it shrink by one (down to 0; no group is removed).
void adjust_groups_for_delete(std::vector<Group>& groups, GroupAxis axis, int p);
