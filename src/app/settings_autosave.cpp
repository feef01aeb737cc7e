/*
 * Flushes changed settings at the end of a frame and reports a store that cannot save. Both the
 * automatic path and show_problem() go through tell_player(), which sets the flag that keeps later
 * frames quiet.
 */
#include "app/settings_autosave.hpp"

#include "content/ui_builder.hpp"
#include "platform/core/world.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/notice_panel.hpp"
#include "platform/ui/text.hpp"

namespace skycar {

void SettingsAutosave::end_frame(World& world) {
  const double now = world.time().unscaled_time();
  if (store_.wants_flush() && now >= next_try_) {
    store_.flush();
    // Still wanting a flush right after one means it failed: a failure at 10.0 s is not tried
    // again before 10.5 s.
    if (store_.wants_flush()) next_try_ = now + kRetrySeconds;
  }
  if (told_) return;
  if (std::string problem = store_.save_problem(); !problem.empty())
    tell_player(world, problem, LogLevel::Warning);
}

void SettingsAutosave::show_problem(World& world) {
  if (std::string problem = store_.save_problem(); !problem.empty())
    tell_player(world, problem, LogLevel::Error);
}

void SettingsAutosave::tell_player(World& world, const std::string& problem, LogLevel level) {
  told_ = true;
  const std::string text = "Progress cannot be saved: " + problem;
  world.log().write(level, text);
  // An earlier notice is found by name and gets the new text, so repeated calls do not stack
  // panels.
  if (GameObject* shown = world.find_object("saveProblemPanel"); shown && shown->parent()) {
    if (GameObject* label = world.find_object("saveProblemText"))
      if (auto* words = label->get_component<ui::Text>()) words->set_text(text);
    ui::NoticePanel::on(*shown->parent()).show_for(*shown, kNoticeSeconds);
    return;
  }
  content::UiBuilder ui(world);
  GameObject& canvas = ui.canvas("saveProblemNotice", 100);
  // Without this the notice would vanish with the scene it was created in.
  world.dont_destroy_on_load(canvas);
  GameObject& panel = ui.panel(canvas, "saveProblemPanel",
                               ui::UiRect::centered(0.5f, 0.1f, 960.f, 60.f), content::kPanelColor);
  ui.label(panel, "saveProblemText", ui::UiRect::fill(), text, 24.f, content::kAccentColor);
  ui::NoticePanel::on(canvas).show_for(panel, kNoticeSeconds);
}

}  // namespace skycar
