/*
 * Tests buttons whose clicks call methods by name through reflection, and the queries that find
 * buttons and labels by object name. Menu is the target: its methods write to a shared list of
 * calls, so a test can compare both what ran and in which order. Failures inside a click don't
 * reach the caller, so they are checked through the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_query.hpp"

namespace skycar::ui {
namespace {

// bind() finds these methods by the strings given in reflect(), so a method left out there can't
// be called from a button. calls is used without a null check and must be set before the first
// click.
struct Menu : Behaviour<Menu> {
  static constexpr std::string_view kClassName = "Menu";
  std::vector<std::string>* calls = nullptr;
  std::string id;
  void btn_pause() { calls->push_back(id + ":btn_pause"); }
  void SelectLevelPress(int level) { calls->push_back(id + ":level" + std::to_string(level)); }
  void btn_MainMenu() { world().load_scene("MainMenu"); }
  static void reflect(Reflect<Menu>& r) {
    r.method("btn_pause", &Menu::btn_pause)
        .method("SelectLevelPress", &Menu::SelectLevelPress)
        .method("btn_MainMenu", &Menu::btn_MainMenu);
  }
};

struct ButtonTest : ::testing::Test {
  World w;
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();
  std::vector<std::string> calls;

  ButtonTest() { w.log().add_sink(log); }
  // Points the new menu at the fixture's list, with id as the prefix that tells several menus
  // apart in it.
  Menu& make_menu(const std::string& id, GameObject* parent = nullptr) {
    auto& m = w.create_object("menu_" + id, parent).add_component<Menu>();
    m.calls = &calls;
    m.id = id;
    return m;
  }
  Button& make_button(const std::string& name) {
    return w.create_object(name).add_component<Button>();
  }
};

TEST_F(ButtonTest, ClickCallsBindingsByNameInOrder) {
  Menu& menu = make_menu("a");
  Button& b = make_button("btn");
  b.bind(menu, "btn_pause");
  // Placed between two named bindings to show that both kinds share one list and run in the order
  // they were added.
  b.add_listener([&] { calls.push_back("listener"); });
  b.bind(menu, "SelectLevelPress", 3);

  EXPECT_TRUE(b.click());
  EXPECT_EQ(calls, (std::vector<std::string>{"a:btn_pause", "listener", "a:level3"}));
}

TEST_F(ButtonTest, RefusedWhileNotInteractableOrInactive) {
  // The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* name;
    void (*make_unusable)(Button&);
  };
  const Case cases[] = {
      {"not interactable", [](Button& b) { b.interactable = false; }},
      {"object inactive", [](Button& b) { b.game_object().set_active(false); }},
      {"parent inactive", [](Button& b) { b.game_object().parent()->set_active(false); }},
      {"component disabled", [](Button& b) { b.set_enabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects of earlier rounds stay in the world, so only the list of calls starts afresh.
    calls.clear();
    Menu& menu = make_menu(c.name);
    // A parent for this round's button alone, so that one case can switch off the parent and leave
    // the button's own flag on.
    GameObject& panel = w.create_object("panel");
    Button& b = w.create_object("btn", &panel).add_component<Button>();
    b.bind(menu, "btn_pause");
    c.make_unusable(b);
    EXPECT_FALSE(b.click());
    EXPECT_TRUE(calls.empty());
  }
}

TEST_F(ButtonTest, BindByClassFindsTheLiveComponentAtClickTime) {
  Button& b = make_button("btn");
  // Only names are stored, so no Menu has to exist yet.
  b.bind_by_class("Menu", "btn_pause");

  // True means the button accepted the click, even when no binding found a target.
  EXPECT_TRUE(b.click());  // no Menu exists yet: nothing called, a line logged
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log->contains("no live Menu"));

  Menu& first = make_menu("first");
  b.click();
  w.destroy(first.game_object());
  // Carries out the destroy, so that the next click can't find the first menu.
  w.step(1.0 / 60);
  make_menu("second");
  b.click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:btn_pause", "second:btn_pause"}));
}

TEST_F(ButtonTest, DestroyedTargetIsSkippedAndTheRestStillRuns) {
  Menu& gone = make_menu("gone");
  Menu& kept = make_menu("kept");
  Button& b = make_button("btn");
  b.bind(gone, "btn_pause");
  b.bind(kept, "btn_pause");
  w.destroy(gone.game_object());
  w.step(1.0 / 60);

  // A binding whose target is gone doesn't turn the click into a refusal.
  EXPECT_TRUE(b.click());
  EXPECT_EQ(calls, (std::vector<std::string>{"kept:btn_pause"}));
  EXPECT_TRUE(log->contains("target of btn_pause is gone"));
}

TEST_F(ButtonTest, BindingThatSwitchesSceneAndDestroysTheButtonIsSafe) {
  // Outside a frame a scene switch destroys the old scene at once, button included.
  w.scenes().add("MainMenu", [](World&) {});
  Menu& menu = make_menu("a");
  Button& b = make_button("btn");
  // Turns false once the button is destroyed, where a plain reference would dangle.
  Ref<Button> alive(&b);
  b.bind(menu, "btn_MainMenu");
  // The list belongs to the fixture, not to the scene, so writing to it is still valid after the
  // switch.
  b.add_listener([&] { calls.push_back("after"); });

  b.click();
  EXPECT_FALSE(alive);
  // The second binding runs after its button is gone, so click() must not read the button's own
  // members once it has begun calling.
  EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

TEST_F(ButtonTest, WrongArgumentIsLoggedAndLaterBindingsRun) {
  Menu& menu = make_menu("a");
  Button& b = make_button("btn");
  // The method takes an int. The mismatch is accepted when binding and surfaces only when the
  // click makes the call.
  b.bind(menu, "SelectLevelPress", std::string("five"));
  b.bind(menu, "btn_pause");
  b.click();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:btn_pause"}));
  EXPECT_TRUE(log->contains("SelectLevelPress failed"));
}

TEST_F(ButtonTest, QueriesByObjectName) {
  Menu& menu = make_menu("a");
  GameObject& coins = w.create_object("totalCoins");
  // The text sits on a child, yet the label is asked for by the parent's name.
  w.create_object("Text", &coins).add_component<Text>().set_text("250");
  EXPECT_EQ(label_text(w, "totalCoins"), "250");
  EXPECT_EQ(label_text(w, "nothing"), std::nullopt);

  make_button("btnPlay").bind(menu, "btn_pause");
  Button& locked = make_button("btnLocked");
  locked.interactable = false;
  w.create_object("notAButton");
  struct Case {
    const char* name;
    ClickOutcome outcome;
  };
  // One case for each way a query can end: a click, a refusing button, an object without a button,
  // and no such object.
  for (Case c :
       {Case{"btnPlay", ClickOutcome::Clicked}, Case{"btnLocked", ClickOutcome::NotInteractable},
        Case{"notAButton", ClickOutcome::NoButton}, Case{"missing", ClickOutcome::NoObject}}) {
    EXPECT_EQ(click_button(w, c.name), c.outcome) << c.name;
  }
  // Only btnPlay has a binding, so exactly one call is expected.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:btn_pause"}));
}

TEST_F(ButtonTest, QueriesPreferTheActiveObjectOfAName) {
  // Created first, so a search that stopped at the first match by name would pick this one.
  GameObject& hidden = w.create_object("btnNext");
  hidden.add_component<Button>().add_listener([&] { calls.push_back("hidden"); });
  hidden.set_active(false);
  make_button("btnNext").add_listener([&] { calls.push_back("shown"); });
  EXPECT_EQ(click_button(w, "btnNext"), ClickOutcome::Clicked);
  EXPECT_EQ(calls, (std::vector<std::string>{"shown"}));
}

}  // namespace
}  // namespace skycar::ui
