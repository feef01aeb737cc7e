/*
 * Runs at most one full-screen ad over the game. `show` starts it or sets it aside as refused, and
 * the per-frame `step` makes the network's callbacks, so none runs inside `show`. The game clock
 * stays suspended from a successful `show` until `finish`.
 */
#include "platform/sdk/common/ad_screen.hpp"

#include <cctype>
#include <cstddef>
#include <utility>

#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"

namespace skycar::sdk {

namespace {

// Above every game canvas.
constexpr int kScreenSortOrder = 1000;

// The unsigned cast is needed because `tolower` is undefined for negative character values.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void AdScreen::show(FullScreenAd ad) {
  if (current_) {
    world_.log().info(ad.log_tag + " " + ad.placement + " failed: another ad is on screen");
    refused_.push_back(std::move(ad));
    return;
  }
  // A forced outcome serves one ad. A request refused above because another ad is playing does not
  // consume it.
  AdShowResult planned = forced_.value_or(AdShowResult::Finished);
  forced_.reset();
  if (planned == AdShowResult::Failed) {
    world_.log().info(ad.log_tag + " " + ad.placement + " failed to show");
    refused_.push_back(std::move(ad));
    return;
  }
  world_.log().info(ad.log_tag + " show " + ad.placement);
  shown_.push_back({ad.network, ad.id});
  Playing playing;
  playing.ad = std::move(ad);
  playing.started = world_.time().unscaled_time();
  playing.planned = planned;
  playing.root = &build_panel();
  current_ = std::move(playing);
  world_.time().set_suspended(true);  // the ad covers the app, as on a phone
}

void AdScreen::close() {
  // Only marks the ad; `step` ends it later, so the panel is not destroyed inside its own button's
  // click.
  if (current_) current_->closing = true;
}

void AdScreen::step() {
  // The list is emptied before the callbacks run, so one that calls `show` and is refused again
  // waits for the next step.
  for (auto& ad : std::exchange(refused_, {})) report(ad, AdShowResult::Failed);
  if (!current_) return;
  if (!current_->announced) {
    current_->announced = true;
    if (current_->ad.displayed) current_->ad.displayed();
  }
  Playing& p = *current_;
  bool removed = !p.root || p.root->pending_destroy();  // taken away from under the ad
  // Tested before the time, so an ad closed in its last frame counts as Skipped.
  if (p.closing || removed || p.planned == AdShowResult::Skipped) {
    finish(AdShowResult::Skipped);
  } else if (world_.time().unscaled_time() + Time::kClockEpsilon >= p.started + seconds_) {
    // An ad started at 10.0 with the default 3 seconds ends at 13.0; the epsilon absorbs rounding.
    finish(AdShowResult::Finished);
  }
}

void AdScreen::finish(AdShowResult result) {
  Playing p = std::move(*current_);
  // The screen is freed and the clock resumed before the report, so the callback can show another
  // ad.
  current_.reset();
  world_.time().set_suspended(false);
  if (p.root) {
    p.root->set_active(false);
    world_.destroy(*p.root);
  }
  world_.log().info(p.ad.log_tag + " " + p.ad.placement + " " + lower(to_string(result)));
  report(p.ad, result);
}

void AdScreen::report(FullScreenAd& ad, AdShowResult result) {
  if (ad.ended) ad.ended(result);
}

GameObject& AdScreen::build_panel() {
  GameObject& root = world_.create_object(std::string(kRootName));
  world_.dont_destroy_on_load(root);  // an ad outlives a scene switch behind it
  root.add_component<ui::Canvas>().sort_order = kScreenSortOrder;

  GameObject& panel_object = world_.create_object(std::string(kPanelName), &root);
  auto& panel = panel_object.add_component<ui::Panel>();
  panel.background = ui::kBlack;

  auto& text =
      world_.create_object(std::string(kTextName), &panel_object).add_component<ui::Text>();
  text.set_text("Advertisement");
  text.font_size = 48.f;
  text.rect = ui::UiRect::centered(0.5f, 0.5f, 600.f, 80.f);

  auto& close_button =
      world_.create_object(std::string(kCloseName), &panel_object).add_component<ui::Button>();
  close_button.label = std::string(1, 'X');  // a literal here trips a false -Wrestrict in g++ 12
  close_button.rect = {{1.f, 0.f}, {1.f, 0.f}, {-90.f, 20.f}, {-20.f, 90.f}};
  // The listener captures this screen, which must therefore outlive the panel.
  close_button.add_listener([this] { close(); });
  return root;
}

}  // namespace skycar::sdk
