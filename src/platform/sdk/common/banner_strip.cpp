/*
 * Draws a banner as a canvas, strip and text that are built on first show and reused: hiding
 * deactivates them, removing destroys them.
 */
#include "platform/sdk/common/banner_strip.hpp"

#include "platform/core/world.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"

namespace skycar::sdk {

namespace {

// Over the game, under a full-screen ad.
constexpr int kBannerSortOrder = 900;

// Shifts the rectangle so that it stays inside the screen edge. Anchor (0.5, 1) with size 320 by
// 50 gives offsets -160 to 160 across and -50 to 0 down.
ui::UiRect pinned(Vec2 anchor, Vec2 size) {
  return {anchor,
          anchor,
          {-size.x * anchor.x, -size.y * anchor.y},
          {size.x * (1.f - anchor.x), size.y * (1.f - anchor.y)}};
}

}  // namespace

void BannerStrip::show(World& world, Vec2 anchor, Vec2 size) {
  // Also rebuilds when something else has destroyed the object. An existing banner just gets its
  // new position and size.
  if (!root_ || root_->pending_destroy()) {
    GameObject& root = world.create_object(name_);
    world.dont_destroy_on_load(root);
    root.add_component<ui::Canvas>().sort_order = kBannerSortOrder;
    auto& strip = world.create_object(name_ + "Strip", &root).add_component<ui::Panel>();
    strip.background = {0.9f, 0.9f, 0.9f, 1.f};
    auto& text =
        world.create_object(name_ + "Text", &strip.game_object()).add_component<ui::Text>();
    text.set_text("Advertisement");
    text.color = ui::kBlack;
    text.font_size = 20.f;
    root_ = &root;
    strip_ = &strip;
  }
  strip_->rect = pinned(anchor, size);
  root_->set_active(true);
}

void BannerStrip::hide() {
  if (root_) root_->set_active(false);
}

void BannerStrip::remove() {
  if (root_) root_->world().destroy(*root_);
  root_ = nullptr;
}

bool BannerStrip::visible() const {
  return root_ && !root_->pending_destroy() && root_->active_in_hierarchy();
}

}  // namespace skycar::sdk
