#pragma once

#include <string>

#include "platform/services/config.hpp"
#include "platform/services/http_client.hpp"

namespace skycar {

// A request for url with the configured "http" time-out and size cap.
HttpRequest configured_request(const Config& config, std::string url);

}  // namespace skycar
