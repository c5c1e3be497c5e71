// The quick reference's two columns line up row by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/quick_reference_text.h"

namespace {

// Splits at each line feed and always pushes the piece after the last one. So "a\nb\n" gives "a",
// "b" and "", and an empty text gives one empty entry. This is why two trailing line feeds count
// as two extra entries in the size check below.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    out.push_back(text.substr(start, nl - start));
  out.push_back(text.substr(start));
  return out;
}

TEST(QuickReference, ColumnsLineUpRowByRow) {
  const std::vector<std::string> keys = lines(quick_reference_keys());
  const std::vector<std::string> descriptions = lines(quick_reference_descriptions());
  // An empty first line, 47 rows, two line feeds at the end.
  ASSERT_EQ(keys.size(), 1u + 47 + 2);
  ASSERT_EQ(descriptions.size(), keys.size());
  // A blank line in only one column would shift every later row against its partner. So blanks
  // must fall on the same line numbers in both texts.
  for (size_t i = 0; i < keys.size(); i++)
    EXPECT_EQ(keys[i].empty(), descriptions[i].empty()) << "line " << i;
  struct Row {
    size_t line;
    const char* key;
    const char* description;
  };
  const Row rows[] = {
      {1, "P", "Switch to the pencil tool (RMB to pick tile)"},
      {9, "", ""},
      {26, "F1\xE2\x86\x92" "F12", "Jump to layer/Toggle layer visibility"},
      {27, "1\xE2\x86\x92" "0", "Set the scale factor"},
      {47, "Enter", "Save a screenshot as PNG (Ivrel-Screenshot-####.png)"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(keys[r.line], r.key);
    EXPECT_EQ(descriptions[r.line], r.description);
  }
}

}  // namespace
