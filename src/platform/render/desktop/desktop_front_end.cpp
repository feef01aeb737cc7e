#include "platform/render/desktop/desktop_front_end.hpp"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <imgui.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/world.hpp"
#include "platform/render/desktop/audio_device.hpp"
#include "platform/render/desktop/control_mapper.hpp"
#include "platform/render/desktop/gamepad.hpp"
#include "platform/render/desktop/play_pause.hpp"
#include "platform/render/desktop/scene_view.hpp"
#include "platform/render/desktop/touch_controls_follower.hpp"
#include "platform/render/desktop/ui_painter.hpp"
#include "platform/render/desktop/ui_pointer.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/scene_target.hpp"
#include "platform/render/ui_overlay.hpp"
#include "platform/services/display_settings.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/translations.hpp"
#include "platform/world/audio_system.hpp"

namespace skycar::desktop {

namespace {

constexpr int kDefaultFrameCap = 60;      // when the game sets no target and vsync is unavailable
constexpr int kSoftwareWarmUpFrames = 3;  // until a new scene's frames cost what later ones do

// SDL falls back to a video driver that draws nowhere when there is no display. Such a window
// is taken only when it was asked for by name (tests, screenshots on a machine without one).
void refuse_unseen(const render::Window& window) {
  std::string driver = window.video_driver();
  if (driver != "offscreen" && driver != "dummy") return;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && driver == asked) return;
  throw std::runtime_error("no display to show a window on");
}

std::string gl_renderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

// Mesa's software rasterisers run multisampling at a fraction of the frame rate.
bool software_renderer(std::string name) {
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "software"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

// The window is opened once, single-sampled: multisampling happens off screen, once the
// renderer is known, so a software one never pays for a second window.
std::unique_ptr<render::Window> open_window(render::WindowOptions options) {
  options.msaa_samples = 0;
  auto window = std::make_unique<render::Window>(options);
  refuse_unseen(*window);
  return window;
}

int samples_for(const render::WindowOptions& options) {
  return software_renderer(gl_renderer()) ? 0 : options.msaa_samples;
}

std::vector<std::filesystem::path> fonts_or_default(std::vector<std::filesystem::path> files) {
  return files.empty() ? default_font_files() : files;
}

// Overlay cameras (the minimap) draw into a corner cleared under a scissor, which a software
// renderer does with code of its own: a one-pixel corner view of each kind, cleared in colour
// and in depth only, builds it during the load.
void add_overlay_views(SceneFrame& frame) {
  SceneView corner = frame.views.front();
  corner.view.viewport = {0, 0, 1, 1};
  corner.view.fog = {};
  corner.view.clear_colour = frame.clear_colour;
  frame.views.push_back(corner);
  corner.view.clear_colour.reset();
  frame.views.push_back(corner);
}

// A speck of every shape in every way the scene is drawn (solid, see-through, over all else)
// just in front of the main view, too small to cover a pixel: a software renderer builds the
// code of each drawing state when it is first used, and some (the target's beacon) first show
// well into a level.
void add_every_drawing_state(SceneFrame& frame) {
  if (frame.views.empty()) return;
  const render::Camera& eye = frame.views.front().view.camera;
  glm::vec3 ahead = glm::normalize(eye.rotation) * glm::vec3(0.f, 0.f, 2.f * eye.near_plane);
  glm::mat4 speck =
      glm::scale(glm::translate(glm::mat4(1.f), eye.position + ahead), glm::vec3(1e-4f));
  for (render::Shape shape : {render::Shape::Box, render::Shape::Sphere, render::Shape::Capsule,
                              render::Shape::Cylinder, render::Shape::Plane}) {
    frame.list.add(shape, speck, {0.f, 0.f, 0.f, 1.f});
    frame.list.add(shape, speck, {0.f, 0.f, 0.f, 0.5f});
    frame.list.add(shape, speck, {0.f, 0.f, 0.f, 0.5f}, true);
    frame.layers.insert(frame.layers.end(), 3, 0);
  }
  add_overlay_views(frame);
}

// Shows each frame once the world has finished it.
class FramePresenter : public System {
 public:
  void end_frame(World&) override {
    if (present_) present_();
  }
  void scene_loaded(World&) override { scene_new_ = true; }
  // True once after each scene switch, at the first frame that shows the new scene.
  bool take_new_scene() { return std::exchange(scene_new_, false); }
  // A world outlives its windows: the next front end on it presents through the same system.
  void attach(std::function<void()> present) { present_ = std::move(present); }
  void detach() { present_ = nullptr; }

 private:
  std::function<void()> present_;
  bool scene_new_ = false;
};

}  // namespace

struct DesktopFrontEnd::Impl {
  World& world;
  DesktopOptions options;
  std::unique_ptr<render::Window> own_window;
  render::Window& window;
  render::Renderer renderer;
  render::SceneTarget scene_target{samples_for(options.window)};
  render::UiOverlay overlay{window};
  UiPainter painter{fonts_or_default(options.font_files)};
  Gamepad gamepad;
  std::unique_ptr<AudioDevice> audio;
  ControlMapper controls;
  UiPointer pointer;
  TouchControlsFollower touch_controls{world};
  std::string notice;  // a line from the front end itself (where a screenshot went)
  std::chrono::steady_clock::time_point notice_until;
  SceneFrame frame;
  render::DrawList scratch;
  FramePresenter* presenter = nullptr;
  bool quit = false;
  bool closed = false;         // a scripted run's window was closed: the script goes on unseen
  bool audio_pending = false;  // sound is opened after the first frame is shown
  std::uint64_t display_revision = 0;  // of the display settings the window follows now
  glm::ivec2 scene_size{0};
  bool first_shown = false;
  const bool software = software_renderer(gl_renderer());
  bool warming_up = false;

