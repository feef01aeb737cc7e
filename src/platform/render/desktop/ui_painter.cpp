#include "platform/render/desktop/ui_painter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/core/world.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/render/desktop/ui_pointer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_catalogue.hpp"
#include "platform/ui/text_fit.hpp"
#include "platform/ui/translations.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar::desktop {

namespace {

// Glyphs are rasterised at these sizes and a label is drawn from the smallest at least as large
// as itself: a glyph scaled down more than about twice loses its thin strokes. The largest is
// large enough for full-screen HUDs.
constexpr float kFontPixels[] = {16.f, 28.f, 48.f};
// The least a label is drawn at, in window pixels, however small the window: below it the
// game's bold face stops reading well.
constexpr float kSmallestText = 12.f;
constexpr float kTitleSize = 30.f;      // panel titles, reference pixels
constexpr float kButtonTextMax = 28.f;  // button labels never grow beyond this
constexpr float kCornerRadius = 8.f;
constexpr float kShrinkLimit = 0.7f;  // labels shrink to fit down to this share of their size
// Every character a catalogue may hold gets a glyph in the atlas, and so do the arrows,
// triangles and tick the HUD and menus draw as signs.
constexpr ImWchar kGlyphRanges[] = {ImWchar(ui::kFirstDrawnCharacter),
                                    ImWchar(ui::kLastDrawnCharacter),
                                    0x2190,
                                    0x21FF,
                                    0x25A0,
                                    0x25FF,
                                    0x2713,
                                    0x2714,
                                    0};

ImU32 colour(ui::Color c, float alpha_scale = 1.f) {
  return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a * alpha_scale});
}

