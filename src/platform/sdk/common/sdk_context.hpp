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
  // Loads need the device online.
  bool online() const { return skycar::online(world); }
};

}  // namespace skycar::sdk
