/*
 * In each late update, `under` objects that are on are hidden and remembered, or the remembered
 * ones are restored.
 */
#include "gameplay/panel_cover.hpp"

#include <algorithm>

namespace skycar {

bool PanelCover::covered() const {
  return std::any_of(covers.begin(), covers.end(),
                     [](const Ref<GameObject>& c) { return c && c->active_in_hierarchy(); });
}

void PanelCover::late_update() {
  if (covered()) {
    for (const Ref<GameObject>& o : under) {
      // Objects already off stay out of `hidden_`, so the restore does not switch them on.
      if (!o || !o->active_self()) continue;
      o->set_active(false);
      hidden_.push_back(o);
    }
    return;
  }
  for (const Ref<GameObject>& o : hidden_)
    if (o) o->set_active(true);
  hidden_.clear();
}

}  // namespace skycar