// Positive `by` moves each channel that share of the way to white, negative towards black. For
// 0.5, by = 0.15 gives 0.575 and by = -0.3 gives 0.35. Alpha is left alone.
ui::Color shade(ui::Color c, float by) {
  auto f = [by](float v) {
    return std::clamp(by >= 0.f ? v + (1.f - v) * by : v * (1.f + by), 0.f, 1.f);
  };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

// Takes the weighted brightness and averages it with a mid grey, so light and dark buttons end up
// close together when disabled. White becomes about 0.675 with slightly more blue, at 60% of its
// alpha.
ui::Color greyed(ui::Color c) {
  float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {0.5f * (grey + 0.35f), 0.5f * (grey + 0.35f), 0.5f * (grey + 0.38f), c.a * 0.6f};
}

// Reference pixels to the window, and the drawing tools of one frame.
struct Canvas {
  ImDrawList* list;
  const std::vector<ImFont*>& fonts;  // smallest first
  ui::Letterbox box;
  Vec2 display;  // the whole window

  ImFont* font_for(float size) const {
    for (ImFont* f : fonts)
      if (f->FontSize >= size) return f;
    return fonts.back();
  }
  ImVec2 at(float x, float y) const {
    Vec2 p = box.to_window({x, y});
    return {p.x, p.y};
  }
  ImVec2 min(const ui::ScreenRect& r) const { return at(r.x, r.y); }
  ImVec2 max(const ui::ScreenRect& r) const { return at(r.x + r.w, r.y + r.h); }
  float text_pixels(float reference) const { return reference * box.scale; }
  float rounding() const { return kCornerRadius * box.scale; }
  float width_of(std::string_view text, float size) const {
    return font_for(size)
        ->CalcTextSizeA(size, FLT_MAX, 0.f, text.data(), text.data() + text.size())
        .x;
  }
  ui::MeasureText measure() const {
    return [this](std::string_view text, float size) { return width_of(text, size); };
  }
};

void text_in(const Canvas& c, const ui::ScreenRect& r, std::string_view text, float ref_size,
             ui::Color col, ui::TextAlign align) {
  if (text.empty() || col.a <= 0.f) return;
  ImVec2 lo = c.min(r), hi = c.max(r);
  ui::MeasureText measure = c.measure();
  float size =
      ui::fit_text(text, c.text_pixels(ref_size), hi.x - lo.x, hi.y - lo.y, measure, kSmallestText);
  ImFont* font = c.font_for(size);
  auto lines = ui::wrap_words(text, size, hi.x - lo.x, measure);
  float y = (lo.y + hi.y) / 2.f - size * float(lines.size()) / 2.f;
  float shadow = std::max(1.f, size / 18.f);
  for (std::string_view l : lines) {
    float width = c.width_of(l, size), x = lo.x;
    if (align == ui::TextAlign::Center) x = (lo.x + hi.x - width) / 2.f;
    if (align == ui::TextAlign::Right) x = hi.x - width;
    const char* begin = l.data();
    const char* end = begin + l.size();
    // A soft shadow keeps light labels readable over a bright sky.
    c.list->AddText(font, size, {x + shadow, y + shadow}, colour({0, 0, 0, col.a * 0.55f}), begin,
                    end);
    c.list->AddText(font, size, {x, y}, colour(col), begin, end);
    y += size;
  }
}

// A label a little too long for its button shrinks to one line rather than wrapping; one
// much too long keeps most of its size and wraps between words.
float fitted_size(const Canvas& c, const std::string& label, float ref_size, float ref_width) {
  float pixels = c.text_pixels(ref_size);
  // Measured in window pixels, then divided by the scale, because `ref_width` is in reference
  // pixels.
  float width = c.width_of(label, pixels) / c.box.scale;
  if (width <= ref_width || width <= 0.f) return ref_size;
  // At size 28 with 90 available, a label 100 wide shrinks to 25.2 and fits on one line. One 180
  // wide would need half the size, so it stops at 19.6 and text_in() wraps it.
  return ref_size * std::max(kShrinkLimit, ref_width / width);
}

// Fills a wedge from twelve o'clock, clockwise because the window's y grows downward. `amount` is
// the share of the full circle.
void pie(const Canvas& c, ImVec2 centre, float radius, float amount, ImU32 col) {
  constexpr float kTop = -std::numbers::pi_v<float> / 2.f;
  // Segments follow the filled share so that the edge stays equally smooth: a quarter uses 16 of
  // the 64 for a full circle, and slivers still get 3.
  int segments = std::max(3, int(64.f * amount));
  float a0 = kTop, step = 2.f * std::numbers::pi_v<float> * amount / float(segments);
  // Without anti-aliasing the fan's triangles meet without seams.
  ImDrawListFlags flags = c.list->Flags;
  c.list->Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (int i = 0; i < segments; ++i) {
    float a = a0 + step * float(i), b = a + step;
    c.list->AddTriangleFilled(
        centre, {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius},
        {centre.x + std::cos(b) * radius, centre.y + std::sin(b) * radius}, col);
  }
  // The list is shared with the widgets drawn after this one, so its flags are put back.
  c.list->Flags = flags;
}

void ring(const Canvas& c, ImVec2 centre, float radius, float amount, ImU32 col) {
  constexpr float kTop = -std::numbers::pi_v<float> / 2.f;
  float thickness = radius * 0.3f;
  // The stroke is centred on its path, so the path is pulled in by half the thickness to keep the
  // ring inside `radius`. A radius of 40 gives a stroke 12 thick on a path at 34, covering 28 to
  // 40.
  c.list->PathArcTo(centre, radius - thickness / 2.f, kTop,
                    kTop + 2.f * std::numbers::pi_v<float> * amount,
                    std::max(8, int(64.f * amount)));
  c.list->PathStroke(col, 0, thickness);
}

// Draws a flat coloured shape; the sprite name is used only to choose between ring and pie. Images
// that aren't of the Filled type count as full, and a zero amount or alpha draws nothing.
void draw_image(const Canvas& c, const ui::Image& img, const ui::ScreenRect& r) {
  ImVec2 lo = c.min(r), hi = c.max(r);
  ImU32 col = colour(img.color);
  float amount = img.type == ui::ImageType::Filled ? img.fill_amount() : 1.f;
  if (amount <= 0.f || img.color.a <= 0.f) return;
  if (img.type == ui::ImageType::Filled && img.fill_method == ui::FillMethod::Radial360) {
    ImVec2 centre{(lo.x + hi.x) / 2.f, (lo.y + hi.y) / 2.f};
    // Half the shorter side, so the circle stays round and inside a rectangle that isn't square.
    float radius = std::min(hi.x - lo.x, hi.y - lo.y) / 2.f;
    if (img.sprite.find("ring") != std::string::npos) {
      ring(c, centre, radius, amount, col);
    } else {
      pie(c, centre, radius, amount, col);
    }
    return;
  }
  if (img.type == ui::ImageType::Filled && img.fill_method == ui::FillMethod::Horizontal)
    hi.x = lo.x + (hi.x - lo.x) * amount;
  // The top edge moves and the bottom stays: from y = 100 to 200 at a quarter full, the bar covers
  // 175 to 200.
  if (img.type == ui::ImageType::Filled && img.fill_method == ui::FillMethod::Vertical)
    lo.y = hi.y - (hi.y - lo.y) * amount;  // bars fill upward
  c.list->AddRectFilled(lo, hi, col);
}

void draw_slider(const Canvas& c, const ui::Slider& s, const ui::ScreenRect& r) {
  ImVec2 lo = c.min(r), hi = c.max(r);
  // Capped at half the height, so a thin bar gets round ends instead of corners larger than
  // itself.
  float round = std::min(c.rounding(), (hi.y - lo.y) / 2.f);
  c.list->AddRectFilled(lo, hi, colour(s.background), round);
  float t = s.normalized_value();
  if (t > 0.f)
    c.list->AddRectFilled(lo, {lo.x + (hi.x - lo.x) * t, hi.y}, colour(s.fill_color), round);
  if (s.interactable) {
    // The knob is larger than the bar: 20 high gives a radius of 14, so it sticks out 4 above and
    // below. A slider the player can't move has no knob.
    float radius = (hi.y - lo.y) * 0.7f;
    c.list->AddCircleFilled({lo.x + (hi.x - lo.x) * t, (lo.y + hi.y) / 2.f}, radius,
                            colour(ui::kWhite));
  }
}

// Buttons and held buttons share one look: disabled ones are greyed out, the one under the
// pointer lightens and the one pressed darkens.
void draw_button(const Canvas& c, const ui::ScreenRect& r, ui::Color base, const std::string& label,
                 bool enabled, bool hovered, bool pressed, float opacity) {
  // The order decides: disabled wins over pressed, and pressed over hovered.
  ui::Color fill = !enabled  ? greyed(base)
                   : pressed ? shade(base, -0.3f)
                   : hovered ? shade(base, 0.15f)
                             : base;
  ImVec2 lo = c.min(r), hi = c.max(r);
  c.list->AddRectFilled(lo, hi, colour(fill, opacity), c.rounding());
  c.list->AddRect(lo, hi, colour(shade(fill, -0.45f), opacity), c.rounding(), 0,
                  std::max(1.f, c.box.scale * 1.5f));
  // The label starts at half the button's height, up to the limit: a 40 high button starts at 20,
  // an 80 high one at 28. The 0.9 leaves a margin at the sides.
  float size = fitted_size(c, label, std::min(kButtonTextMax, r.h * 0.5f), r.w * 0.9f);
  ui::Color text = enabled ? ui::kWhite : ui::Color{0.85f, 0.85f, 0.85f, 0.7f};
  text.a *= opacity;
  text_in(c, r, label, size, text, ui::TextAlign::Center);
}

// The chosen button of a group: a white frame and a bar along its foot.
void draw_selected(const Canvas& c, const ui::ScreenRect& r) {
  c.list->AddRect(c.min(r), c.max(r), colour(ui::kWhite), c.rounding(), 0,
                  std::max(2.f, c.box.scale * 3.f));
  // On a button 200 wide the bar is 120 wide, starts 40 in and ends 4 above the foot.
  ui::ScreenRect bar{r.x + r.w * 0.2f, r.y + r.h - 8.f, r.w * 0.6f, 4.f};
  c.list->AddRectFilled(c.min(bar), c.max(bar), colour(ui::kWhite));
}

// A bright frame just outside the button the keyboard or gamepad is on.
void draw_focus(const Canvas& c, const ui::ScreenRect& r) {
  float gap = 4.f;
  // Grown by the gap on all four sides, so the frame doesn't cover the white one of a selected
  // button.
  ui::ScreenRect outer{r.x - gap, r.y - gap, r.w + 2.f * gap, r.h + 2.f * gap};
  c.list->AddRect(c.min(outer), c.max(outer), colour({1.f, 0.92f, 0.35f, 1.f}), c.rounding(), 0,
                  std::max(2.f, c.box.scale * 4.f));
}

bool covers_canvas(const ui::ScreenRect& r) {
  return r.x <= 0.f && r.y <= 0.f && r.x + r.w >= ui::kReferenceWidth &&
         r.y + r.h >= ui::kReferenceHeight;
}

// A fill over the whole canvas (the dimmed backdrop under a dialogue, a screen's background)
// reaches the window's edges, over the bars a window of another shape leaves beside the canvas.
void draw_backdrop(const Canvas& c, const ui::ScreenRect& r, ImU32 col) {
  if (covers_canvas(r)) {
    c.list->AddRectFilled({0.f, 0.f}, {c.display.x, c.display.y}, col);
  } else {
    c.list->AddRectFilled(c.min(r), c.max(r), col);
  }
}

std::vector<ImFont*> usable(const std::vector<void*>& loaded) {
  std::vector<ImFont*> fonts;
  for (void* f : loaded) fonts.push_back(static_cast<ImFont*>(f));
  if (fonts.empty()) fonts.push_back(ImGui::GetFont());
  return fonts;
}

}  // namespace

