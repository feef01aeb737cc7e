#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/color.hpp"
#include "platform/ui/widget.hpp"

namespace skycar::ui {

// describe_enum pairs these names with 0, 1 and 2, so the order here has to match its table.
enum class TextAlign { Left, Center, Right };
const EnumInfo& describe_enum(TextAlign);

// A text label.
class Text : public WidgetBehaviour<Text> {
 public:
  static constexpr std::string_view kClassName = "Text";
  static void reflect(Reflect<Text>& r);

  using Translate = std::function<std::string(std::string_view)>;

  // The authored text: scripts, the log and translations read this one.
  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }

  // What is drawn: the text in the player's language, unless `compose` makes the words when
  // they are drawn (to name the key bound now, say).
  std::function<std::string(const Translate&)> compose;
  std::string drawn_text(const Translate& translate) const;

  float font_size = 24.f;  // reference pixels
  Color color = kWhite;
  TextAlign alignment = TextAlign::Center;

 private:
  std::string text_;
};

}  // namespace skycar::ui
