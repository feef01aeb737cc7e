#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// A sun: light falling along its object's forward axis. The renderer uses the first one on an
// active object, plus the ambient term for faces turned away from it.
class DirectionalLight : public Behaviour<DirectionalLight> {
 public:
  static constexpr std::string_view kClassName = "DirectionalLight";

  Vec3 colour{1.f, 0.96f, 0.9f};
  float intensity = 1.f;
  Vec3 ambient{0.35f, 0.38f, 0.45f};

  Vec3 direction() const { return transform().forward(); }
};

}  // namespace skycar
