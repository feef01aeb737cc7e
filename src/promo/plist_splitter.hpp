#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace skycar::promo {

// Reads the game-link property list with a plain text splitter rather than an XML parser:
// the text is cut at every "<key>", "<string>" and "<integer>", keys are the pieces holding
// "</key>", values the pieces holding "</string>" or "</integer>" (the one before "</dict>"
// is cut at its first "</"), all trimmed; the n-th key gets the n-th value and extra values
// are dropped. A repeated key, or fewer values than keys, is a damaged list: no map at all.
std::optional<std::map<std::string, std::string>> split_plist(std::string_view text);

}  // namespace skycar::promo
