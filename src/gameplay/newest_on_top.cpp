/*
 * Gives a panel the next higher z_order when it turns from hidden to shown, judged against its
 * state in the previous pass.
 */
#include "gameplay/newest_on_top.hpp"

#include "platform/ui/widget.hpp"

namespace skycar {

void NewestOnTop::late_update() {
  shown_.resize(panels.size(), false);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    GameObject* panel = panels[i].get();
    bool shown = panel && panel->active_self();
    if (shown && !shown_[i])
      if (auto* widget = panel->get_component<ui::Widget>()) widget->z_order = next_++;
    shown_[i] = shown;
  }
}

}  // namespace skycar
