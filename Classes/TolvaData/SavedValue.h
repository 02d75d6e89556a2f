#pragma once
// Saved numbers read with their range: a store edited by hand, damaged or written by an older build
// must not put a negative stamina or a level row the table lacks into play.

#include <string>

namespace SavedValue {

// The largest count, stamina or experience the game keeps: far above play, far below overflow.
constexpr int kMaxCount = 99999999;

// The saved integer under key when it lies in [least, most]; otherwise the default, with one log line.
int readInt(const std::string& key, int defaultValue, int least, int most);
// A saved 0 or 1; anything else gives the default, with one log line.
bool readBool(const std::string& key, int defaultValue);
// A value read before its range was known, checked the same way.
int checked(const std::string& key, int value, int defaultValue, int least, int most);

} // namespace SavedValue
