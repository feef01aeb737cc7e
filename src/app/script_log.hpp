#pragma once

#include <cstddef>
#include <deque>
#include <string_view>

#include "platform/core/log.hpp"

namespace skycar {

// The log lines a script can still read: those after the line the last `expect-log` matched.
// Lines before it are dropped at the match, and at most kMaxLines are kept, the oldest going
// first, so a script that runs for hours never holds its whole log.
class ScriptLog : public LogSink {
 public:
  static constexpr std::size_t kMaxLines = 20000;

  void write(const LogLine& line) override;

  // The first readable line containing `text`, or nullptr.
  const LogLine* find(std::string_view text) const;
  // Like find(), and the lines up to and including the match are no longer readable.
  bool take_through(std::string_view text);
  std::size_t size() const { return lines_.size(); }
  const std::deque<LogLine>& lines() const { return lines_; }
  // Readable lines that fell off the cap before any expectation looked at them.
  std::size_t dropped() const { return dropped_; }

 private:
  std::deque<LogLine>::const_iterator first_holding(std::string_view text) const;

  std::deque<LogLine> lines_;
  std::size_t dropped_ = 0;
};

}  // namespace skycar
