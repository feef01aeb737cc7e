/*
 * Chooses a label's drawn words and lists its reflected members.
 */
#include "platform/ui/text.hpp"

namespace skycar::ui {

const EnumInfo& describe_enum(TextAlign) {
  static const EnumInfo info{"TextAlign", {{"Left", 0}, {"Center", 1}, {"Right", 2}}};
  return info;
}

std::string Text::drawn_text(const Translate& translate) const {
  // The result of `compose` is drawn as it comes, so it must call `translate` itself where that is
  // wanted.
  return compose ? compose(translate) : translate(text_);
}

void Text::reflect(Reflect<Text>& r) {
  r.property("text", &Text::text, &Text::set_text)
      .field("font_size", &Text::font_size)
      .field("alignment", &Text::alignment);
}

}  // namespace skycar::ui
