#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/url_opener.hpp"

namespace skycar {

// Hands addresses to xdg-open. A desktop has no store app, so a market details link is turned
// into the store's web page: the configured prefix followed by the package identifier.
class DesktopUrlOpener : public UrlOpener {
 public:
  DesktopUrlOpener(Log& log, std::string store_web_prefix);
  ~DesktopUrlOpener() override;
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  bool open(std::string_view url) override;

  // The address that would be launched for url; empty when it is refused.
  std::optional<std::string> browser_address(std::string_view url) const;

 private:
  bool launch(const std::string& address);
  void reap_children();

  Log& log_;
  std::string store_web_prefix_;
  std::vector<pid_t> children_;
};

}  // namespace skycar