  Impl(World& w, DesktopOptions o)
      : world(w),
        options(std::move(o)),
        own_window(open_window(options.window)),
        window(*own_window),
        controls(w, options.controls) {
    world.log().info("desktop: " + window.video_driver() + " window, OpenGL renderer " +
                     gl_renderer());
    if (!painter.has_font())
      world.log().warning("desktop: no label font found, using the built-in one");
    audio_pending = options.audio;
    presenter = &world.ensure<FramePresenter>();
    presenter->attach([this] { present(); });
  }

  ~Impl() {
    presenter->detach();
    pointer.cancel();
    if (audio)
      if (auto* system = world.find_service<AudioSystem>()) system->set_backend(nullptr);
  }

  void open_audio() {
    auto* system = world.find_service<AudioSystem>();
    if (!system) return;
    std::string error;
    audio = install_audio_device(*system, &error);
    if (audio) {
      world.log().info("desktop: sound through " + audio->driver());
    } else {
      world.log().warning("desktop: no sound (" + error + ")");
    }
  }

  Vec2 to_reference(glm::ivec2 p) const {
    glm::ivec2 fb = window.size();
    if (fb.x <= 0 || fb.y <= 0) return {-1.f, -1.f};
    return ui::Letterbox::fit(float(fb.x), float(fb.y)).to_reference({float(p.x), float(p.y)});
  }

  void focus_lost() {
    controls.release_all();
    pointer.cancel();
    pause_play_by_game(world);
  }

  void apply(const render::WindowEvent& e) {
    using T = render::WindowEventType;
    switch (e.type) {
      case T::Quit:
        quit = true;
        break;
      case T::KeyDown:
      case T::KeyUp:
        if (e.repeat) break;
        if (e.type == T::KeyDown) touch_controls.key_down(e.key);
        controls.key(e.key, e.type == T::KeyDown);
        break;
      case T::MouseDown:
        // A click or touch brings the on-screen controls back before it lands on one.
        touch_controls.pointer_down();
        if (e.button != 1) break;
        controls.pointer_used();
        pointer.down(world, to_reference(e.position));
        break;
      case T::MouseUp:
        if (e.button == 1) pointer.up(world, to_reference(e.position));
        break;
      case T::MouseMove:
        pointer.move(world, to_reference(e.position));
        break;
      case T::FocusLost:
        focus_lost();
        break;
      case T::FocusGained:
      case T::Resized:
        break;
    }
  }

  // The player's display options reach the window; full screen switched on the window itself
  // (F11) goes back to them. A script keeps its own pace: vsync stays as the run set it.
  void follow_display() {
    auto& d = world.ensure<DisplaySettings>();
    glm::ivec2 screen = window.screen_size();
    d.screen_width = screen.x;
    d.screen_height = screen.y;
    if (!window.fullscreen()) {  // the size it returns to, not the screen's
      glm::ivec2 shown = window.window_size();
      d.shown_width = shown.x;
      d.shown_height = shown.y;
    }
    if (d.revision == display_revision) {
      if (window.fullscreen() != d.fullscreen) {
        d.fullscreen = window.fullscreen();
        display_revision = ++d.revision;
      }
      return;
    }
    display_revision = d.revision;
    if (d.width > 0 && d.height > 0 && window.window_size() != glm::ivec2(d.width, d.height))
      window.set_window_size({d.width, d.height});
    if (window.fullscreen() != d.fullscreen) window.set_fullscreen(d.fullscreen);
    if (!options.scripted && window.vsync() != d.vsync) window.set_vsync(d.vsync);
    scene_target.set_scale(quality_scale(d.quality), quality_smooth(d.quality));
  }

