// Frames a second of a street of ~300 shapes at 1280x720, drawn offscreen when
// there is no display. With no GPU this measures Mesa's software rasteriser.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/render/renderer.hpp"
#include "platform/render/ui_overlay.hpp"
#include "platform/render/window.hpp"

namespace {

using namespace skycar::render;

// Returns null when the Window constructor throws a runtime_error, so each benchmark tests the
// result before it builds a Renderer and skips itself with an error instead of ending the whole
// run.
std::unique_ptr<Window> open_window(int msaa_samples) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    // The final 0 keeps an SDL_VIDEODRIVER that is already set. This has to come before the Window
    // is made, since SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  WindowOptions options;
  // With vsync or a frame cap left on, the rate would show the limit and not the cost of a frame.
  options.vsync = false;
  options.frame_cap = 0;
  options.hidden = true;
  options.msaa_samples = msaa_samples;
  try {
    return std::make_unique<Window>(options);
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

// 20 x 12 blocks of buildings with street furniture, a car and a few robots:
// 301 items.
DrawList city() {
  DrawList list;
  const glm::quat none{1, 0, 0, 0};
  list.add(Shape::Plane, trs({0, 0, 0}, none, {600, 1, 600}), {0.35f, 0.45f, 0.3f, 1});
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 20; ++col) {
      // Heights run from 4 to 20 in steps of 2, the same on every run: row 1, column 1 gives 20 %
      // 9 = 2, so 8. The centre is raised by half of that.
      float height = 4.f + float((row * 7 + col * 13) % 9) * 2.f;
      glm::vec3 at{-95.f + float(col) * 10.f, height / 2.f, 10.f + float(row) * 12.f};
      list.add(Shape::Box, trs(at, none, {6, height, 6}), {0.6f, 0.6f, 0.65f, 1});
    }
  }
  // Odd and even items take opposite sides, x = 4 and x = -4, each 4 further along z than the
  // last.
  for (int i = 0; i < 40; ++i) {
    list.add(Shape::Cylinder,
             trs({-4.f + float(i % 2) * 8.f, 2.f, float(i) * 4.f}, none, {0.3f, 2.f, 0.3f}),
             {0.2f, 0.2f, 0.2f, 1});
  }
  for (int i = 0; i < 16; ++i) {
    list.add(Shape::Capsule, trs({float(i % 4) * 3.f - 4.5f, 1.f, 20.f + float(i / 4) * 5.f}),
             {0.8f, 0.3f, 0.2f, 1});
  }
  for (int i = 0; i < 4; ++i) {
    list.add(Shape::Sphere, trs({float(i) * 3.f - 4.5f, 6.f, 15.f}), {1, 0.9f, 0.2f, 1});
  }
  return list;
}

View street_view(glm::ivec2 size) {
  View view;
  view.camera.position = {0, 6, -10};
  view.camera.rotation = glm::angleAxis(glm::radians(10.f), glm::vec3(1, 0, 0));
  view.viewport = Viewport::full(size);
  view.fog = {true, {0.7f, 0.8f, 0.9f}, 60.f, 250.f};
  return view;
}

View minimap_view(glm::ivec2 size) {
  View view;
  view.camera.position = {0, 80, 40};
  // A quarter turn about x takes +z to -y, so the view is straight down.
  view.camera.rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0));
  view.camera.orthographic = true;
  view.camera.ortho_half_height = 40.f;
  // At a width of 1280 the left edge is 1070, which leaves 10 pixels to the right of the 200-pixel
  // square.
  view.viewport = {size.x - 210, 10, 200, 200};
  view.clear_colour = glm::vec4(0.1f, 0.1f, 0.1f, 1);
  return view;
}

// Call it after the timing loop, when the iteration count is final; kIsRate divides that count by
// the measured time.
void report(benchmark::State& state, const Renderer& renderer) {
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["items"] = double(renderer.stats().instances);
  state.counters["draw_calls"] = double(renderer.stats().draw_calls);
}

// Argument: multisampling (0 or 4).
void BM_StreetFrame(benchmark::State& state) {
  auto window = open_window(int(state.range(0)));
  if (!window) return state.SkipWithError("no window");
  Renderer renderer;
  // Built once outside the loop, so only drawing is timed.
  DrawList list = city();
  const glm::vec4 sky{0.7f, 0.8f, 0.9f, 1};
  for (auto _ : state) {
    renderer.begin_frame(window->size(), sky);
    renderer.draw(list, street_view(window->size()));
    renderer.finish();
    window->swap();
  }
  report(state, renderer);
}
// Wall-clock time makes fps count the waits and work outside the main thread too.
BENCHMARK(BM_StreetFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The full desktop frame: street, minimap in the corner and an ImGui panel on
// top.
void BM_StreetFrameWithMinimapAndUi(benchmark::State& state) {
  auto window = open_window(0);
  if (!window) return state.SkipWithError("no window");
  Renderer renderer;
  UiOverlay ui(*window);
  DrawList list = city();
  const glm::vec4 sky{0.7f, 0.8f, 0.9f, 1};
  for (auto _ : state) {
    window->poll_events();
    renderer.begin_frame(window->size(), sky);
    renderer.draw(list, street_view(window->size()));
    // The same list goes through the renderer a second time, once for each view.
    renderer.draw(list, minimap_view(window->size()));
    // ImGui widgets are only valid between begin_frame and end_frame, and End must follow Begin
    // whatever Begin returns.
    ui.begin_frame();
    ImGui::Begin("HUD");
    ImGui::Text("Enemies 12");
    ImGui::Button("Pause");
    ImGui::End();
    ui.end_frame();
    renderer.finish();
    window->swap();
  }
  report(state, renderer);
}
BENCHMARK(BM_StreetFrameWithMinimapAndUi)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
