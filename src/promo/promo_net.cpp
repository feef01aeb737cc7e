#include "promo/promo_net.hpp"

namespace skycar::promo {

namespace {
constexpr std::size_t kLoggedBodyChars = 1024;
}

std::string failure_text(const HttpResponse& response) {
  if (!response.error.empty()) return response.error;
  return "HTTP status " + std::to_string(response.status);
}

std::string log_excerpt(std::string_view body) {
  if (body.size() <= kLoggedBodyChars) return std::string(body);
  return std::string(body.substr(0, kLoggedBodyChars)) + "... (" + std::to_string(body.size()) +
         " bytes)";
}

}  // namespace skycar::promo
