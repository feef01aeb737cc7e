#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/ui_texture.hpp"
#include "platform/ui/ui_layout.hpp"

namespace skycar {
class World;
}
namespace skycar::ui {
class Widget;
class RawImage;
}  // namespace skycar::ui

namespace skycar::desktop {

class UiPointer;

// Fonts tried in order for the game's labels; the first that loads is used, else ImGui's own.
std::vector<std::filesystem::path> default_font_files();

// Draws the widget tree of the loaded scenes with Dear ImGui, the 1280x720 reference canvas
// scaled into the window without distortion (letterboxed); text shrinks to fit its box.
// Needs the UI overlay to exist; draw() goes between its begin_frame() and end_frame().
class UiPainter {
 public:
  explicit UiPainter(const std::vector<std::filesystem::path>& font_files = default_font_files());
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // `display` is the window in ImGui's units.
  // `focused`: the control the keyboard focus is on, outlined; none for mouse players.
  void draw(const World& world, Vec2 display, const UiPointer& pointer,
            const ui::Widget* focused = nullptr);
  // A line of the front end's own along the bottom of the window (where a screenshot went).
  void draw_notice(std::string_view text, Vec2 display);

  bool has_font() const { return !fonts_.empty(); }
  std::size_t texture_count() const { return textures_.size(); }

 private:
  struct Uploaded {
    Ref<ui::RawImage> owner;
    std::uint64_t version = 0;
    render::UiTexture texture;
  };
  // The raw image's texture on the GPU, uploaded again when its version changes.
  const render::UiTexture& texture_of(const ui::RawImage& image);
  void forget_gone_images();

  std::vector<void*> fonts_;  // ImFont*, one font at each of the rasterised sizes, smallest first
  std::unordered_map<const ui::RawImage*, Uploaded> textures_;
  ui::WidgetLayout layout_;  // laid out again every frame, into the same lists
};

}  // namespace skycar::desktop
