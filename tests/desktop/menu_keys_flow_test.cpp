#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "platform/render/desktop/control_mapper.hpp"
#include "platform/ui/button.hpp"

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

}  // namespace
}  // namespace skycar::desktop
