#pragma once

#include <string>

#include "platform/core/engine.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::content {

// Shorthand for authoring screens: every widget is an object named as the game reaches it,
// laid out on the 1280x720 reference canvas.
class UiBuilder {
 public:
  explicit UiBuilder(World& world) : world_(world) {}

  GameObject& canvas(std::string name, int sort_order = 0);
  // A panel object; `active` false builds it hidden, as most screens start.
  GameObject& panel(GameObject& parent, std::string name, ui::UiRect rect, ui::Color background,
                    bool active = true);
  // A plain layout node without a background.
  GameObject& group(GameObject& parent, std::string name, ui::UiRect rect, bool active = true);
  ui::Text& label(GameObject& parent, std::string name, ui::UiRect rect, std::string text,
                  float font_size = 24.f, ui::Color color = ui::kWhite,
                  ui::TextAlign align = ui::TextAlign::Center);
  // A button whose click calls `operation` on the first live component of `class_name`.
  ui::Button& button(GameObject& parent, std::string name, ui::UiRect rect, std::string label,
                     std::string class_name, std::string operation, Value arg = {});
  // A held button calling `press` and `release` operations of `class_name`.
  input::HoldButton& hold_button(GameObject& parent, std::string name, ui::UiRect rect,
                                 std::string label, std::string class_name, std::string press,
                                 std::string release);
  ui::Image& image(GameObject& parent, std::string name, ui::UiRect rect, ui::Color color);
  // A gold coin marked "C" (its letter an object named `name` + "Mark"), as prices show it.
  ui::Image& coin(GameObject& parent, std::string name, ui::UiRect rect, ui::Color gold);
  ui::Slider& slider(GameObject& parent, std::string name, ui::UiRect rect, float min, float max);

 private:
  GameObject& node(GameObject& parent, std::string name, bool active);

  World& world_;
};

inline constexpr ui::Color kPanelColor{0.05f, 0.08f, 0.14f, 0.88f};
inline constexpr ui::Color kButtonColor{0.12f, 0.45f, 0.85f, 1.f};
inline constexpr ui::Color kAccentColor{1.f, 0.72f, 0.1f, 1.f};
inline constexpr ui::Color kDangerColor{0.85f, 0.2f, 0.2f, 1.f};

}  // namespace skycar::content
