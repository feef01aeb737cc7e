#pragma once

#include "platform/core/world.hpp"
#include "platform/sdk/common/ad_screen.hpp"
#include "platform/sdk/common/call_journal.hpp"
#include "platform/sdk/common/main_thread_queue.hpp"
#include "platform/services/network_status.hpp"

namespace skycar::sdk {

// What every network client works with: the world it shows ads in, the queue its results
// travel back on and the one screen ads play on.
struct SdkContext {
  World& world;
  MainThreadQueue& queue;
  AdScreen& screen;
  CallJournal& journal;

  Log& log() const { return world.log(); }
  // Loads need the device online; a world without a network status counts as online.
  bool online() const {
    auto* status = world.find_service<NetworkStatus>();
    return !status || status->reachable();
  }
};

}  // namespace skycar::sdk
