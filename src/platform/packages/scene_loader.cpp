/*
 * Runs a scene switch as a small state machine driven by the world's frame callbacks. load starts
 * the wait, late_frame moves the bar, end_frame requests the switch once the wait is over,
 * scene_loaded notes the arrival, and the next late_frame takes the screen down. Every way back to
 * idle goes through finish, which clears the screen, phase and target together.
 */
#include "platform/packages/scene_loader.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/services/config.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace skycar {

namespace {

// Above every screen the game builds.
constexpr int kScreenSortOrder = 10000;

}  // namespace

void SceneLoader::reflect(Reflect<SceneLoader>& r) {
  r.world_method("LoadScene", &SceneLoader::LoadScene);
}

SceneLoader& SceneLoader::of(World& world) {
  return world.ensure<SceneLoader>();
}

void SceneLoader::LoadScene(World& world, std::string name) {
  of(world).load(world, name);
}

bool SceneLoader::load(World& world, std::string_view name) {
  if (!world.scenes().find(name)) {
    world.log().error("Scene '" + std::string(name) +
                      "' couldn't be loaded because it is not registered.");
    return false;
  }
  target_ = std::string(name);
  // During the wait a new request only swaps target_: with a 1 s wait, a second request at 0.8 s
  // still switches at about 1 s. Moving from FirstFrame back to Waiting also stops late_frame from
  // removing the screen.
  if (phase_ != Phase::Waiting) {
    // A fresh wait, behind the screen that may still be up from the previous switch.
    phase_ = Phase::Waiting;
    started_at_ = world.time().unscaled_time();
    wait_ = min_seconds(world);
    if (!screen_) show_screen(world);
    set_progress(0.f);
  }
  world.log().info("Loading scene '" + target_ + "'");
  return true;
}

double SceneLoader::min_seconds(const World& world) {
  const Config* config = world.find_service<Config>();
  double s =
      config ? config->number("scene_loader.min_seconds", kDefaultMinSeconds) : kDefaultMinSeconds;
  // An infinite wait would never end, and NaN would slip through std::max because comparisons with
  // it are false.
  if (!std::isfinite(s)) return kDefaultMinSeconds;
  return std::max(s, 0.0);
}

void SceneLoader::late_frame(World& world) {
  if (phase_ == Phase::FirstFrame) {
    finish(world);
  } else if (phase_ == Phase::Waiting) {
    double elapsed = world.time().unscaled_time() - started_at_;
    // A wait of 0 shows a full bar instead of dividing by zero.
    set_progress(wait_ > 0.0 ? static_cast<float>(elapsed / wait_) : 1.f);
  }
}

// After destruction, so the switch requested here happens at the very end of this frame.
void SceneLoader::end_frame(World& world) {
  if (phase_ != Phase::Waiting) return;
  // The epsilon lets a clock that falls a rounding error short of the wait count as done.
  if (world.time().unscaled_time() - started_at_ + Time::kClockEpsilon < wait_) return;
  set_progress(1.f);
  // Set before the request, since scene_loaded reacts to Switching alone. If the world refuses the
  // scene, finish removes the screen so it doesn't stay up for good.
  phase_ = Phase::Switching;
  if (!world.load_scene(target_)) finish(world);
}

void SceneLoader::scene_loaded(World&) {
  // A phase already put back to Waiting by a newer request is left alone, so that request keeps
  // its own wait.
  if (phase_ == Phase::Switching) phase_ = Phase::FirstFrame;
}

void SceneLoader::cancel(World& world) {
  if (phase_ != Phase::Idle) finish(world);
}

void SceneLoader::finish(World& world) {
  remove_screen(world);
  phase_ = Phase::Idle;
  target_.clear();
}

void SceneLoader::show_screen(World& world) {
  GameObject& root = world.create_object(std::string(kScreenName));
  world.dont_destroy_on_load(root);
  root.add_component<ui::Canvas>().sort_order = kScreenSortOrder;

  GameObject& panel_object = world.create_object("LoadingPanel", &root);
  auto& panel = panel_object.add_component<ui::Panel>();
  panel.rect = ui::UiRect::fill();
  panel.background = {0.05f, 0.05f, 0.08f, 1.f};

  GameObject& text_object = world.create_object("LoadingText", &panel_object);
  auto& text = text_object.add_component<ui::Text>();
  text.rect = ui::UiRect::centered(0.5f, 0.45f, 600.f, 80.f);
  text.font_size = 48.f;
  text.set_text(std::string(kText));

  GameObject& bar_object = world.create_object("LoadingProgress", &panel_object);
  auto& bar = bar_object.add_component<ui::Image>();
  bar.rect = ui::UiRect::centered(0.5f, 0.6f, 640.f, 24.f);
  bar.type = ui::ImageType::Filled;
  bar.fill_method = ui::FillMethod::Horizontal;
  bar.color = {0.9f, 0.7f, 0.1f, 1.f};

  screen_ = &root;
  progress_ = &bar;
}

void SceneLoader::remove_screen(World& world) {
  if (GameObject* s = screen_.get()) {
    s->set_active(false);  // hidden at once, even before the destruction takes effect
    world.destroy(*s);
  }
  // Cleared now so that a load later in the same frame builds a new screen rather than reusing the
  // one being destroyed.
  screen_ = nullptr;
  progress_ = nullptr;
}

void SceneLoader::set_progress(float share) {
  if (ui::Image* bar = progress_.get()) bar->set_fill_amount(share);
}

// Scripts call LoadScene before the loader is installed.
template const ClassInfo& ClassInfo::of<SceneLoader>();

SceneLoader& install_scene_loader(World& world) {
  return world.ensure<SceneLoader>();
}

}  // namespace skycar
