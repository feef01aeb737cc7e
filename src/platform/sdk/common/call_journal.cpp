/*
 * Counts calls in a map keyed by network and call name.
 */
#include "platform/sdk/common/call_journal.hpp"

namespace skycar::sdk {

void CallJournal::record(std::string_view network, std::string_view call) {
  // A new key starts at zero, so its first call gives 1.
  ++counts_[{std::string(network), std::string(call)}];
}

int CallJournal::count(std::string_view network, std::string_view call) const {
  auto it = counts_.find(std::pair{std::string(network), std::string(call)});
  return it == counts_.end() ? 0 : it->second;
}

std::string CallJournal::summary(std::string_view network) const {
  std::string text;
  // Map order makes the list alphabetical, as in "cache_interstitial:Default 2,
  // show_interstitial:Default 1".
  for (const auto& [key, count] : counts_) {
    if (key.first != network) continue;
    if (!text.empty()) text += ", ";
    text += key.second + " " + std::to_string(count);
  }
  return text.empty() ? "no calls" : text;
}

}  // namespace skycar::sdk
