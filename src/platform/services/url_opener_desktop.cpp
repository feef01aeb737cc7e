/*
 * Turns an accepted address into one a browser can show and starts xdg-open on it as a child
 * process, without waiting for it to end. open() has browser_address() refuse or rewrite the
 * address before launch() spawns anything. Child ids are kept so that later calls can collect
 * those that have finished.
 */
#include "platform/services/url_opener_desktop.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/services/url_parts.hpp"

extern char** environ;

namespace skycar {
namespace {

constexpr std::string_view kMarketDetails = "market://details?id=";

bool is_package_identifier(std::string_view id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_';
  });
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(Log& log, std::string store_web_prefix)
    : log_(log), store_web_prefix_(std::move(store_web_prefix)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
  reap_children();
}

std::optional<std::string> DesktopUrlOpener::browser_address(std::string_view url) const {
  if (!is_openable_url(url)) return std::nullopt;
  if (url_scheme(url) != "market") return std::string(url);
  if (url.substr(0, kMarketDetails.size()) != kMarketDetails) return std::nullopt;
  auto id = url.substr(kMarketDetails.size());
  id = id.substr(0, id.find('&'));
  if (!is_package_identifier(id) || !parse_http_url(store_web_prefix_)) return std::nullopt;
  return store_web_prefix_ + std::string(id);
}

bool DesktopUrlOpener::open(std::string_view url) {
  reap_children();
  auto address = browser_address(url);
  if (!address) {
    log_refused_url(log_, url);
    return false;
  }
  log_.info("Open URL: " + *address);
  return launch(*address);
}

// No shell is involved: the address is one argument of its own.
bool DesktopUrlOpener::launch(const std::string& address) {
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // The browser starts with no signal held back, whatever the game holds back itself.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  // posix_spawnp returns its error number instead of setting errno, so that result goes to
  // strerror. Zero means only that the child was created, not that a page opened.
  int failure = ::posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv, environ);
  ::posix_spawnattr_destroy(&attributes);
  if (failure != 0) {
    log_.error("Cannot start xdg-open: " + std::string(std::strerror(failure)));
    return false;
  }
  children_.push_back(child);
  return true;
}

// WNOHANG makes waitpid return 0 for a child still running, which stays listed for the next call.
// ECHILD means there is nothing left to wait for, so that id is dropped too.
void DesktopUrlOpener::reap_children() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    auto result = ::waitpid(child, &status, WNOHANG);
    return result == child || (result < 0 && errno == ECHILD);
  });
}

}  // namespace skycar
