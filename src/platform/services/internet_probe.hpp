#pragma once

#include <string>

#include "platform/core/log.hpp"
#include "platform/services/http_client.hpp"

namespace skycar {

// Blocks the calling thread for one GET of url and reports whether the status came back in
// 200..298. A request that fails outright (no answer within the time-out, refused address)
// is logged and counts as no internet.
bool probe_internet(HttpClient& http, const std::string& url, double timeout_seconds, Log& log);

}  // namespace skycar
