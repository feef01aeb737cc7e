/*
 * Owns one GL texture holding RGBA8 pixels that ImGui can draw. Construction goes through
 * update(), which creates the texture on first use and afterwards reuses or reallocates its
 * storage depending on the size. An id of 0 means empty, the state that release() and a move leave
 * behind. Uploading and deleting need the GL context to be current.
 */
#include "platform/render/ui_texture.hpp"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "platform/render/gl.hpp"

namespace skycar::render {

UiTexture::UiTexture(int width, int height, std::span<const std::uint8_t> rgba) {
  update(width, height, rgba);
}

UiTexture::~UiTexture() {
  release();
}

UiTexture::UiTexture(UiTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

UiTexture& UiTexture::operator=(UiTexture&& other) noexcept {
  if (this != &other) {
    release();
    id_ = std::exchange(other.id_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

void UiTexture::update(int width, int height, std::span<const std::uint8_t> rgba) {
  // Checked before any GL call, so a throw leaves the current texture untouched. A 2x2 image needs
  // at least 16 bytes; extra bytes are accepted and ignored.
  if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
    throw std::invalid_argument("texture pixels do not match its size");
  }
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  if (id_ == 0) glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // An empty texture has size 0x0, which cannot match the positive size checked above, so a first
  // upload takes the allocating branch.
  if (width == width_ && height == height_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  } else {
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so the texture
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    width_ = width;
    height_ = height;
  }
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
}

void* UiTexture::imgui_id() const {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id_));
}

void UiTexture::release() {
  if (id_ != 0) glDeleteTextures(1, &id_);
  id_ = 0;
  width_ = height_ = 0;
}

}  // namespace skycar::render
