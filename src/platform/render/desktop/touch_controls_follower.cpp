/*
 * Turns raw key, gamepad and pointer events into the two signals TouchControlsView takes: keys
 * used or screen touched.
 */
#include "platform/render/desktop/touch_controls_follower.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/world.hpp"
#include "platform/ui/touch_only.hpp"

namespace skycar::desktop {

namespace {

// Function keys (screenshot, full screen) are about the window, not about playing by keys.
bool plays_by_keys(std::string_view key) {
  // "F5" and "F12" do not count, while the letter "F" alone does, being one character long.
  return !(key.size() >= 2 && key[0] == 'F' && std::isdigit(static_cast<unsigned char>(key[1])));
}

}  // namespace

void TouchControlsFollower::key_down(std::string_view key) {
  if (plays_by_keys(key)) ui::TouchControlsView::of(world_).keys_used();
}

void TouchControlsFollower::pad(const std::set<std::string>& held) {
  // Only a newly held control counts, so a button kept down does not signal again after a touch.
  if (std::any_of(held.begin(), held.end(),
                  [this](const std::string& c) { return !pad_before_.contains(c); }))
    ui::TouchControlsView::of(world_).keys_used();
  pad_before_ = held;
}

void TouchControlsFollower::pointer_down() {
  ui::TouchControlsView::of(world_).screen_touched();
}

}  // namespace skycar::desktop
