#include "platform/render/ui_overlay.hpp"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <stdexcept>

#include "platform/render/window.hpp"

namespace skycar::render {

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
  ImGui_ImplOpenGL3_NewFrame();
  // The first frame uploads the font atlas; its pixels on our side are not needed after that.
  ImGui::GetIO().Fonts->ClearTexData();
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
