// Merging of enable/disable requests: per item, the last request wins and is
// applied once, 0.1 s after it was made.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "shell/menu_pending.h"

namespace {

using Change = std::pair<int, bool>;  // item id, enabled

// Applies the due changes at a fixed time now and returns them in the order made.
std::vector<Change> apply_at(PendingMenuChanges& pending, double now) {
  std::vector<Change> applied;
  pending.apply_due([now] { return now; }, [&](int id, bool enabled) { applied.push_back({id, enabled}); });
  return applied;
}

struct Request {
  int id;
  bool enable;
  double at;
};

TEST(PendingMenuChanges, MergesRequestsPerItem) {
  struct Case {
    const char* name;
    std::vector<Request> requests;
    double applied_at;
    std::vector<Change> expected;
    bool empty_after;
  };
  // A record is due once 0.1 s has passed since its item's last request: requests at 0.08 are due
  // at 0.18, not 0.17, and ones at 0.0 are due at exactly 0.1.
  const Case cases[] = {
      {"enable then disable within 0.1 s: only the disable, once",
       {{12, true, 0.0}, {12, false, 0.05}}, 0.2, {{12, false}}, true},
      {"not yet due 0.1 s after the last request", {{12, true, 0.0}, {12, true, 0.08}}, 0.17, {}, false},
      {"a repeated request postpones the change", {{12, true, 0.0}, {12, true, 0.08}}, 0.18, {{12, true}}, true},
      {"enables first, then disables, each in request order",
       {{17, false, 0.0}, {13, true, 0.0}, {15, false, 0.0}, {12, true, 0.0}}, 0.1,
       {{13, true}, {12, true}, {17, false}, {15, false}}, true},
      {"only due records are applied", {{12, true, 0.0}, {13, true, 0.5}}, 0.3, {{12, true}}, false},
      {"flip-flopping ends in the last state",
       {{71, false, 0.0}, {71, true, 0.01}, {71, false, 0.02}, {71, true, 0.03}}, 1.0, {{71, true}}, true},
  };
  for (const Case& c : cases) {
    PendingMenuChanges pending;
    for (const Request& r : c.requests) pending.request(r.id, r.enable, r.at);
    EXPECT_EQ(apply_at(pending, c.applied_at), c.expected) << c.name;
    EXPECT_EQ(pending.empty(), c.empty_after) << c.name;
  }
}

TEST(PendingMenuChanges, AnItemIsNeverPendingTwiceOrBothWays) {
  PendingMenuChanges pending;
  const int ids[] = {12, 13, 17, 71};
  // Cycles over the four ids, 1000 requests 0.0001 s apart, mixing enables and disables; for i = 0
  // to 3 (i / 4) % 3 is 0, so the first round disables.
  for (int i = 0; i < 1000; i++) pending.request(ids[i % 4], (i / 4) % 3 != 0, i * 1e-4);
  std::vector<int> seen;
  // Each id shows up in only one of the two lists, and only once.
  for (const auto* list : {&pending.enables(), &pending.disables()})
    for (const EnableDisableMenuItem& r : *list) seen.push_back(r.id);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, std::vector<int>(std::begin(ids), std::end(ids)));
  // The last request is at 0.0999, so all four are due at 10.0.
  EXPECT_EQ(apply_at(pending, 10.0).size(), 4u);  // one native change per item
}

TEST(PendingMenuChanges, ReadsTheClockAnewForEveryRecord) {
  PendingMenuChanges pending;
  pending.request(12, true, 0.0);
  pending.request(13, true, 0.05);
  double clock = 0.1;
  std::vector<int> applied;
  // Applying the first record takes 0.05 s: by then the second is due too.
  pending.apply_due([&] { return clock; }, [&](int id, bool) {
    applied.push_back(id);
    clock += 0.05;
  });
  EXPECT_EQ(applied, (std::vector<int>{12, 13}));
}

}  // namespace
