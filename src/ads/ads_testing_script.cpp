/*
 * Backs three buttons: two swap the menu and selection panels, each showing one and hiding the
 * other, and the third loads the gameplay scene. Panels left unassigned are skipped.
 */
#include "ads/ads_testing_script.hpp"

#include "platform/services/config.hpp"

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
  auto* config = world().find_service<Config>();
  // The configured scene name wins; "GamePlay" serves when there is no Config service or no such
  // entry.
  world().load_scene(config ? config->text("scenes.gameplay", "GamePlay") : "GamePlay");
}

}  // namespace skycar
