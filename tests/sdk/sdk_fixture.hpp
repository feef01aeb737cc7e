/*
 * Gives ad tests a world with a capturing log and a controllable network state, and lets them
 * advance it frame by frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.hpp"
#include "platform/sdk/ad_networks.hpp"
#include "platform/services/network_status.hpp"

namespace skycar::sdk::testing {

// A world with the ad networks installed, stepped at 60 frames a second.
struct SdkTest : ::testing::Test {
  World world;
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();
  FixedNetworkStatus network;
  // Must stay below world: members are initialised in declaration order, and the networks are
  // installed into a finished world.
  AdNetworks& ads;

  SdkTest() : ads(install_ad_networks(world)) {
    world.log().add_sink(log);
    world.provide<NetworkStatus>(network);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.step(1.0 / 60.0);
  }
  bool ad_on_screen() const {
    auto* root = world.find_object(AdScreen::kRootName, false);
    return root != nullptr;
  }
};

}  // namespace skycar::sdk::testing
