/*
 * Switches the ad test scene between its main menu and selection panels and loads the gameplay
 * scene named by SceneNames.
 */
#include "ads/ads_testing_script.hpp"

#include "state/scene_names.hpp"

namespace skycar {

void AdsTestingScript::reflect(Reflect<AdsTestingScript>& r) {
  r.method("BtnMainMenu", &AdsTestingScript::BtnMainMenu)
      .method("BtnSelection", &AdsTestingScript::BtnSelection)
      .method("BtnGamePlay", &AdsTestingScript::BtnGamePlay);
}

void AdsTestingScript::BtnMainMenu() {
  // Either panel may be left unassigned; the other one is still switched.
  if (MainMenuPanel) MainMenuPanel->set_active(true);
  if (selectionPanel) selectionPanel->set_active(false);
}

void AdsTestingScript::BtnSelection() {
  if (MainMenuPanel) MainMenuPanel->set_active(false);
  if (selectionPanel) selectionPanel->set_active(true);
}

void AdsTestingScript::BtnGamePlay() {
  world().load_scene(SceneNames::of(world()).gameplay);
}

}  // namespace skycar
