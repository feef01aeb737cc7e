/*
 * Builds the world the frontend tests run in and gives them short ways to click, read labels and
 * handle ads. The constructor loads the config, then installs the services and content, then opens
 * the menu; relaunch() repeats the last two steps on a restarted world.
 */
#include "frontend_fixture.hpp"

#include "content/content.hpp"
#include "platform/input/install_input.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/ui/ui_query.hpp"

namespace skycar::testing {

FrontendTest::FrontendTest() : assets(SKYCAR_DEFAULT_ASSETS_DIR) {
  config = Config::load(world().log(), assets.root() / "config.json");
  install();
  open_menu();
}

// Runs again on each relaunch and replaces the app, URL opener and games services, so opened links
// and score submissions recorded before it are gone. The keyboard and audio pointers are set anew
// too; a copy taken earlier must not be used afterwards.
void FrontendTest::install() {
  World& w = world();
  w.provide<content::Assets>(assets);
  keyboard = &input::install_input(w).keyboard;
  install_physics(w);
  audio = &install_audio(w);
  sdk::install_ad_networks(w);
  app = std::make_unique<BasicApp>(w.log(), config);
  urls = std::make_unique<RecordingUrlOpener>(w.log());
  games = std::make_unique<GamesServices>(w.log());
  w.provide<App>(*app);
  w.provide<UrlOpener>(*urls);
  w.provide<GamesServices>(*games);
  register_content(w, config);
}

void FrontendTest::open_menu() {
  ASSERT_TRUE(load("SplashScene"));
  ASSERT_TRUE(load("MainMenu"));
  step();
}

void FrontendTest::relaunch() {
  restart();
  install();
  open_menu();
}

void FrontendTest::open_level_selection() {
  ASSERT_EQ(click("btn_Play"), ui::ClickOutcome::Clicked);
  step();
  ASSERT_EQ(click("btnPlay"), ui::ClickOutcome::Clicked);
  step();
  ASSERT_EQ(click("BtnChallengeMode"), ui::ClickOutcome::Clicked);
  step();
}

bool FrontendTest::shown(std::string_view name) {
  GameObject* o = world().find_object(name);
  // A missing object fails the test here and then counts as hidden, so the null pointer is never
  // followed.
  EXPECT_NE(o, nullptr) << name;
  return o && o->active_in_hierarchy();
}

std::string FrontendTest::text_of(std::string_view name) {
  return ui::label_text(world(), name).value_or("<no label>");
}

ui::ClickOutcome FrontendTest::click(std::string_view name) {
  return ui::click_button(world(), name);
}

void FrontendTest::finish_ad() {
  run_seconds(ads().screen().seconds() + 0.1);
}

void FrontendTest::close_ad() {
  ads().screen().close();
  step();
}

}  // namespace skycar::testing
