#pragma once

#include <string>
#include <string_view>

#include "platform/ui/binding_list.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::input {

// An on-screen button that is held rather than clicked (steering, fire). Pressing runs
// `on_press`, letting go runs `on_release`, each bound like a Button's click. While held it
// also holds the named input and key it stands for, when set.
//
// Hiding a held button lets go of it (and runs `on_release`), so controls on a panel that
// closes under the player's finger do not stay stuck.
class HoldButton : public ui::WidgetBehaviour<HoldButton> {
 public:
  static constexpr std::string_view kClassName = "HoldButton";
  static void reflect(Reflect<HoldButton>& r);

  // False when refused: not interactable, inactive, or already in that state.
  bool press();
  bool release();
  bool held() const { return held_; }

  void on_disable() override;

  bool interactable = true;
  std::string label;
  std::string input_name;  // e.g. "Fire1"; empty for none
  std::string key_name;    // e.g. "Escape"; empty for none
  ui::Color color{0.25f, 0.25f, 0.3f, 0.8f};
  ui::BindingList on_press;
  ui::BindingList on_release;

 private:
  void let_go(bool run_bindings);

  bool held_ = false;
};

}  // namespace skycar::input
