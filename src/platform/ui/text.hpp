/*
 * Holds a label's string with its size, colour and alignment; it stores them and does no wrapping
 * or measuring itself.
 */
#pragma once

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

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }

  float font_size = 24.f;  // reference pixels
  Color color = kWhite;
  TextAlign alignment = TextAlign::Center;

 private:
  std::string text_;
};

}  // namespace skycar::ui
