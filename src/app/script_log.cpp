/*
 * Keeps the log lines a script may still look at, oldest first. Searches are plain, case-sensitive
 * substring matches from the oldest line on.
 */
#include "app/script_log.hpp"

#include <algorithm>

namespace skycar {

namespace {

bool holds(const LogLine& line, std::string_view text) {
  return line.text.find(text) != std::string::npos;
}

}  // namespace

void ScriptLog::write(const LogLine& line) {
  if (lines_.size() >= kMaxLines) {
    lines_.pop_front();
    ++dropped_;
  }
  lines_.push_back(line);
}

std::deque<LogLine>::const_iterator ScriptLog::first_holding(std::string_view text) const {
  return std::find_if(lines_.begin(), lines_.end(),
                      [&](const LogLine& l) { return holds(l, text); });
}

// The pointer leads into the deque, so it lasts only until its line is dropped by write() at the
// cap or by take_through().
const LogLine* ScriptLog::find(std::string_view text) const {
  auto it = first_holding(text);
  return it == lines_.end() ? nullptr : &*it;
}

bool ScriptLog::take_through(std::string_view text) {
  auto it = first_holding(text);
  if (it == lines_.end()) return false;
  lines_.erase(lines_.begin(), std::next(it));
  return true;
}

}  // namespace skycar
