#pragma once

#include <string>
#include <string_view>

#include "platform/ui/color.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::ui {

// A screen or dialog: a background with an optional title. Menus switch panels by activating
// and deactivating their objects.
class Panel : public WidgetBehaviour<Panel> {
 public:
  static constexpr std::string_view kClassName = "Panel";
  static void reflect(Reflect<Panel>& r);

  Color background{0.f, 0.f, 0.f, 0.6f};
  std::string title;
};

}  // namespace skycar::ui
