#pragma once

#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

namespace skycar::ui {

enum class NoticeClock { Unscaled, Scaled };
const EnumInfo& describe_enum(NoticeClock);

// Shows a notice panel ("no internet", "not enough coins", "level locked") and hides it again
// after a while. The wait belongs to this helper, which sits on the object of the component
// that shows the notice, so it ends with that object like any of its waits.
//
// The wait counts real time by default: notices also appear in menus that stop the game clock
// (the coin store runs at time scale 0), where a scaled wait would never end.
// Each call hides the panel when its own time is up, also when calls overlap.
class NoticePanel : public Behaviour<NoticePanel> {
 public:
  static constexpr std::string_view kClassName = "NoticePanel";
  static void reflect(Reflect<NoticePanel>& r);

  // The helper on `owner`, added when missing.
  static NoticePanel& on(GameObject& owner);

  void show_for(GameObject& panel, float seconds = 2.f);
  void show(Ref<GameObject> panel);  // for bindings: uses `seconds`

  float seconds = 2.f;
  NoticeClock clock = NoticeClock::Unscaled;

 private:
  Routine hide_after(Ref<GameObject> panel, double seconds, NoticeClock clock);
};

// Shorthand for NoticePanel::on(owner's object).show_for(panel, seconds).
void show_notice_for(Component& owner, GameObject& panel, float seconds = 2.f);

}  // namespace skycar::ui
