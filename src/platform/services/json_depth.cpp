#include "platform/services/json_depth.hpp"

namespace skycar {

namespace {

struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> parse_json_within_depth(std::string_view text, std::string& error) {
  using nlohmann::json;
  // The parser itself keeps its own stack; the check stops it before the document gets deep.
  auto check_depth = [](int depth, json::parse_event_t event, json&) {
    const bool opens =
        event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    return json::parse(text.begin(), text.end(), check_depth);
  } catch (const TooDeep&) {
    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const json::exception& e) {
    // A syntax error, or a number too large for a double ("1e500").
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace skycar
