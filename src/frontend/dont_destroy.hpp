#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// Keeps its object across scene changes; the copy a reloaded scene brings removes itself.
class DontDestroy : public Behaviour<DontDestroy> {
 public:
  static constexpr std::string_view kClassName = "DontDestroy";

  // The surviving one (class-wide, one per world).
  static DontDestroy* instance(World& world);

  void awake() override;
};

}  // namespace skycar