std::vector<std::filesystem::path> default_font_files() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"};
}

UiPainter::UiPainter(const std::vector<std::filesystem::path>& font_files) {
  ImGuiIO& io = ImGui::GetIO();
  for (const auto& file : font_files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    for (float pixels : kFontPixels)
      if (ImFont* f =
              io.Fonts->AddFontFromFileTTF(file.string().c_str(), pixels, nullptr, kGlyphRanges))
        fonts_.push_back(f);
    if (!fonts_.empty()) break;
  }
}

UiPainter::~UiPainter() = default;

// Finds the uploaded copy by the image's address and refreshes it only when needed, so an
// unchanged picture costs no upload per frame.
const render::UiTexture& UiPainter::texture_of(const ui::RawImage& image) {
  const ui::Texture& t = image.texture();
  Uploaded& u = textures_[&image];
  // The owner check catches a new image at the address of one that is gone, where the version
  // alone could match by chance. The empty check covers the first use.
  if (u.owner.get() != &image || u.version != t.version || u.texture.empty()) {
    u.owner = Ref<ui::RawImage>(const_cast<ui::RawImage*>(&image));
    u.version = t.version;
    u.texture.update(t.width, t.height, t.rgba);
  }
  return u.texture;
}

// Drops entries whose owner reference has gone null, which also frees their textures.
void UiPainter::forget_gone_images() {
  std::erase_if(textures_, [](const auto& entry) { return !entry.second.owner; });
}

