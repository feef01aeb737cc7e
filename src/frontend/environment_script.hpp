#pragma once

#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"

namespace skycar {

// The background's cloud source: six clouds at start, and a new one each time a cloud drifts
// out on the left (CloudScript calls CreateClouds()). A cloud appears at x = 15, at a height
// drawn from 2 to 4, from a template drawn from `clouds`.
class EnvironmentScript : public Behaviour<EnvironmentScript> {
 public:
  static constexpr std::string_view kClassName = "EnvironmentScript";
  static void reflect(Reflect<EnvironmentScript>& r);

  static constexpr int kCloudsAtStart = 6;
  static constexpr float kSpawnX = 15.f;

  std::vector<Template> clouds;  // six are expected

  void CreateClouds();

  void start() override;
};

}  // namespace skycar
