#include "platform/render/ui_overlay.hpp"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cstdint>
#include <stdexcept>

#include "platform/render/gl.hpp"
#include "platform/render/window.hpp"

namespace skycar::render {

namespace {

// The backend uploads the font atlas as RGBA, white with the glyphs' coverage in alpha. One
// channel read back as (1, 1, 1, coverage) draws the same for a quarter of the memory, and
// our copy of the pixels is not needed once it is on the GPU.
void keep_font_atlas_as_coverage() {
  ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
  unsigned char* coverage = nullptr;
  int width = 0, height = 0;
  fonts.GetTexDataAsAlpha8(&coverage, &width, &height);
  if (coverage && fonts.TexID) {
    GLint bound = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(fonts.TexID)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  }
  fonts.ClearTexData();
}

}  // namespace

UiOverlay::UiOverlay(Window& window) : window_(window) {
  // The 1.86 backends keep their state in globals, so only one overlay may live at a time.
  if (ImGui::GetCurrentContext() != nullptr) {
    throw std::logic_error("a UI overlay is already open");
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window layout is the game's to decide, not a file's
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.native_handle()),
                               window.gl_context());
  ImGui_ImplOpenGL3_Init("#version 330 core");
  window_.set_raw_event_listener(
      [](const void* event) { ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(event)); });
}

UiOverlay::~UiOverlay() {
  window_.set_raw_event_listener(nullptr);
  if (in_frame_) ImGui::EndFrame();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void UiOverlay::begin_frame() {
  ImGui_ImplOpenGL3_NewFrame();  // the first one uploads the font atlas
  if (!font_atlas_kept_) {
    keep_font_atlas_as_coverage();
    font_atlas_kept_ = true;
  }
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  in_frame_ = true;
}

void UiOverlay::end_frame() {
  if (!in_frame_) return;
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  in_frame_ = false;
}

bool UiOverlay::wants_mouse() const {
  return ImGui::GetIO().WantCaptureMouse;
}
bool UiOverlay::wants_keyboard() const {
  return ImGui::GetIO().WantCaptureKeyboard;
}

UiTexture UiOverlay::upload_rgba(int width, int height, std::span<const std::uint8_t> rgba) const {
  return UiTexture(width, height, rgba);
}

}  // namespace skycar::render
