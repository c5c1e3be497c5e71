// Where the next screenshot goes: "<home>/Ivrel-Screenshot-NNNN.png" with the
// first number from 0 to SCREENSHOT_LAST_NUMBER whose file does not exist.
#pragma once

#include <functional>
#include <string>

constexpr int SCREENSHOT_LAST_NUMBER = 9998;

// The name for number n in folder `home` (numbers of four digits or more).
std::string screenshot_name(const std::string& home, int n);

// The first free name in `home` by `exists`, or "" when every number is taken.
std::string first_free_screenshot_name(const std::string& home,
                                       const std::function<bool(const std::string&)>& exists);
