#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/fetch.hpp"
#include "platform/services/http_client.hpp"
#include "platform/services/network_status.hpp"

namespace skycar {

class World;

// What the promotion components share about downloads (fetch and online are the engine's).
namespace promo {

// Why a finished call brought nothing usable, for the log.
std::string failure_text(const HttpResponse& response);

// A downloaded body as quoted in a log line: long bodies are cut, so a large or hostile
// download cannot flood the log.
std::string log_excerpt(std::string_view body);

}  // namespace promo
}  // namespace skycar
