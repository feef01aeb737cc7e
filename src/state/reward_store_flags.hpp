#pragma once

#include <string_view>

#include "platform/core/reflect.hpp"

namespace skycar {

class World;

// Class-wide flags of the reward-video store. They live for the whole run, which here means
// one set per world, made on first use; read and write them through `of(world)`.
class RewardStoreFlags {
 public:
  static constexpr std::string_view kClassName = "GlobalConstant";
  static void reflect(Reflect<RewardStoreFlags>& r);

  static RewardStoreFlags& of(World& world);

  bool isPause = false;  // the reward-video store panel is open over the menu
  int watchVideo = 1;    // reward slot whose video is being watched

 private:
  static bool get_isPause(World& world) { return of(world).isPause; }
  static void set_isPause(World& world, bool value) { of(world).isPause = value; }
  static int get_watchVideo(World& world) { return of(world).watchVideo; }
  static void set_watchVideo(World& world, int value) { of(world).watchVideo = value; }
};

}  // namespace skycar
