#pragma once

#include <string>

#include "platform/core/log.hpp"
#include "platform/services/config.hpp"

namespace skycar {

// Points every content address of the configuration at another copy of the content folder:
// each text value (in objects and lists alike) that begins with the configured "content_url"
// has that beginning replaced by `base`, and "content_url" becomes `base`. A base without a
// trailing '/' gets one. False, with an error logged and nothing changed, when `base` is not an
// http or https address or the configuration names no "content_url".
bool point_content_at(Config& config, std::string base, Log& log);

}  // namespace skycar
