#pragma once

#include "platform/core/engine.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"
#include "platform/world/camera.hpp"
#include "platform/world/light.hpp"
#include "platform/world/shape.hpp"

namespace skycar::desktop {

inline constexpr const char* kTestScene = "DesktopTest";
inline constexpr Vec4 kTestSky{0.45f, 0.62f, 0.85f, 1.f};
inline constexpr ui::Color kHudColour{0.9f, 0.1f, 0.6f, 1.f};  // a magenta nothing else has

// A street corner with a HUD: a camera behind a red car on green ground, a sun, and on the
// canvas a HUD panel with a label ("hud"), a button that hides the HUD ("btn_hide"), a held
// button ("btnUp") and an empty raw image ("picture").
inline void build_test_scene(World& w) {
  GameObject& cam = w.create_object("camera");
  auto& c = cam.add_component<Camera>();
  c.clear_colour = kTestSky;
  cam.transform().set_position({0.f, 4.f, -12.f});
  cam.transform().look_at(Vec3(0.f, 1.f, 0.f));

  GameObject& sun = w.create_object("sun");
  sun.add_component<DirectionalLight>();
  sun.transform().set_euler_angles({50.f, 30.f, 0.f});

  w.create_object("ground").add_component<ShapeRenderer>(Primitive::Plane, Vec3(200.f, 1.f, 200.f),
                                                         Vec4(0.3f, 0.6f, 0.3f, 1.f));
  GameObject& car = w.create_object("car");
  car.add_component<ShapeRenderer>(Primitive::Box, Vec3(2.f, 1.f, 4.f),
                                   Vec4(0.9f, 0.1f, 0.1f, 1.f));
  car.transform().set_position({0.f, 0.5f, 0.f});

  GameObject& canvas = w.create_object("canvas");
  canvas.add_component<ui::Canvas>();
  GameObject& hud = w.create_object("hud", &canvas);
  auto& panel = hud.add_component<ui::Panel>();
  panel.rect = ui::UiRect::pixels(20, 20, 400, 120);
  panel.background = kHudColour;
  auto& label = w.create_object("score", &hud).add_component<ui::Text>();
  label.rect = ui::UiRect::fill();
  label.set_text("Score 120");
  label.font_size = 48.f;

  auto& hide = w.create_object("btn_hide", &canvas).add_component<ui::Button>();
  hide.rect = ui::UiRect::pixels(1000, 560, 240, 120);
  hide.label = "Hide";
  hide.add_listener([h = Ref<GameObject>(hud)] {
    if (h) h->set_active(false);
  });

  auto& up = w.create_object("btnUp", &canvas).add_component<input::HoldButton>();
  up.rect = ui::UiRect::pixels(40, 560, 120, 120);
  up.label = "Up";

  auto& picture = w.create_object("picture", &canvas).add_component<ui::RawImage>();
  picture.rect = ui::UiRect::pixels(560, 20, 160, 160);
  picture.color = ui::kClear;  // shows only once it has a texture
}

}  // namespace skycar::desktop
