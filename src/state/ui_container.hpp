#pragma once

#include "platform/core/engine.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace skycar {

// The gameplay scene's widgets, filled when the scene is authored. Panels and buttons are
// reached as objects (they are shown and hidden); labels and the slider as their widgets.
struct UIContainer {
  Ref<GameObject> levelCompletePanel;
  Ref<GameObject> gameOverPanel;
  Ref<GameObject> pausePanel;
  Ref<Component> pauseAdPlacement;  // the pause panel's ad, which a pause by the game skips
  Ref<GameObject> rateUsPanel;
  Ref<GameObject> hudPanel;
  Ref<GameObject> timeUpPanel;
  Ref<GameObject> objectiveDialoguePanel;
  Ref<ui::Text> objectiveText;
  Ref<GameObject> groundCarControlsPanel;
  Ref<GameObject> flyingCarControlsPanel;
  Ref<ui::Slider> playerHealthSlider;
  Ref<GameObject> btnSkip;
  Ref<GameObject> nextButton;
  Ref<ui::Text> enemiesToKillText;
  Ref<ui::Text> totalCoins;
  Ref<ui::Text> levelWinRewardText;
};

}  // namespace skycar
