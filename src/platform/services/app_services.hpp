#pragma once

#include <string>

#include "platform/core/log.hpp"

namespace skycar {

class Config;

// The application as the game sees it: leaving, and its own package identifier.
class App {
 public:
  virtual ~App() = default;
  virtual void quit() = 0;
  virtual bool quit_requested() const = 0;
  virtual std::string package_identifier() const = 0;
};

// Quitting only raises a flag; the main loop ends the run when it sees it.
class BasicApp : public App {
 public:
  BasicApp(Log& log, std::string package_identifier)
      : log_(log), package_identifier_(std::move(package_identifier)) {}
  // Takes the identifier from the "package_identifier" setting.
  BasicApp(Log& log, const Config& config);

  void quit() override;
  bool quit_requested() const override { return quit_requested_; }
  std::string package_identifier() const override { return package_identifier_; }

 private:
  Log& log_;
  std::string package_identifier_;
  bool quit_requested_ = false;
};

}  // namespace skycar
