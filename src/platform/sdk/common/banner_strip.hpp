#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace skycar {
class GameObject;
class World;
}  // namespace skycar

namespace skycar::ui {
class Panel;
}

namespace skycar::sdk {

// A banner advertisement on screen: a strip reading "Advertisement" pinned to a point of the
// screen given in fractions (0,0 top left, 1,1 bottom right; the banner's own matching corner
// sits on it). It stays across scene switches until hidden or removed.
class BannerStrip {
 public:
  explicit BannerStrip(std::string object_name) : name_(std::move(object_name)) {}

  void show(World& world, Vec2 anchor, Vec2 size);
  void hide();
  void remove();
  bool visible() const;

 private:
  std::string name_;
  Ref<GameObject> root_;
  Ref<ui::Panel> strip_;
};

}  // namespace skycar::sdk
