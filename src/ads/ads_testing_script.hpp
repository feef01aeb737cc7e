#pragma once

#include <string_view>

#include "platform/core/engine.hpp"

namespace skycar {

// The ad test scene's panel switch and its way into a level.
class AdsTestingScript : public Behaviour<AdsTestingScript> {
 public:
  static constexpr std::string_view kClassName = "AdsTestingScript";
  static void reflect(Reflect<AdsTestingScript>& r);

  Ref<GameObject> MainMenuPanel;
  Ref<GameObject> selectionPanel;

  void BtnMainMenu();
  void BtnSelection();
  void BtnGamePlay();
};

}  // namespace skycar