  void process_input() {
    for (const render::WindowEvent& e : window.poll_events()) apply(e);
    if (minimized()) pause_play_by_game(world);
    std::set<std::string> pad = gamepad.held();
    touch_controls.pad(pad);
    controls.set_pad(pad);
    controls.update();
    int target = world.time().target_frame_rate();
    int cap = target > 0 ? target : kDefaultFrameCap;
    if (window.frame_cap() != cap) window.set_frame_cap(cap);
  }

  // A scripted window only answers the system: it can be closed, nothing else reaches the game.
  void poll_scripted() {
    for (const render::WindowEvent& e : window.poll_events()) {
      if (e.type != render::WindowEventType::Quit) continue;
      quit = true;
      closed = true;
      SDL_HideWindow(static_cast<SDL_Window*>(window.native_handle()));
    }
  }

  void draw() {
    glm::ivec2 scene = scene_size = scene_target.bind(window.size());
    build_scene_frame(world, scene, frame);
    if (warming_up) add_every_drawing_state(frame);
    renderer.begin_frame(scene, frame.clear_colour);
    for (const SceneView& v : frame.views) renderer.draw(frame.items_for(v, scratch), v.view);
    scene_target.resolve();
    overlay.begin_frame();
    ImVec2 display = ImGui::GetIO().DisplaySize;
    painter.draw(world, {display.x, display.y}, pointer, controls.focus().shown(world));
    if (std::chrono::steady_clock::now() < notice_until)
      painter.draw_notice(ui::shown_text(world, notice), {display.x, display.y});
    overlay.end_frame();
  }

  // A new scene's first frames cost several times the later ones: the drawing state's shader
  // variants are compiled, buffers grow, and a software renderer touches each back buffer for
  // the first time. They are drawn and shown as part of the load instead, so that the level's
  // first second runs as fast as its tenth. A hardware renderer needs one unshown draw, with no
  // swaps waiting for the display.
  void warm_up() {
    warming_up = true;
    if (!software) {
      draw();
      renderer.finish();
    } else {
      for (int i = 0; i < kSoftwareWarmUpFrames; ++i) {
        draw();
        window.swap();
      }
    }
    warming_up = false;
  }

  bool minimized() const {
    return SDL_GetWindowFlags(static_cast<SDL_Window*>(window.native_handle())) &
           SDL_WINDOW_MINIMIZED;
  }

  // The frame just drawn, saved before it is shown; the notice saying where follows after.
  void save_screenshot() {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshot_dir, ec);
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path file = options.screenshot_dir / ("skycar-" + std::string(stamp) + ".png");
    render::Image image = render::read_back_buffer(window.size());
    if (render::save_png(image, file.string())) {
      notice = "Screenshot saved to " + file.string();
      world.log().info("screenshot " + file.string());
    } else {
      notice = "Could not save the screenshot in " + options.screenshot_dir.string();
      world.log().warning(notice);
    }
    notice_until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  }

  void present() {
    if (closed) return;
    // Nothing is seen, and a swap may not wait for the display: rest instead of spinning.
    if (!options.scripted && minimized()) {
      SDL_Delay(1000 / kDefaultFrameCap);
      return;
    }
    follow_display();
    // The game's first picture is wanted at once: only later scenes are warmed up.
    if (presenter->take_new_scene() && first_shown) warm_up();
    draw();
    if (controls.take_screenshot_request()) save_screenshot();
    window.swap();
    if (!first_shown) {
      first_shown = true;
      world.log().info("desktop: first frame shown");  // benchmarks time the start to this line
    }
    if (audio_pending) {
      audio_pending = false;
      open_audio();
    }
    if (options.scripted) poll_scripted();
  }
};

DesktopFrontEnd::DesktopFrontEnd(World& world, DesktopOptions options)
    : impl_(std::make_unique<Impl>(world, std::move(options))) {}

DesktopFrontEnd::~DesktopFrontEnd() = default;

void DesktopFrontEnd::process_input() {
  impl_->process_input();
}

void DesktopFrontEnd::present() {
  impl_->present();
}

render::Image DesktopFrontEnd::capture() {
  impl_->draw();
  render::Image image = render::read_back_buffer(impl_->window.size());
  impl_->window.swap();
  return image;
}

void DesktopFrontEnd::finish() {
  impl_->renderer.finish();
}

bool DesktopFrontEnd::quit_requested() const {
  return impl_->quit;
}

render::Window& DesktopFrontEnd::window() {
  return impl_->window;
}

int DesktopFrontEnd::multisample_samples() const {
  return impl_->scene_target.samples();
}

glm::ivec2 DesktopFrontEnd::scene_size() const {
  return impl_->scene_size;
}

bool DesktopFrontEnd::audio_playing() const {
  return impl_->audio != nullptr;
}

}  // namespace skycar::desktop
