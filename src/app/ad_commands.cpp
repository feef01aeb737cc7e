/*
 * Script commands that set up what the simulated ad networks do next: ad marks a placement as
 * filled or empty, and ad-result forces the outcome of the next ad on the shared screen. Both
 * change state and check nothing about the game.
 */
#include "app/script_runner.hpp"
#include "platform/core/world.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/sdk/simulation.hpp"

namespace skycar {

namespace {

// The fill table of a network as the console names it.
const char* const kNetworks = "admob, applovin, chartboost or videonet";

// Null covers both videonet, whose fill is set through the network itself, and names that are no
// network. ad handles videonet first, so there null means an unknown name.
sdk::AdInventory* find_inventory(sdk::AdNetworks& ads, const std::string& network) {
  if (network == "admob") return &sdk::Simulation::inventory(ads.admob());
  if (network == "applovin") return &sdk::Simulation::inventory(ads.applovin());
  if (network == "chartboost") return &sdk::Simulation::inventory(ads.chartboost());
  return nullptr;
}

void ad(ScriptRunner& r, const ScriptLine& l) {
  if (l.words.size() != 3 || (l.words[2] != "ready" && l.words[2] != "empty"))
    throw ScriptError("usage: ad NETWORK PLACEMENT ready|empty");
  auto& ads = r.world().service<sdk::AdNetworks>();
  const std::string& network = l.words[0];
  const std::string& placement = l.words[1];
  bool fill = l.words[2] == "ready";
  bool known = false;
  if (network == "videonet") {
    // The script word default stands for the empty placement name, which is the video network's
    // default placement.
    known = sdk::Simulation::set_fill(ads.video_network(), placement == "default" ? "" : placement,
                                      fill);
  } else if (auto* inventory = find_inventory(ads, network)) {
    known = inventory->set_fill(placement, fill);
  } else {
    throw ScriptError("unknown ad network '" + network + "'; expected " + kNetworks);
  }
  if (!known) throw ScriptError("unknown " + network + " placement '" + placement + "'");
}

void ad_result(ScriptRunner& r, const ScriptLine& l) {
  static const std::pair<const char*, sdk::AdShowResult> kResults[] = {
      {"finished", sdk::AdShowResult::Finished},
      {"skipped", sdk::AdShowResult::Skipped},
      {"failed", sdk::AdShowResult::Failed}};
  // A wrong word count and an unknown result both fall through to the usage error.
  if (l.words.size() == 1)
    for (const auto& [name, result] : kResults)
      if (l.words[0] == name) {
        r.world().service<sdk::AdNetworks>().screen().force_next(result);
        return;
      }
  throw ScriptError("usage: ad-result finished|skipped|failed");
}

}  // namespace

void add_ad_commands(ScriptRunner& r) {
  r.add_command("ad", ad);
  r.add_command("ad-result", ad_result);
}

}  // namespace skycar
