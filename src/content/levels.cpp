/*
 * Turns a level's JSON into a template that builds the level under a root object. level_template
 * checks the data, resolves the parking landmark to a spot in its own copy, and returns a callable
 * over that copy. When the callable runs, build_level places the start marker, enemies, parking
 * zone and car-change pads, then adds the LevelController with its targets. The checks throw
 * AssetError before anything is built, and the builders rely on them when they read required keys
 * without testing for them.
 */
#include "content/levels.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "content/assets.hpp"
#include "content/city.hpp"
#include "content/enemies.hpp"
#include "content/looks.hpp"
#include "content/ui_builder.hpp"
#include "gameplay/game_win_conditions.hpp"
#include "gameplay/level_controller.hpp"
#include "gameplay/trigger_to_change_car.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"

namespace skycar::content {

namespace {

using nlohmann::json;

// Ground and volume share one colour and differ in the fourth component: 0.7 for the mark on the
// ground, 0.12 for the faint column above it.
const Vec4 kParkingGround{0.15f, 0.85f, 0.3f, 0.7f};
const Vec4 kParkingVolume{0.15f, 0.85f, 0.3f, 0.12f};
const Vec4 kPadGround{0.2f, 0.55f, 1.f, 0.75f};
const Vec4 kPadVolume{0.2f, 0.55f, 1.f, 0.16f};
constexpr ui::Color kParkingFill{0.2f, 0.9f, 0.35f, 1.f};

// The position is the middle of the box, not its foot, so a volume of height 6 reaches 3 below and
// 3 above it.
GameObject& trigger_volume(GameObject& parent, const char* name, Vec3 centre, Vec3 size) {
  GameObject& o = parent.world().create_object(name, &parent);
  o.transform().set_position(centre);
  auto& box = o.add_component<BoxCollider>();
  box.set_size(size);
  box.set_is_trigger(true);
  return o;
}

// A see-through column over a solid mark on the ground, so the volume shows from afar.
void volume_look(GameObject& o, Vec3 size, Vec4 ground, Vec4 volume) {
  // The mark lies 0.03 above the box's bottom face, so the two surfaces do not coincide. For a
  // height of 6 the offset is 0.03 - 3 = -2.97.
  add_shape(o, Primitive::Plane, {size.x, 1.f, size.z}, ground, {0.f, 0.03f - size.y * 0.5f, 0.f});
  add_shape(o, Primitive::Box, size, volume);
}

// The on-screen indicator of a parking zone: a progress bar that fills while the player stays.
void parking_indicator(GameObject& zone, GameWinConditions& conditions) {
  // The canvas starts switched off and the bar empty. The win conditions get references to both,
  // so the indicator has to be built after that component is added to the zone.
  World& w = zone.world();
  GameObject& canvas = w.create_object("parkingImageCanvas", &zone);
  canvas.set_layer("UI");
  conditions.parkingImageCanvas = canvas.add_component<ui::Canvas>();
  canvas.get_component<ui::Canvas>()->sort_order = 3;
  canvas.set_active(false);
  UiBuilder ui(w);
  GameObject& box =
      ui.panel(canvas, "parkingIndicator", ui::UiRect::centered(0.5f, 0.3f, 360, 92), kPanelColor);
  ui.label(box, "parkingLabel", ui::UiRect::pixels(0, 6, 360, 36), "PARKING...", 26.f,
           kAccentColor);
  ui.image(box, "parkingBar", ui::UiRect::pixels(20, 50, 320, 24), {0.1f, 0.1f, 0.1f, 0.9f});
  ui::Image& fill =
      ui.image(box, "parkingImage", ui::UiRect::pixels(20, 50, 320, 24), kParkingFill);
  // The fill has the same rectangle as the dark parkingBar, so the part not yet filled shows the
  // bar. It grows horizontally from an amount of 0.
  fill.type = ui::ImageType::Filled;
  fill.fill_method = ui::FillMethod::Horizontal;
  fill.set_fill_amount(0.f);
  conditions.parkingImage = fill;
}

// A "parking" entry that is null or anything else but an object counts as no parking. check_shape
// applies the same test, so such a value raises no error.
bool has_parking(const json& level) {
  return level.contains("parking") && level["parking"].is_object();
}

// Reads "spot", which level_template adds to its copy of the data, and not the landmark name in
// "place". Without a "time" the player has to stay 2 seconds.
void parking_zone(GameObject& root, const json& parking) {
  Vec3 size = vec3_of(parking["size"], Vec3(10.f, 6.f, 10.f));
  Vec3 spot = vec3_of(parking["spot"]);
  GameObject& zone = trigger_volume(root, "ParkingZone", spot, size);
  volume_look(zone, size, kParkingGround, kParkingVolume);
  auto& conditions = zone.add_component<GameWinConditions>();
  conditions.maxTimeToStayInPosition = parking.value("time", 2.f);
  parking_indicator(zone, conditions);
}

// The position is required by check_shape and becomes the middle of the volume. Pads share one
// object name, so a lookup by name cannot tell several apart.
void change_car_trigger(GameObject& root, const json& trigger) {
  Vec3 size = vec3_of(trigger["size"], Vec3(12.f, 10.f, 12.f));
  GameObject& pad = trigger_volume(root, "TriggerToChangeCar", vec3_of(trigger["position"]), size);
  volume_look(pad, size, kPadGround, kPadVolume);
  pad.add_component<TriggerToChangeCar>();
}

// Enemies face the player's start, so the first view of them is head on.
Quat facing(Vec3 from, Vec3 to) {
  // Yaw is measured from +z towards +x: a target 10 along x gives atan2(10, 0), which is 90
  // degrees. The height difference is left out so that enemies stay upright, and equal positions
  // give 0.
  Vec3 d = to - from;
  float yaw = std::atan2(d.x, d.z) * 57.29578f;
  return quat_from_euler({0.f, yaw, 0.f});
}

// Expects data that passed check_level_data and had its landmark resolved. The controller is added
// last, when the start marker and the enemies already exist.
void build_level(GameObject& root, const json& level) {
  World& w = root.world();
  GameObject& start = w.create_object("playerPosition", &root);
  Vec3 start_at = vec3_of(level["player_position"]);
  start.transform().set_position_and_rotation(start_at,
                                              quat_from_euler(vec3_of(level["player_rotation"])));

  // Made once and passed to the template of every enemy in the level.
  const EnemySounds sounds = EnemySounds::make();
  // value() returns a copy, or an empty list when the key is missing, and the range-for keeps that
  // copy alive for the whole loop.
  for (const json& enemy : level.value("enemies", json::array())) {
    Vec3 at = vec3_of(enemy["position"]);
    w.instantiate(enemy_template(enemy, sounds), at, facing(at, start_at), &root);
  }
  if (has_parking(level)) parking_zone(root, level["parking"]);
  for (const json& trigger : level.value("change_car_triggers", json::array()))
    change_car_trigger(root, trigger);

  auto& controller = root.add_component<LevelController>();
  controller.playerPosition = start;
  // A missing target counts as 0. check_shape has limited both numbers to the range of int, so the
  // conversion cannot overflow.
  controller.enemiesToKill = level.value("enemies_to_kill", 0);
  controller.pointsToReach = level.value("points_to_reach", 0);
}

// Far beyond any city, well inside what floats and the navigation grid hold.
constexpr float kWorldLimit = 10000.f;  // metres from the centre, on each axis

// A null position passes, because whether one is required is check_shape's concern. The limit
// itself is allowed: 10000 passes and 10001 throws, on any axis.
void check_position(const std::string& level, const json& position, const std::string& what) {
  if (position.is_null()) return;
  const Vec3 p = vec3_of(position);
  for (float c : {p.x, p.y, p.z}) {
    if (std::isfinite(c) && std::abs(c) <= kWorldLimit) continue;
    throw AssetError(level + ": " + what + " at " + position.dump() +
                     " lies outside the world (at most " +
                     std::to_string(static_cast<int>(kWorldLimit)) + " m from its centre)");
  }
}

// Accepts exactly three numbers, whole or fractional; [1, 2] and [1, 2, "3"] both fail.
bool is_vec3(const json& j) {
  return j.is_array() && j.size() == 3 &&
         std::all_of(j.begin(), j.end(), [](const json& v) { return v.is_number(); });
}

// A whole number from `least` to the largest int.
bool fits_int(const json& j, int least) {
  // The JSON parser stores non-negative whole numbers as unsigned. The upper bound is tested
  // before the cast to signed, since 18446744073709551615 would otherwise turn into -1.
  if (j.is_number_unsigned()) {
    const std::uint64_t v = j.get<std::uint64_t>();
    return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) &&
           static_cast<std::int64_t>(v) >= least;
  }
  // Handles values stored as signed, such as negative ones. A number written as 2.0 is a float and
  // is refused.
  return j.is_number_integer() && j.get<std::int64_t>() >= least &&
         j.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// The shape the level's builder relies on, checked before anything is built: what it reads
// without a default must be there and of its type, so no data file can crash a level later.
void check_shape(const std::string& name, const json& level) {
  // Throws, so the code after a failed check does not run and later checks can rely on earlier
  // ones.
  auto fail = [&](const std::string& what) { throw AssetError(name + ": " + what); };
  if (!level.is_object()) fail("expected an object");
  for (const char* key : {"player_position", "player_rotation"})
    if (!level.contains(key) || !is_vec3(level[key]))
      fail(std::string(key) + ": expected [x, y, z]");
  for (const char* key : {"enemies", "change_car_triggers"})
    if (level.contains(key) && !level[key].is_array()) fail(std::string(key) + ": expected a list");
  for (const char* key : {"enemies_to_kill", "points_to_reach"})
    if (level.contains(key) && !fits_int(level[key], 0))
      fail(std::string(key) + ": expected a whole number from 0 to 2147483647");
  for (const json& enemy : level.value("enemies", json::array())) {
    // The order matters: contains() comes before each [] because reading a missing key of a const
    // object is undefined in this JSON library.
    if (!enemy.is_object() || !enemy.contains("type") || !enemy["type"].is_string() ||
        !enemy.contains("hp") || !enemy["hp"].is_number_integer() || !enemy.contains("position") ||
        !is_vec3(enemy["position"]))
      fail("enemies: expected {\"type\": text, \"hp\": whole number, \"position\": [x, y, z]}");
    // Runs before the level is built, so enemy_template is only handed types that is_enemy_type
    // knows.
    if (!is_enemy_type(enemy["type"].get<std::string>()))
      fail("enemies: unknown enemy type " + enemy["type"].dump());
    if (!fits_int(enemy["hp"], 1)) fail("enemies: hp " + enemy["hp"].dump() + " is not 1 or more");
  }
  for (const json& trigger : level.value("change_car_triggers", json::array()))
    if (!trigger.is_object() || !trigger.contains("position") || !is_vec3(trigger["position"]))
      fail("change_car_triggers: expected {\"position\": [x, y, z]}");
  if (level.contains("parking") && level["parking"].is_object()) {
    const json& parking = level["parking"];
    if (!parking.contains("place") || !parking["place"].is_string())
      fail("parking.place: expected the name of a landmark");
    if (parking.contains("time") && !parking["time"].is_number())
      fail("parking.time: expected seconds");
  }
}

// Positions out of range are data errors here, before anything is placed at them.
void check_positions(const std::string& name, const json& level) {
  // Enemies and triggers are numbered from 1 in the messages: the counter is raised before use, so
  // the first enemy in the list is "enemy 1".
  check_position(name, level.value("player_position", json()), "the player's start");
  int n = 0;
  for (const json& enemy : level.value("enemies", json::array()))
    check_position(name, enemy.value("position", json()), "enemy " + std::to_string(++n));
  n = 0;
  for (const json& trigger : level.value("change_car_triggers", json::array()))
    check_position(name, trigger.value("position", json()), "trigger " + std::to_string(++n));
}

}  // namespace

// The shape goes first, because the position check reads lists and vectors as if they were well
// formed. Landmark names are not looked up here; that needs the city data and happens in
// level_template.
void check_level_data(const std::string& name, const json& level) {
  check_shape(name, level);
  check_positions(name, level);
}

Template level_template(std::string name, const json& level, const CityData& city) {
  check_level_data(name, level);
  // The landmark is looked up now, so a level naming an unknown one fails at scene set-up.
  json resolved = level;
  if (has_parking(level)) {
    Vec3 spot = landmark_parking(city, level["parking"].at("place").get<std::string>());
    // Written to the copy, so the caller's data stays unchanged; a "spot" already in the data is
    // replaced.
    resolved["parking"]["spot"] = {spot.x, spot.y, spot.z};
  }
  // The callable owns its copy of the data, so neither the level nor the city has to outlive this
  // call.
  return {std::move(name), [resolved](GameObject& root) { build_level(root, resolved); }};
}

}  // namespace skycar::content
