#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/render/desktop/control_mapper.hpp"
#include "platform/render/desktop/ui_pointer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"

namespace skycar::desktop {
namespace {

// The shipped menus driven by the shipped key table alone, as a player without a mouse would.
class MenuKeysFlowTest : public ::testing::Test {
 protected:
  MenuKeysFlowTest() : host_(options(), GameHost::Front::Headless) {
    std::ifstream file(assets_dir(options()) / "controls.json");
    mapper_ = std::make_unique<ControlMapper>(
        host_.world(), ControlsTable::from_json(nlohmann::json::parse(file)));
    host_.start();
    play("load MainMenu\nframes 2\n");
  }

  static Options options() {
    Options o;
    o.headless = true;
    return o;
  }
  void play(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    ScriptRunner runner(host_, out);
    ASSERT_EQ(runner.run(in), 0) << out.str();
  }
  void tap(const char* key) {
    mapper_->key(key, true);
    mapper_->key(key, false);
    play("frames 2\n");
  }
  std::string focused() {
    const ui::Widget* b = mapper_->focus().shown(host_.world());
    return b ? b->game_object().name() : "none";
  }

  // The names of every control the arrows reach from the first one of the menu on top, trying
  // each way from each control reached.
  std::set<std::string> reachable_by_arrows() {
    World& world = host_.world();
    MenuOnTop top = menu_on_top(world);
    std::set<std::string> seen;
    if (top.controls.empty()) return seen;
    std::vector<ui::Widget*> todo{top.controls.front()};
    seen.insert(todo.front()->game_object().name());
    while (!todo.empty()) {
      ui::Widget* from = todo.back();
      todo.pop_back();
      for (FocusMove m : {FocusMove::Up, FocusMove::Down, FocusMove::Left, FocusMove::Right}) {
        MenuFocus walker;
        walker.focus_on(*from);
        if (dynamic_cast<ui::Slider*>(from) && (m == FocusMove::Left || m == FocusMove::Right))
          continue;  // those change the slider
        walker.move(world, m);
        auto* to = const_cast<ui::Widget*>(walker.shown(world));
        if (to && seen.insert(to->game_object().name()).second) todo.push_back(to);
      }
    }
    return seen;
  }
  static std::set<std::string> names(const MenuOnTop& top) {
    std::set<std::string> out;
    for (const ui::Widget* w : top.controls) out.insert(w->game_object().name());
    return out;
  }

