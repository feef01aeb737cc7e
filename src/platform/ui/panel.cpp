/*
 * Exposes a panel's title to reflection; the background colour is not registered.
 */
#include "platform/ui/panel.hpp"

namespace skycar::ui {

void Panel::reflect(Reflect<Panel>& r) {
  r.field("title", &Panel::title);
}

}  // namespace skycar::ui
