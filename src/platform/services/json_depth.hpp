#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace skycar {

// The deepest nesting of arrays and objects a document we read may have. Copying, comparing
// or merging a document recurses once a level, so a deeper one could overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text` as JSON. Bad JSON or nesting deeper than kMaxJsonDepth yields nothing, with
// `error` saying which.
std::optional<nlohmann::json> parse_json_within_depth(std::string_view text, std::string& error);

}  // namespace skycar
