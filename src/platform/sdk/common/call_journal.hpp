#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace skycar::sdk {

// How often the game called each operation of each simulated network, so scripts and tests can
// check what the game asked for. Networks are named "admob", "applovin", "chartboost" and
// "videonet"; calls by the operation's name, with the placement or location after a colon
// where the operation takes one ("cache_interstitial:GameLoopEnd", "show:rewardedVideo").
// Only requests are counted, never the questions (is it ready, is it loaded).
class CallJournal {
 public:
  void record(std::string_view network, std::string_view call);
  int count(std::string_view network, std::string_view call) const;
  void reset() { counts_.clear(); }
  // Every call made since the last reset, "network call" with its count, for messages.
  std::string summary(std::string_view network) const;

 private:
  std::map<std::pair<std::string, std::string>, int, std::less<>> counts_;
};

}  // namespace skycar::sdk
