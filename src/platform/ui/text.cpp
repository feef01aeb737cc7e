/*
 * Registers a label's text, size and alignment for reflection; the text goes through its setter,
 * the other two directly as fields.
 */
#include "platform/ui/text.hpp"

namespace skycar::ui {

const EnumInfo& describe_enum(TextAlign) {
  static const EnumInfo info{"TextAlign", {{"Left", 0}, {"Center", 1}, {"Right", 2}}};
  return info;
}

void Text::reflect(Reflect<Text>& r) {
  r.property("text", &Text::text, &Text::set_text)
      .field("font_size", &Text::font_size)
      .field("alignment", &Text::alignment);
}

}  // namespace skycar::ui
