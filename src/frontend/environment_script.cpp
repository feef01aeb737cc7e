#include "frontend/environment_script.hpp"

namespace skycar {

void EnvironmentScript::reflect(Reflect<EnvironmentScript>& r) {
  r.method("CreateClouds", &EnvironmentScript::CreateClouds);
}

void EnvironmentScript::start() {
  for (int i = 0; i < kCloudsAtStart; ++i) CreateClouds();
}

void EnvironmentScript::CreateClouds() {
  if (clouds.empty()) return;
  // Drawn within the array, whatever its length: six templates give indexes 0 to 5.
  Random& random = world().random();
  const Template& cloud =
      clouds[static_cast<std::size_t>(random.range(0, static_cast<int>(clouds.size())))];
  float height = random.range(2.f, 4.f);
  world().instantiate(cloud, {kSpawnX, height, 0.f}, kIdentity);
}

}  // namespace skycar
