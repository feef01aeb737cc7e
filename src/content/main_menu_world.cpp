// The 3D side of the main menu: a corner of the city with cars circling a block, clouds
// drifting across the sky, and the showroom stage in front of the camera.
#include <array>
#include <string>

#include "content/assets.hpp"
#include "content/looks.hpp"
#include "content/main_menu_parts.hpp"
#include "content/world_props.hpp"
#include "frontend/menu_car_patrol.hpp"
#include "frontend/wings_animator_controller_main_menu.hpp"
#include "frontend/wings_pose.hpp"
#include "platform/world/world_components.hpp"

namespace skycar::content {

namespace {

using nlohmann::json;

// The stage stands between the camera and the clouds, which drift along z = 0.
constexpr Vec3 kStage{0.f, 0.f, -6.f};
// With x at 0 for camera, stage and target, the showroom stage stays centred in the view. It
// stands 7.5 units in front of the camera, from z = -13.5 to z = -6, so moving either one changes
// how large the car looks.
constexpr Vec3 kCameraAt{0.f, 1.6f, -13.5f};
constexpr Vec3 kCameraLooksAt{0.f, 1.9f, 0.f};

const Vec4 kTyre{0.08f, 0.08f, 0.09f, 1.f};
const Vec4 kGlass{0.55f, 0.8f, 0.95f, 0.9f};
const Vec4 kLight{1.f, 0.96f, 0.75f, 1.f};
const Vec4 kRoad{0.2f, 0.21f, 0.23f, 1.f};

// ---- vehicle looks ----

void car_body(GameObject& root, Vec4 body, Vec4 trim) {
  // Shapes are centred on their offset, so the body spans y 0.2 to 0.8 and the cabin, 0.5 high
  // around 1.05, starts exactly at 0.8. Changing one height means moving the other.
  add_shape(root, Primitive::Box, {1.9f, 0.6f, 4.3f}, body, {0.f, 0.5f, 0.f});
  add_shape(root, Primitive::Box, {1.6f, 0.5f, 2.1f}, trim, {0.f, 1.05f, -0.3f});
  // The cabin's front face lies at z = -0.3 + 1.05 = 0.75. The glass spans 0.74 to 0.82, so it
  // stands proud of the cabin instead of sharing its face. Glass and lamps both sit towards +z,
  // which makes that the car's nose.
  add_shape(root, Primitive::Box, {1.5f, 0.4f, 0.08f}, kGlass, {0.f, 1.05f, 0.78f});
  for (float side : {-0.6f, 0.6f})
    add_shape(root, Primitive::Sphere, Vec3(0.28f), kLight, {side, 0.6f, 2.13f});
}

// The 90 degree roll about z lays each cylinder on its side, with its axis across the car. The two
// loops pair both x values with both z values, giving four wheels.
void car_wheels(GameObject& root) {
  for (float x : {-0.95f, 0.95f})
    for (float z : {-1.35f, 1.35f})
      add_shape(root, Primitive::Cylinder, {0.7f, 0.14f, 0.7f}, kTyre, {x, 0.15f, z},
                {0.f, 0.f, 90.f});
}

// Looks the colours up with at(), which throws if "body" or "trim" is missing from v. The returned
// root carries only shapes; callers add position, behaviour and wings themselves.
GameObject& vehicle_model(World& world, std::string name, const json& v, GameObject* parent) {
  GameObject& root = world.create_object(std::move(name), parent);
  car_body(root, colour_of(v.at("body")), colour_of(v.at("trim")));
  car_wheels(root);
  return root;
}

// A wing pivots at the body's side and reaches outward, so a roll folds it up.
GameObject& wing(World& world, GameObject& car, const char* name, float side, Vec4 body,
                 Vec4 trim) {
  GameObject& w = world.create_object(name, &car);
  // side is -1 for left and 1 for right, and mirrors every x offset below. 0.95 is half the body's
  // width of 1.9, so the pivot lies on the body's flank.
  w.transform().set_local_position({side * 0.95f, 0.75f, -0.3f});
  // The panel is 2.3 long and centred 1.15 out, which puts its inner edge on the pivot. Keep the
  // offset at half the length, or the wing will swing around a point inside or beside itself.
  add_shape(w, Primitive::Box, {2.3f, 0.1f, 1.5f}, body, {side * 1.15f, 0.f, 0.f});
  add_shape(w, Primitive::Box, {0.12f, 0.5f, 1.2f}, trim, {side * 2.25f, 0.2f, -0.15f});
  return w;
}

// ---- surroundings ----

void ground(World& world, GameObject& root) {
  GameObject& g = world.create_object("MenuGround", &root);
  add_shape(g, Primitive::Plane, {260.f, 1.f, 260.f}, {0.33f, 0.52f, 0.3f, 1.f});
  // The showroom's round floor takes its offset from kStage, so it follows the stage if that
  // constant moves.
  add_shape(g, Primitive::Cylinder, {9.f, 0.08f, 9.f}, {0.75f, 0.77f, 0.82f, 1.f}, kStage);
}

// The block the menu cars circle: its corners, in driving order.
constexpr std::array<Vec3, 4> kBlockCorners{Vec3{-26.f, 0.f, 12.f}, Vec3{-26.f, 0.f, 44.f},
                                            Vec3{26.f, 0.f, 44.f}, Vec3{26.f, 0.f, 12.f}};

// The roads run under the sides of kBlockCorners, at z = 12 and 44 and x = -26 and 26. These
// numbers are written out again here, so a change to the corners must be repeated or the cars
// leave the tarmac.
void roads(World& world, GameObject& root) {
  GameObject& r = world.create_object("MenuRoads", &root);
  add_shape(r, Primitive::Box, {60.f, 0.04f, 7.f}, kRoad, {0.f, 0.02f, 12.f});
  add_shape(r, Primitive::Box, {60.f, 0.04f, 7.f}, kRoad, {0.f, 0.02f, 44.f});
  // The side roads are 39 long around z = 28, reaching from 8.5 to 47.5. Those are the outer edges
  // of the front and back roads, so the corners close without a notch.
  add_shape(r, Primitive::Box, {7.f, 0.04f, 39.f}, kRoad, {-26.f, 0.02f, 28.f});
  add_shape(r, Primitive::Box, {7.f, 0.04f, 39.f}, kRoad, {26.f, 0.02f, 28.f});
  // Marks go at x = -22, -16 and so on up to 20, eight in all, on the front road only. Their tops
  // reach 0.055 against the road's 0.04, which keeps them visible above it.
  for (float x = -22.f; x <= 22.f; x += 6.f)  // lane marks
    add_shape(r, Primitive::Box, {2.5f, 0.05f, 0.25f}, {0.95f, 0.9f, 0.6f, 1.f}, {x, 0.03f, 12.f});
}

void buildings(World& world, GameObject& root) {
  struct Block {
    Vec3 at;
    Vec3 size;
    Vec4 colour;
  };
  // The first three blocks stand inside the circuit and the rest outside it. A new one has to keep
  // its footprint clear of the 7 wide roads, since nothing here checks for overlap.
  const std::array<Block, 9> blocks{{
      {{-14.f, 0.f, 28.f}, {10.f, 16.f, 10.f}, {0.62f, 0.66f, 0.74f, 1.f}},
      {{0.f, 0.f, 30.f}, {12.f, 26.f, 12.f}, {0.35f, 0.48f, 0.66f, 1.f}},
      {{14.f, 0.f, 27.f}, {9.f, 12.f, 11.f}, {0.8f, 0.7f, 0.55f, 1.f}},
      {{-40.f, 0.f, 56.f}, {14.f, 30.f, 14.f}, {0.5f, 0.52f, 0.6f, 1.f}},
      {{-16.f, 0.f, 62.f}, {12.f, 22.f, 12.f}, {0.7f, 0.58f, 0.5f, 1.f}},
      {{8.f, 0.f, 64.f}, {16.f, 36.f, 14.f}, {0.42f, 0.56f, 0.62f, 1.f}},
      {{34.f, 0.f, 58.f}, {12.f, 18.f, 12.f}, {0.66f, 0.68f, 0.72f, 1.f}},
      {{-44.f, 0.f, 18.f}, {10.f, 10.f, 12.f}, {0.74f, 0.64f, 0.58f, 1.f}},
      {{44.f, 0.f, 20.f}, {10.f, 14.f, 12.f}, {0.58f, 0.62f, 0.7f, 1.f}},
  }};
  int n = 0;
  for (const Block& b : blocks) {
    GameObject& o = world.create_object("MenuBuilding" + std::to_string(n++), &root);
    o.transform().set_position(b.at);
    // Raising the box by half its height puts the object's origin at the foot of the building. The
    // window bands then count up from the ground: a height of 16 gives bands at 3, 6, 9 and 12, as
    // 15 is no longer below 16 - 1.
    add_shape(o, Primitive::Box, b.size, b.colour, {0.f, b.size.y / 2.f, 0.f});
    // Window bands on the face toward the camera.
    for (float y = 3.f; y < b.size.y - 1.f; y += 3.f)
      add_shape(o, Primitive::Box, {b.size.x * 0.8f, 0.9f, 0.05f}, {0.75f, 0.88f, 1.f, 1.f},
                {0.f, y, -b.size.z / 2.f - 0.03f});
  }
  for (float x : {-34.f, -8.f, 8.f, 34.f}) {  // trees along the front road
    GameObject& t = world.create_object("MenuTree", &root);
    t.transform().set_position({x, 0.f, 6.5f});
    add_shape(t, Primitive::Cylinder, {0.4f, 1.2f, 0.4f}, {0.4f, 0.26f, 0.14f, 1.f},
              {0.f, 1.2f, 0.f});
    add_shape(t, Primitive::Sphere, Vec3(2.6f), {0.2f, 0.5f, 0.22f, 1.f}, {0.f, 3.4f, 0.f});
  }
}

// The corner objects are made first because each patrol receives the whole list. Order matters:
// pointIndex counts into that list, and the driving direction follows from it.
void menu_cars(World& world, GameObject& root, const json& vehicles) {
  std::vector<Ref<GameObject>> corners;
  for (std::size_t i = 0; i < kBlockCorners.size(); ++i) {
    GameObject& p = world.create_object("MenuCarPoint" + std::to_string(i), &root);
    p.transform().set_position(kBlockCorners[i]);
    corners.emplace_back(p);
  }
  // Three cars, each starting at a corner and heading for the next one.
  for (int c = 0; c < 3; ++c) {
    // Starting at c + 1 passes over the first vehicle while the list is long enough: four vehicles
    // give looks 1, 2 and 3. A shorter list wraps round, so two vehicles give 1, 0 and 1.
    const json& look = vehicles.at(static_cast<std::size_t>(c + 1) % vehicles.size());
    GameObject& car = vehicle_model(world, "MenuCar" + std::to_string(c), look, &root);
    auto start = static_cast<std::size_t>(c);
    auto next = (start + 1) % kBlockCorners.size();
    car.transform().set_position(kBlockCorners[start]);
    // The car is turned to face the same corner that pointIndex names below, so it sets off
    // straight. Car 0 goes from corner 0 to 1, which is 32 units along +z.
    car.transform().set_rotation(look_rotation(kBlockCorners[next] - kBlockCorners[start]));
    auto& patrol = car.add_component<MenuCarPatrol>();
    patrol.patrollingPoints = corners;
    patrol.pointIndex = static_cast<std::int32_t>(next);
  }
}

}  // namespace

// The lambda keeps its own copy of vehicles, because it runs when the template is instantiated and
// the caller's JSON may be gone by then.
Template menu_environment(const json& vehicles) {
  return {"MenuEnvironment", [vehicles](GameObject& root) {
            World& world = root.world();
            ground(world, root);
            roads(world, root);
            buildings(world, root);
            menu_cars(world, root, vehicles);
          }};
}

void build_menu_sky(World& world) {
  world.instantiate(env_template());
}

void build_menu_camera(World& world) {
  GameObject& cam = world.create_object("MainMenuCamera");
  // Position comes before look_at, since the aim depends on where the camera stands.
  cam.transform().set_position(kCameraAt);
  cam.transform().look_at(kCameraLooksAt);
  auto& view = cam.add_component<Camera>();
  view.field_of_view = 55.f;
  view.clear_colour = {0.5f, 0.72f, 0.95f, 1.f};
  GameObject& sun = world.create_object("MenuSun");
  sun.transform().set_euler_angles({45.f, -30.f, 0.f});
  sun.add_component<DirectionalLight>();
}

// The car is a child of the turntable stage, and the wings are children of the car, so both turn
// with the stage. The controller and the pose must be given the same animator, or the wings would
// not follow the state that the controller drives.
GameObject& build_showcase_vehicle(World& world, const json& vehicle) {
  GameObject& stage = world.create_object("ShowcaseStage");
  stage.transform().set_position(kStage);
  stage.add_component<ShowcaseTurntable>();
  GameObject& car = vehicle_model(world, "mainMenuCar", vehicle, &stage);
  // The colours are read a second time because vehicle_model returns only the object, and the
  // wings have to match the body.
  Vec4 body = colour_of(vehicle.at("body")), trim = colour_of(vehicle.at("trim"));
  auto& animator = car.add_component<Animator>();
  animator.add_state("Closed").add_state("Open");
  // Arguments run from state, to state, trigger: "Open" leads out of Closed and "Close" leads
  // back.
  animator.on_trigger("Closed", "Open", "Open").on_trigger("Open", "Closed", "Close");
  // Shown again while open, the wings get "Open" first; taking it here keeps it from
  // reopening them right after the next "Close".
  animator.on_trigger("Open", "Open", "Open").on_trigger("Closed", "Closed", "Close");
  car.add_component<WingsAnimatorControllerMainMenu>().wingsAnimator = animator;
  auto& pose = car.add_component<WingsPose>();
  pose.animator = animator;
  pose.leftWing = wing(world, car, "LeftWing", -1.f, body, trim);
  pose.rightWing = wing(world, car, "RightWing", 1.f, body, trim);
  return car;
}

// Entry i of the result belongs to vehicles[i], so an index chosen in one list is valid in the
// other. The models get no position of their own and share one spot on the stage, which is why all
// start inactive and only one should be shown at a time.
std::vector<Ref<GameObject>> build_selection_models(World& world, GameObject& stage,
                                                    const json& vehicles) {
  std::vector<Ref<GameObject>> models;
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    GameObject& m = vehicle_model(world, "CarsList" + std::to_string(i), vehicles[i], &stage);
    m.set_active(false);
    models.emplace_back(m);
  }
  return models;
}

}  // namespace skycar::content
