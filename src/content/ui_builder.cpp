/*
 * Creates UI objects in a world and sets up their widgets from the arguments. Everything with a
 * parent goes through node, which puts the object on the "UI" layer; group builds on panel, and
 * coin on image and label. What is returned is a reference to the new object or widget, so a
 * caller can go on adjusting it after the call.
 */
#include "content/ui_builder.hpp"

namespace skycar::content {

GameObject& UiBuilder::node(GameObject& parent, std::string name, bool active) {
  GameObject& o = world_.create_object(std::move(name), &parent);
  o.set_layer("UI");
  if (!active) o.set_active(false);
  return o;
}

GameObject& UiBuilder::canvas(std::string name, int sort_order) {
  GameObject& o = world_.create_object(std::move(name));
  o.set_layer("UI");
  o.add_component<ui::Canvas>().sort_order = sort_order;
  return o;
}

GameObject& UiBuilder::panel(GameObject& parent, std::string name, ui::UiRect rect,
                             ui::Color background, bool active) {
  GameObject& o = node(parent, std::move(name), active);
  auto& p = o.add_component<ui::Panel>();
  p.rect = rect;
  p.background = background;
  return o;
}

// Still a ui::Panel, only with a clear background.
GameObject& UiBuilder::group(GameObject& parent, std::string name, ui::UiRect rect, bool active) {
  return panel(parent, std::move(name), rect, ui::kClear, active);
}

ui::Text& UiBuilder::label(GameObject& parent, std::string name, ui::UiRect rect, std::string text,
                           float font_size, ui::Color color, ui::TextAlign align) {
  auto& t = node(parent, std::move(name), true).add_component<ui::Text>();
  t.rect = rect;
  t.set_text(std::move(text));
  t.font_size = font_size;
  t.color = color;
  t.alignment = align;
  return t;
}

ui::Button& UiBuilder::button(GameObject& parent, std::string name, ui::UiRect rect,
                              std::string label, std::string class_name, std::string operation,
                              Value arg) {
  auto& b = node(parent, std::move(name), true).add_component<ui::Button>();
  b.rect = rect;
  b.label = std::move(label);
  b.color = kButtonColor;
  // With an empty operation the button stays unbound, and the class name and argument are ignored.
  if (!operation.empty())
    b.bind_by_class(std::move(class_name), std::move(operation), std::move(arg));
  return b;
}

input::HoldButton& UiBuilder::hold_button(GameObject& parent, std::string name, ui::UiRect rect,
                                          std::string label, std::string class_name,
                                          std::string press, std::string release) {
  auto& b = node(parent, std::move(name), true).add_component<input::HoldButton>();
  b.rect = rect;
  b.label = std::move(label);
  // The class name is copied here, not moved, because the release binding below needs it too.
  // Either operation may be empty, which leaves that event unbound.
  if (!press.empty()) b.on_press.bind_by_class(class_name, std::move(press));
  if (!release.empty()) b.on_release.bind_by_class(class_name, std::move(release));
  return b;
}

ui::Image& UiBuilder::image(GameObject& parent, std::string name, ui::UiRect rect,
                            ui::Color color) {
  auto& i = node(parent, std::move(name), true).add_component<ui::Image>();
  i.rect = rect;
  i.color = color;
  return i;
}

ui::Image& UiBuilder::coin(GameObject& parent, std::string name, ui::UiRect rect, ui::Color gold) {
  // Made before the name is moved into the image call, after which its content can no longer be
  // relied on.
  std::string mark = name + "Mark";
  ui::Image& disc = image(parent, std::move(name), rect, gold);
  disc.type = ui::ImageType::Filled;
  disc.fill_method = ui::FillMethod::Radial360;  // a full turn: a round coin
  // Taken from the offsets alone, so the coin needs a rectangle of fixed height. A height of 50
  // gives a letter of size 36.
  float side = rect.offset_max.y - rect.offset_min.y;
  label(disc.game_object(), std::move(mark), ui::UiRect::fill(), "C", side * 0.72f,
        {0.45f, 0.3f, 0.f, 1.f});
  return disc;
}

ui::Slider& UiBuilder::slider(GameObject& parent, std::string name, ui::UiRect rect, float min,
                              float max) {
  auto& s = node(parent, std::move(name), true).add_component<ui::Slider>();
  s.rect = rect;
  s.set_min_value(min);
  s.set_max_value(max);
  // The range is set first, so this starting value already lies within it; a new slider stands at
  // its maximum.
  s.set_value(max);
  return s;
}

}  // namespace skycar::content
