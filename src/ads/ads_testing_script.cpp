#include "ads/ads_testing_script.hpp"

#include "state/scene_names.hpp"

namespace skycar {

void AdsTestingScript::reflect(Reflect<AdsTestingScript>& r) {
  r.method("BtnMainMenu", &AdsTestingScript::BtnMainMenu)
      .method("BtnSelection", &AdsTestingScript::BtnSelection)
      .method("BtnGamePlay", &AdsTestingScript::BtnGamePlay);
}

void AdsTestingScript::BtnMainMenu() {
  if (MainMenuPannel) MainMenuPannel->set_active(true);
  if (selectionPannel) selectionPannel->set_active(false);
}

void AdsTestingScript::BtnSelection() {
  if (MainMenuPannel) MainMenuPannel->set_active(false);
  if (selectionPannel) selectionPannel->set_active(true);
}

void AdsTestingScript::BtnGamePlay() {
  world().load_scene(SceneNames::of(world()).gameplay);
}

}  // namespace skycar
