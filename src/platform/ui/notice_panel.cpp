/*
 * Shows a panel at once and hides it later from a coroutine run by the helper component, waiting
 * on real or game time. The bound entry and the free function both end in show_for, which starts
 * one wait per call, so an earlier wait can hide a panel that a later call has shown again.
 */
#include "platform/ui/notice_panel.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace skycar::ui {

const EnumInfo& describe_enum(NoticeClock) {
  static const EnumInfo info{"NoticeClock", {{"Unscaled", 0}, {"Scaled", 1}}};
  return info;
}

NoticePanel& NoticePanel::on(GameObject& owner) {
  if (auto* n = owner.get_component<NoticePanel>()) return *n;
  return owner.add_component<NoticePanel>();
}

void NoticePanel::show_for(GameObject& panel, float secs) {
  panel.set_active(true);
  if (!is_active_and_enabled()) {
    world().log().warning("NoticePanel on " + game_object().name() + " is inactive; " +
                          panel.name() + " stays shown");
    return;
  }
  // The routine holds a Ref because the panel may be gone when the wait ends. `clock` is copied,
  // so changing it later leaves running waits alone.
  start_routine(hide_after(Ref<GameObject>(&panel), secs, clock));
}

void NoticePanel::show(Ref<GameObject> panel) {
  if (panel) show_for(*panel, seconds);
}

Routine NoticePanel::hide_after(Ref<GameObject> panel, double secs, NoticeClock c) {
  if (c == NoticeClock::Scaled) {
    co_await wait_seconds(secs);
  } else {
    co_await wait_realtime(secs);
  }
  if (panel) panel->set_active(false);
}

void NoticePanel::reflect(Reflect<NoticePanel>& r) {
  r.method("show", &NoticePanel::show)
      .field("seconds", &NoticePanel::seconds)
      .field("clock", &NoticePanel::clock);
}

void show_notice_for(Component& owner, GameObject& panel, float seconds) {
  NoticePanel::on(owner.game_object()).show_for(panel, seconds);
}

}  // namespace skycar::ui