void UiPainter::draw(const World& world, Vec2 display, const UiPointer& pointer,
                     const ui::Widget* focused) {
  forget_gone_images();
  std::vector<ImFont*> fonts = usable(fonts_);
  Canvas c{ImGui::GetBackgroundDrawList(), fonts, ui::Letterbox::fit(display.x, display.y),
           display};
  const std::vector<ui::WidgetDraw>& widgets = layout_.run(world);
  const ui::Widget* hovered = widget_at(widgets, pointer.position());
  for (const ui::WidgetDraw& d : widgets) {
    const ui::Widget* w = d.widget;
    bool is_hovered = w == hovered, is_pressed = w == pointer.pressed();
    if (auto* panel = dynamic_cast<const ui::Panel*>(w)) {
      draw_backdrop(c, d.rect, colour(panel->background));
      ui::ScreenRect title{d.rect.x, d.rect.y, d.rect.w, kTitleSize * 2.f};
      text_in(c, title, ui::shown_text(world, panel->title), kTitleSize, ui::kWhite,
              ui::TextAlign::Center);
    } else if (auto* text = dynamic_cast<const ui::Text*>(w)) {
      auto translate = [&world](std::string_view t) { return ui::shown_text(world, t); };
      text_in(c, d.rect, text->drawn_text(translate), text->font_size, text->color,
              text->alignment);
    } else if (auto* image = dynamic_cast<const ui::Image*>(w)) {
      if (covers_canvas(d.rect) && image->type != ui::ImageType::Filled) {
        draw_backdrop(c, d.rect, colour(image->color));
      } else {
        draw_image(c, *image, d.rect);
      }
    } else if (auto* raw = dynamic_cast<const ui::RawImage*>(w)) {
      if (raw->has_texture()) {
        c.list->AddImage(texture_of(*raw).imgui_id(), c.min(d.rect), c.max(d.rect), {0, 0}, {1, 1},
                         colour(raw->color));
      } else {
        c.list->AddRectFilled(c.min(d.rect), c.max(d.rect), colour(raw->color));
      }
    } else if (auto* slider = dynamic_cast<const ui::Slider*>(w)) {
      draw_slider(c, *slider, d.rect);
      if (slider == focused) draw_focus(c, d.rect);
    } else if (auto* button = dynamic_cast<const ui::Button*>(w)) {
      draw_button(c, d.rect, button->color, ui::shown_text(world, button->label),
                  button->interactable, is_hovered || button == focused, is_pressed,
                  button->opacity);
      if (button->selected) draw_selected(c, d.rect);
      if (button == focused) draw_focus(c, d.rect);
    } else if (auto* hold = dynamic_cast<const input::HoldButton*>(w)) {
      draw_button(c, d.rect, hold->color, ui::shown_text(world, hold->label), hold->interactable,
                  is_hovered, is_pressed || hold->held(), hold->opacity);
    }
  }
}

}  // namespace skycar::desktop

namespace skycar::desktop {

void UiPainter::draw_notice(std::string_view text, Vec2 display) {
  std::vector<ImFont*> fonts = usable(fonts_);
  Canvas c{ImGui::GetForegroundDrawList(), fonts, ui::Letterbox::fit(display.x, display.y),
           display};
  ui::ScreenRect strip{140.f, ui::kReferenceHeight - 60.f, ui::kReferenceWidth - 280.f, 40.f};
  c.list->AddRectFilled(c.min(strip), c.max(strip), colour({0.f, 0.f, 0.f, 0.7f}), c.rounding());
  text_in(c, strip, text, 20.f, ui::kWhite, ui::TextAlign::Center);
}

}  // namespace skycar::desktop
