/*
 * Takes the app's identifier from configuration and latches the quit request, so repeated requests
 * are logged once.
 */
#include "platform/services/app_services.hpp"

#include "platform/services/config.hpp"

namespace skycar {

BasicApp::BasicApp(Log& log, const Config& config)
    : BasicApp(log, config.text("package_identifier")) {
  // A missing or non-text setting also arrives here as empty.
  if (package_identifier_.empty()) log_.error("Configuration has no package_identifier");
}

void BasicApp::quit() {
  if (!quit_requested_) log_.info("Quit requested");
  quit_requested_ = true;
}

}  // namespace skycar
