/*
 * Reads vehicle and handling data and turns each vehicle into two templates, one that drives and
 * one that flies. A tuning number missing from the data stays an empty optional, and the
 * component's own default is then kept. Each template holds a callback with its own copies of the
 * data; run on a root object, it adds the collider, damage, weapons, engine sound if there are
 * sounds, movement and finally the visible shapes. Both forms share hull, collider and weapons,
 * and differ in tag, movement and wheels, with wings for flight alone.
 */
#include "content/vehicles.hpp"

#include <string>

#include "combat/damage_manager.hpp"
#include "content/asset_reader.hpp"
#include "content/game_sounds.hpp"
#include "content/looks.hpp"
#include "content/world_props.hpp"
#include "platform/core/engine.hpp"
#include "platform/packages/car/car.hpp"
#include "platform/packages/weapons/weapons.hpp"
#include "platform/physics/physics.hpp"
#include "platform/world/audio_clip.hpp"
#include "vehicle/engine_sound.hpp"
#include "vehicle/hit_feedback.hpp"

namespace skycar::content {

namespace {

// Body layout shared by both forms, in the vehicle's own space. The ground form's origin is
// where its suspension holds it, 0.55 above the road, so the body starts 0.2 above it.
constexpr Vec3 kBodySize{1.9f, 0.6f, 4.3f};
constexpr Vec3 kBodyCentre{0.f, 0.5f, 0.f};
constexpr Vec3 kColliderSize{1.9f, 1.1f, 4.3f};
// The collider spans 0.2 to 1.3 in height (0.75 plus or minus 0.55), from the underside of the
// body to the top of the cabin. The wheels hang below it, so a change to the body or cabin height
// needs a matching change here.
constexpr Vec3 kColliderCentre{0.f, 0.75f, 0.f};
const Vec4 kTyre{0.08f, 0.08f, 0.09f, 1.f};
const Vec4 kGlass{0.55f, 0.8f, 0.95f, 0.9f};
const Vec4 kHeadlight{1.f, 0.96f, 0.75f, 1.f};
const Vec4 kTailLight{0.95f, 0.1f, 0.1f, 1.f};
const Vec4 kThruster{0.3f, 0.85f, 1.f, 1.f};

void body_look(GameObject& root, const VehicleData& v) {
  Vec4 body = v.body, trim = v.trim;
  add_shape(root, Primitive::Box, kBodySize, body, kBodyCentre);
  // The cabin rests on the body: its underside is at 1.05 - 0.25 = 0.8, and the body's top is at
  // 0.5 + 0.3 = 0.8.
  add_shape(root, Primitive::Box, {1.6f, 0.5f, 2.1f}, trim, {0.f, 1.05f, -0.3f});
  // The cabin's front face is at -0.3 + 1.05 = 0.75, and this pane reaches from 0.74 to 0.82, so
  // it stands out from the face instead of being hidden in it. The rear pane does the same at
  // -1.35.
  add_shape(root, Primitive::Box, {1.5f, 0.4f, 0.08f}, kGlass, {0.f, 1.05f, 0.78f});
  add_shape(root, Primitive::Box, {1.5f, 0.36f, 0.08f}, kGlass, {0.f, 1.05f, -1.38f});
  add_shape(root, Primitive::Box, {1.95f, 0.12f, 0.5f}, trim, {0.f, 0.45f, 2.0f});  // bumper
  for (float side : {-0.6f, 0.6f}) {
    add_shape(root, Primitive::Sphere, Vec3(0.28f), kHeadlight, {side, 0.6f, 2.13f});
    add_shape(root, Primitive::Box, {0.35f, 0.14f, 0.06f}, kTailLight, {side, 0.65f, -2.16f});
  }
}

// Wheels stand on the road for driving and lie folded under the body for flight.
void wheels_look(GameObject& root, bool folded) {
  for (float x : {-0.95f, 0.95f}) {
    for (float z : {-1.35f, 1.35f}) {
      if (folded) {
        // Drawn in from 0.95 to 0.76 and left without a turn, so the wheel lies flat.
        add_shape(root, Primitive::Cylinder, {0.6f, 0.08f, 0.6f}, kTyre, {x * 0.8f, 0.14f, z});
      } else {
        // The turn about z lays the cylinder's axis across the car. A centre at -0.2 and a radius
        // of 0.35 put the tyre's lowest point at -0.55, which is where the road lies below the
        // origin.
        add_shape(root, Primitive::Cylinder, {0.7f, 0.14f, 0.7f}, kTyre, {x, -0.2f, z},
                  {0.f, 0.f, 90.f});
      }
    }
  }
}

void wings_look(GameObject& root, const VehicleData& v) {
  Vec4 body = v.body, trim = v.trim;
  // Multiplying the x positions and the y and z angles by the side mirrors the parts. Before its
  // tilt a wing covers 0.9 to 3.2 from the centre (2.05 plus or minus 1.15), so it overlaps the
  // body's side at 0.95 and leaves no gap, and the upright plate at 3.15 sits at its tip.
  for (float side : {-1.f, 1.f}) {
    add_shape(root, Primitive::Box, {2.3f, 0.1f, 1.5f}, body, {side * 2.05f, 0.75f, -0.3f},
              {0.f, side * -8.f, side * -6.f});
    add_shape(root, Primitive::Box, {0.12f, 0.5f, 1.2f}, trim, {side * 3.15f, 0.95f, -0.45f});
    // Turned about x so that the pod's axis runs along the car, with the glowing sphere behind it
    // at the tail.
    add_shape(root, Primitive::Cylinder, {0.45f, 0.35f, 0.45f}, trim, {side * 0.6f, 0.55f, -2.3f},
              {90.f, 0.f, 0.f});
    add_shape(root, Primitive::Sphere, Vec3(0.38f), kThruster, {side * 0.6f, 0.55f, -2.65f});
  }
  add_shape(root, Primitive::Box, {0.1f, 0.7f, 0.9f}, trim, {0.f, 1.4f, -1.7f});  // tail fin
}

WeaponLauncher& launcher(GameObject& root, const char* name, Vec3 muzzle) {
  // The mount is a child of the root, so the muzzle position is in the vehicle's own space and
  // moves with it.
  GameObject& mount = root.world().create_object(name, &root);
  mount.transform().set_local_position(muzzle);
  return mount.add_component<WeaponLauncher>();
}

// Launcher 0 fires bullets straight ahead; launcher 1 fires homing, exploding missiles.
void weapons(GameObject& root, const VehicleData& v, const GameSounds* sounds) {
  // The gun is created before the missile pod, in the order of the launcher numbers above; keep it
  // so. Both muzzles lie ahead of the collider's front face at 2.15.
  auto& bullets = launcher(root, "Gun", {0.f, 0.8f, 2.5f});
  bullets.FireSound = sounds ? sounds->gun : nullptr;
  // The numbers are captured by value because the launcher keeps this template, while the vehicle
  // data is only a reference passed to this call.
  bullets.Projectile = bullet_template([gun = v.bullet](Bullet& b) {
    b.Damage = gun.damage;
    b.Speed = gun.speed;
    b.LifeTime = 2.f;
  });
  bullets.FireInterval = v.bullet.interval;
  bullets.TrackTargets = false;
  bullets.MuzzleFlash = muzzle_flash_template();

  auto& missiles = launcher(root, "MissilePod", {0.f, 1.3f, 2.4f});
  missiles.Projectile = missile_template([pod = v.missile](Missile& m) {
    m.Damage = pod.damage;
    m.Speed = pod.speed;
    m.Explosive = true;
    m.ExplosionRadius = pod.radius;
    m.LifeTime = 5.f;
  });
  missiles.FireInterval = v.missile.interval;
  missiles.FireSound = sounds ? sounds->missile : nullptr;
  // Fired only at a target in clear sight: no missile is wasted on a building in the way.
  missiles.RequireLock = true;
  missiles.SightMask = LayerTable::bit(root.world().layers().layer("Default"));
  missiles.MuzzleFlash = muzzle_flash_template();

  root.add_component<WeaponController>().TargetTag = player_target_tags();
}

// Sets up what the two forms share. Both go on the layer "Player", but the tag is "Player" for the
// ground form and "FlyCar" for the flying one, so a search by tag must allow for both. Without
// sounds the launchers get no fire sound, while the hit sound is still set.
void combatant(GameObject& root, const VehicleData& v, const char* tag, const AudioClipPtr& hit,
               const GameSounds* sounds) {
  root.set_tag(tag);
  root.set_layer("Player");
  auto& box = root.add_component<BoxCollider>();
  box.set_size(kColliderSize);
  box.set_center(kColliderCentre);
  auto& damage = root.add_component<DamageManager>();
  damage.HP = v.hp;
  damage.HitSound = {hit};
  damage.Effect = explosion_template(5.f, 1.2f);
  root.add_component<HitFeedback>();
  weapons(root, v, sounds);
}

void engine(GameObject& root, const EngineSoundData& data) {
  auto& engine = root.add_component<EngineSound>();
  engine.clip = data.clip;
  engine.tuning = data.tuning;
}

std::optional<float> optional_number(const AssetReader& r) {
  return r.present() ? std::optional<float>(r.number()) : std::nullopt;
}

// An empty value writes the field back to itself, so the component's default stands.
void set(float& field, std::optional<float> value) {
  field = value.value_or(field);
}

// The values must follow the order of the Launcher fields: interval, damage, speed, radius. The
// radius is looked up only for an explosive launcher, so a bullet entry needs none and gets 0.
VehicleData::Launcher read_launcher(const AssetReader& r, bool explosive) {
  return {r["interval"].number(), r["damage"].integer(), r["speed"].number(),
          explosive ? r["radius"].number() : 0.f};
}

// A hit on the player must stand out from the gunfire around it: a low thud under a crack.
AudioClipPtr player_hit_clip() {
  return AudioClip::mix("playerHit", {AudioClip::sweep("hitThud", 150.f, 55.f, 0.22f, 0.6f),
                                      AudioClip::noise("hitCrack", 0.1f, 0.45f, 7)});
}

}  // namespace

// The weapon controller of both forms takes its targets from these tags, so a new kind of enemy
// needs one of them or an addition here.
TargetTags player_target_tags() {
  return make_target_tags({"Enemy", "FlyEnemy", "RoboEnemy"});
}

// Name, price and colours fall back on the defaults in VehicleData. Hit points and the launcher
// numbers have no fallback, and the movement numbers stay empty when absent, to be settled when a
// template runs.
VehicleData read_vehicle(const AssetReader& v) {
  VehicleData d;
  d.name = v["name"].text_or(d.name);
  d.price = v["price"].integer_or(d.price);
  d.body = v["body"].colour_or(d.body);
  d.trim = v["trim"].colour_or(d.trim);
  d.hp = v["hp"].integer();
  AssetReader ground = v["ground"], air = v["flying"];
  d.max_speed = optional_number(ground["max_speed"]);
  d.acceleration = optional_number(ground["acceleration"]);
  d.speed = optional_number(air["speed"]);
  d.speed_max = optional_number(air["speed_max"]);
  d.speed_yaw = optional_number(air["speed_yaw"]);
  d.bullet = read_launcher(v["bullet"], false);
  d.missile = read_launcher(v["missile"], true);
  return d;
}

std::vector<VehicleData> read_vehicles(const Assets& assets) {
  std::vector<VehicleData> out;
  for (const AssetReader& v : read_asset(assets, "vehicles.json")["vehicles"].items())
    out.push_back(read_vehicle(v));
  return out;
}

HandlingData read_handling(const AssetReader& h) {
  HandlingData d;
  AssetReader ground = h["ground"], air = h["flying"], camera = h["flying_camera"];
  d.coast_deceleration = optional_number(ground["coast_deceleration"]);
  d.brake_deceleration = optional_number(ground["brake_deceleration"]);
  d.steer_angle_low = optional_number(ground["steer_angle_low"]);
  d.steer_angle_high = optional_number(ground["steer_angle_high"]);
  d.yaw_damping = optional_number(air["yaw_damping"]);
  d.climb_speed = optional_number(air["climb_speed"]);
  d.climb_acceleration = optional_number(air["climb_acceleration"]);
  // The camera fields are plain numbers with defaults in HandlingData, so they are settled here,
  // unlike the optional ground and flight values above.
  d.tilt_from = optional_number(camera["tilt_from"]).value_or(d.tilt_from);
  d.tilt_per_metre = optional_number(camera["tilt_per_metre"]).value_or(d.tilt_per_metre);
  d.max_tilt = optional_number(camera["max_tilt"]).value_or(d.max_tilt);
  return d;
}

HandlingData read_handling(const Assets& assets) {
  return read_handling(read_asset(assets, "vehicles.json")["handling"]);
}

Template ground_car_template(const VehicleData& vehicle, const HandlingData& handling,
                             std::shared_ptr<const GameSounds> sounds) {
  // Made once per template and captured, so every car built from it shares one clip. The shared
  // pointer to the sounds is captured as well, which keeps them alive for the raw pointer passed
  // to combatant.
  AudioClipPtr hit = player_hit_clip();
  return {vehicle.name + "Car", [vehicle, handling, hit, sounds](GameObject& root) {
            combatant(root, vehicle, "Player", hit, sounds.get());
            if (sounds) engine(root, sounds->car);
            root.add_component<Rigidbody>().set_mass(1200.f);
            auto& car = root.add_component<CarController>();
            // The wheels stand on the ground and the buildings' roofs, never on a prop.
            car.ground_mask = LayerTable::bit(root.world().layers().layer("Default"));
            car.max_speed = vehicle.max_speed.value_or(car.max_speed);
            car.acceleration = vehicle.acceleration.value_or(car.acceleration);
            // Derived from the values just settled, so this must come after them: a top speed of
            // 40 gives 60 under boost, and an acceleration of 10 gives 16.
            car.boost_max_speed = car.max_speed * 1.5f;
            car.boost_acceleration = car.acceleration * 1.6f;
            set(car.coast_deceleration, handling.coast_deceleration);
            set(car.brake_deceleration, handling.brake_deceleration);
            set(car.steer_angle_low, handling.steer_angle_low);
            set(car.steer_angle_high, handling.steer_angle_high);
            root.add_component<CarInput>();
            // Uses the same box as the collider, so the two must change together. The flying form
            // has no such bumper.
            add_prop_bumper(root, kColliderSize, kColliderCentre);
            body_look(root, vehicle);
            wheels_look(root, false);
          }};
}

Template flying_car_template(const VehicleData& vehicle, const HandlingData& handling,
                             std::shared_ptr<const GameSounds> sounds) {
  AudioClipPtr hit = player_hit_clip();
  return {vehicle.name + "FlyingCar", [vehicle, handling, hit, sounds](GameObject& root) {
            combatant(root, vehicle, "FlyCar", hit, sounds.get());
            if (sounds) engine(root, sounds->flying_car);
            auto& body = root.add_component<Rigidbody>();
            body.set_mass(1000.f);
            // With gravity on, the body would be pulled down whenever the flight code did not
            // counter it.
            body.set_use_gravity(false);
            auto& flight = root.add_component<FlightSystem>();
            flight.Speed = vehicle.speed.value_or(flight.Speed);
            flight.SpeedMax = vehicle.speed_max.value_or(flight.SpeedMax);
            flight.SpeedYaw = vehicle.speed_yaw.value_or(flight.SpeedYaw);
            // Must follow the line that settles Speed; the car then starts at the vehicle's own
            // speed and not at the component's default.
            flight.MoveSpeed = flight.Speed;
            set(flight.YawDamping, handling.yaw_damping);
            set(flight.ClimbSpeed, handling.climb_speed);
            set(flight.ClimbAcceleration, handling.climb_acceleration);
            body_look(root, vehicle);
            wheels_look(root, true);
            wings_look(root, vehicle);
          }};
}

}  // namespace skycar::content
