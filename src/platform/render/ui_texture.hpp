#pragma once

#include <cstdint>
#include <span>

namespace skycar::render {

// An RGBA8 image on the GPU for the UI (raw images, icons, a promotional picture).
// Move-only; the texture lives as long as this object.
class UiTexture {
 public:
  UiTexture() = default;
  // `rgba` holds width * height * 4 bytes, rows from the top.
  UiTexture(int width, int height, std::span<const std::uint8_t> rgba);
  ~UiTexture();
  UiTexture(UiTexture&& other) noexcept;
  UiTexture& operator=(UiTexture&& other) noexcept;
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  // Replaces the pixels; a different size reallocates the texture.
  void update(int width, int height, std::span<const std::uint8_t> rgba);

  // The id to hand to ImGui::Image (an ImTextureID); null when empty.
  void* imgui_id() const;
  bool empty() const { return id_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();

  unsigned id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace skycar::render
