/*
 * Turns a message into a log entry and an on-screen notice; the log comes first, so the text is
 * kept even when the scene has no notice object to show it.
 */
#include "common/player_notice.hpp"

#include "platform/core/world.hpp"
#include "platform/ui/notice_panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_query.hpp"

namespace skycar {

namespace {
constexpr float kNoticeSeconds = 3.f;
}

void tell_player(Component& owner, const std::string& text) {
  World& world = owner.world();
  world.log().info("Notice: " + text);
  GameObject* notice = ui::find_ui_object(world, kPlayerNotice);
  if (!notice) return;
  if (ui::Text* label = ui::find_label(world, kPlayerNotice)) label->set_text(text);
  ui::show_notice_for(owner, *notice, kNoticeSeconds);
}

}  // namespace skycar
