#include "content/world_props.hpp"

#include <string>

#include "combat/hit_rigid_body_objects_car.hpp"
#include "common/frame_rate_label.hpp"
#include "content/looks.hpp"
#include "content/ui_builder.hpp"
#include "frontend/cloud_script.hpp"
#include "frontend/environment_script.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace skycar::content {

namespace {

constexpr int kCloudKinds = 6;

// Puffs of each cloud: offset along x and y, and size.
struct Puff {
  float x, y, size;
};

std::vector<Puff> puffs_of(int number) {
  float s = 0.8f + 0.12f * static_cast<float>(number % 3);
  std::vector<Puff> out{
      {0.f, 0.f, 1.4f * s}, {-0.9f * s, -0.15f, 1.f * s}, {0.9f * s, -0.1f, 1.1f * s}};
  if (number % 2 == 1) out.push_back({0.3f * s, 0.45f * s, 0.9f * s});
  if (number >= 3) out.push_back({-1.6f * s, -0.25f, 0.7f * s});
  return out;
}

}  // namespace

Template cloud_template(int number) {
  return {"Cloud" + std::to_string(number), [number](GameObject& root) {
            float shade = 0.92f + 0.015f * static_cast<float>(number);
            for (const Puff& p : puffs_of(number))
              add_shape(root, Primitive::Sphere, {p.size, p.size * 0.7f, 0.2f},
                        {shade, shade, 1.f, 0.95f}, {p.x, p.y, 0.f});
            root.add_component<Rigidbody2D>();
            root.add_component<CloudScript>();
          }};
}

Template env_template() {
  return {"Env", [](GameObject& root) {
            auto& env = root.add_component<EnvironmentScript>();
            for (int i = 0; i < kCloudKinds; ++i) env.clouds.push_back(cloud_template(i));
          }};
}

GameObject& build_fps_label(World& world) {
  UiBuilder ui(world);
  GameObject& canvas = ui.canvas("FPSCS", 50);
  // Just under the level clock at the top left, clear of the view ahead; wide enough for one
  // line at the least size labels are drawn at in a small window.
  ui::Text& label = ui.label(canvas, "FPSText", ui::UiRect::pixels(367, 70, 200, 22), "", 16.f,
                             {1.f, 1.f, 1.f, 0.8f});
  canvas.add_component<FrameRateLabel>().FPSText = label;
  return canvas;
}

GameObject& add_prop_bumper(GameObject& car, Vec3 body_size, Vec3 body_centre) {
  GameObject& bumper = car.world().create_object("PropBumper", &car);
  auto& volume = bumper.add_component<BoxCollider>();
  volume.set_is_trigger(true);
  // Reaching further ahead than one physics step at top speed, so a prop turns physical
  // before the body meets it.
  volume.set_size(body_size + Vec3(0.6f, 0.2f, 3.f));
  volume.set_center(body_centre + Vec3(0.f, 0.f, 0.8f));
  bumper.add_component<HitRigidBodyObjectsCar>();
  return bumper;
}

}  // namespace skycar::content