  GameHost host_;
  std::unique_ptr<ControlMapper> mapper_;
};

TEST_F(MenuKeysFlowTest, ArrowsEnterAndEscapeWalkIntoTheVehicleSelectionAndBack) {
  tap("Down");  // the first key shows the focus on the first button
  EXPECT_NE(focused(), "none");
  // Walk up to the top of the column of main buttons: "PLAY" is the first of them.
  for (int i = 0; i < 8 && focused() != "btn_Play"; ++i) tap("Up");
  ASSERT_EQ(focused(), "btn_Play");
  tap("Return");
  play("expect-active MainMenu false\n");
  tap("Escape");
  play("expect-active MainMenu true\n");
}

TEST_F(MenuKeysFlowTest, EnterClosesTheObjectiveDialogue) {
  play("load GamePlay\nframes 2\nexpect-active objectiveDialoguePanel true\n");
  tap("Return");
  play("expect-active objectiveDialoguePanel false\nexpect-timescale 1\n");
}

// Escape on a dialogue presses its no / later button and nothing else: the main menu under it
// does not take the same press as its own back key and open the rate prompt again.
TEST_F(MenuKeysFlowTest, EscapeOnTheMainMenuOpensTheRatePromptAndEscapeOnAPromptOnlyClosesIt) {
  tap("Escape");
  play("expect-active rate_Us_Panel true\n");
  EXPECT_EQ(focused(), "btn_rate_yes") << "a screen opened by keys starts on its first button";
  tap("Escape");
  play("frames 2\nexpect-active rate_Us_Panel false\nexpect-active MainMenu true\n");

  for (int i = 0; i < 8 && focused() != "btn_Exit"; ++i) tap("Down");
  ASSERT_EQ(focused(), "btn_Exit");
  tap("Return");
  play("expect-active exit_Panel true\n");
  tap("Escape");
  play("frames 2\nexpect-active exit_Panel false\nexpect-active rate_Us_Panel false\n");
  EXPECT_EQ(focused(), "btn_Exit") << "back on the button that opened the prompt";
}

// Whatever a pointer can reach on a screen, the arrows reach from its first control; what a
// dialogue covers they do not.
TEST_F(MenuKeysFlowTest, EveryControlOfEveryScreenIsReachedByArrowsAndNothingUnderADialogue) {
  struct Screen {
    const char* opens;  // console lines from the main menu
    const char* has;    // a control the screen must offer
    const char* lacks;  // one it must not (covered), or ""
  };
  const Screen screens[] = {
      {"", "btnOptions", ""},
      {"click btn_Play\n", "BtnMianMenu", "btn_Play"},
      {"click btn_help\n", "help_Back", "btn_Play"},
      {"click BtnWatchVideoPannel\n", "btnCancel", "btn_Play"},
      {"click btn_Play\nclick btnPlay\n", "BtnBack", "btnPlay"},
      {"click btn_Play\nclick btnPlay\nclick BtnChallengeMode\n", "btn_back", "BtnBack"},
      {"click btnOptions\n", "optMusicSlider", "btn_Play"},
      {"click btn_Exit\n", "btn_Exit_No", "btn_Play"},
      {"key Escape\nframes 1\n", "btn_rate_no", "btn_Exit"},
      {"load GamePlay\nframes 2\n", "btnObjectiveOk", "btn_pause"},
      {"load GamePlay\nframes 2\ncall GamePlayController.HideObjectiveDialogue\n"
       "click btn_pause\n",
       "btnResume", "btnTransform"},
      {"load GamePlay\nframes 2\ncall GamePlayController.HideObjectiveDialogue\n"
       "click btn_pause\nclick btnOptions\n",
       "btnOptionsBack", "btnResume"},
  };
  for (const Screen& s : screens) {
    play(std::string("load MainMenu\nframes 2\n") + s.opens + "frames 2\n");
    MenuOnTop top = menu_on_top(host_.world());
    ASSERT_EQ(top.kind, MenuOnTop::Kind::Menu) << s.opens;
    std::set<std::string> all = names(top);
    EXPECT_TRUE(all.contains(s.has)) << s.opens;
    if (*s.lacks) {
      EXPECT_FALSE(all.contains(s.lacks)) << s.opens;
    }
    EXPECT_EQ(reachable_by_arrows(), all) << s.opens;
  }
}

// While a level is driven the arrows and Enter are the vehicle's: Up three times and Enter do
// not reach the HUD's TRANSFORM. Escape pauses, and on the pause panel resumes.
TEST_F(MenuKeysFlowTest, InPlayTheKeysDriveAndThePausePanelTakesTheFocus) {
  play("load GamePlay\nframes 2\ncall GamePlayController.HideObjectiveDialogue\nframes 2\n");
  for (const char* k : {"Up", "Up", "Up", "Return"}) tap(k);
  EXPECT_EQ(focused(), "none");
  play("expect-active flyingCarControlsPanel false\nexpect-active pausePanel false\n");
  tap("Escape");
  play("expect-active pausePanel true\n");
  EXPECT_NE(focused(), "none") << "the pause panel opened by a key has its first button focused";
  tap("Escape");
  play("expect-active pausePanel false\nexpect-timescale 1\n");
}

// While "Loading ad..." is up the whole window is covered: a click on RESUME under it and a key
// are both taken by it, where the player sees them go, and the pause holds.
TEST_F(MenuKeysFlowTest, WhileAnAdLoadsTheWindowTakesClicksAndKeys) {
  play(
      "network online\nping 20\nset-store AdsShow int 1\nload GamePlay\nframes 2\n"
      "call GamePlayController.HideObjectiveDialogue\nclick btn_pause\nframes 1\n"
      "expect-active AdLoadingPannel true\n");
  World& world = host_.world();
  auto widgets = ui::layout_widgets(world);
  auto* resume = world.find_object("btnResume")->get_component<ui::Widget>();
  const ui::WidgetDraw* at = nullptr;
  for (const ui::WidgetDraw& d : widgets)
    if (d.widget == resume) at = &d;
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(widget_at(widgets, {at->rect.x + at->rect.w / 2, at->rect.y + at->rect.h / 2}),
            nullptr);
  EXPECT_EQ(menu_on_top(world).kind, MenuOnTop::Kind::Blocked);
  tap("Escape");
  tap("Return");
  play("expect-active pausePanel true\n");
}

}  // namespace
}  // namespace skycar::desktop
