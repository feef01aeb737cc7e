/*
 * Merges on-screen buttons, screen-driven keys and an optional keyboard into one set of reads.
 * Named inputs and keys go through separate edge trackers that begin_frame advances together,
 * while axes skip that step and read back as soon as they are set.
 */
#include "platform/input/touch_controls.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/keyboard.hpp"

namespace skycar::input {

void TouchControls::set_axis(std::string_view name, float value) {
  // Comparisons with NaN are false, so clamp would let it through unchanged; it is stored as 0
  // instead. A value of 1.7 is stored as 1.
  if (std::isnan(value)) value = 0.f;
  axes_.insert_or_assign(std::string(name), std::clamp(value, -1.f, 1.f));
}

float TouchControls::get_axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second;
}

void TouchControls::press_key(std::string_view key) {
  if (auto name = canonical_key_name(key)) keys_.press(*name);
}

void TouchControls::release_key(std::string_view key) {
  if (auto name = canonical_key_name(key)) keys_.release(*name);
}

bool TouchControls::get_key_down(std::string_view key) const {
  auto name = canonical_key_name(key);
  if (!name) return false;
  // Either source is enough; when keyboard_ is null only the screen keys count.
  return keys_.down(*name) || (keyboard_ && keyboard_->get_key_down(*name));
}

bool TouchControls::get_key(std::string_view key) const {
  auto name = canonical_key_name(key);
  if (!name) return false;
  return keys_.held(*name) || (keyboard_ && keyboard_->get_key(*name));
}

bool TouchControls::get_key_up(std::string_view key) const {
  auto name = canonical_key_name(key);
  if (!name) return false;
  return keys_.up(*name) || (keyboard_ && keyboard_->get_key_up(*name));
}

void TouchControls::release_all() {
  inputs_.release_all();
  keys_.release_all();
  // An axis without an entry reads 0, so this centres them all.
  axes_.clear();
}

void TouchControls::begin_frame(World&) {
  inputs_.begin_frame();
  keys_.begin_frame();
}

}  // namespace skycar::input
