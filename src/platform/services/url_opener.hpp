#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace skycar {

// Opens a web or store address in the system's browser or store.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address is refused or could not be handed on.
  virtual bool open(std::string_view url) = 0;
};

// Only http, https and market links may leave the game; nothing with spaces or control codes.
bool is_openable_url(std::string_view url);

// Writes the refusal line every opener uses.
void log_refused_url(Log& log, std::string_view url);

// Headless stand-in: logs and records every accepted address.
class RecordingUrlOpener : public UrlOpener {
 public:
  explicit RecordingUrlOpener(Log& log) : log_(log) {}

  bool open(std::string_view url) override;

  const std::vector<std::string>& opened() const { return opened_; }

 private:
  Log& log_;
  std::vector<std::string> opened_;
};

}  // namespace skycar
