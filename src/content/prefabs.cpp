/*
 * Turns the JSON data files into one container of templates and sound clips, and keeps that
 * container as a service of the world. The first request builds and stores it; later requests on
 * the same world get the same shared container. The city is read once and handed to every level
 * template, and one set of game sounds is shared by all the vehicle templates.
 */
#include "content/prefabs.hpp"

#include <string>

#include "content/asset_reader.hpp"
#include "content/city.hpp"
#include "content/game_sounds.hpp"
#include "content/levels.hpp"
#include "content/vehicles.hpp"
#include "platform/core/world.hpp"

namespace skycar::content {

namespace {

using nlohmann::json;

// Kept by the world, so the asset outlives the scenes that use it.
struct PrefabsAsset {
  std::shared_ptr<PrefabsContainer> prefabs;
};

std::vector<AudioClipPtr> click_clips() {
  return {AudioClip::tone("click", 1200.f, 0.05f, 0.3f),
          AudioClip::tone("soft click", 800.f, 0.05f, 0.25f)};
}

std::vector<AudioClipPtr> win_clips() {
  return {AudioClip::sequence(
      "level won",
      {AudioClip::tone("c", 523.25f, 0.14f), AudioClip::tone("e", 659.25f, 0.14f),
       AudioClip::tone("g", 783.99f, 0.14f), AudioClip::tone("high c", 1046.5f, 0.45f)})};
}

std::vector<AudioClipPtr> fail_clips() {
  return {AudioClip::sweep("level lost", 440.f, 110.f, 1.2f)};
}

std::string level_name(int number) {
  return "Level" + std::to_string(number);
}

}  // namespace

std::shared_ptr<PrefabsContainer> make_prefabs(const Assets& assets) {
  auto p = std::make_shared<PrefabsContainer>();
  p->prefabName = "GameplayPrefabs";
  CityData city = read_city(read_asset(assets, "city.json"));
  p->Environment = city_template(city);
  auto sounds =
      std::make_shared<const GameSounds>(GameSounds::read(read_asset(assets, "audio.json")));
  HandlingData handling = read_handling(assets);
  // Both lists grow in the same pass, so one index picks the ground and the flying form of the
  // same vehicle.
  for (const VehicleData& vehicle : read_vehicles(assets)) {
    p->GroundCars.push_back(ground_car_template(vehicle, handling, sounds));
    p->FlyingCars.push_back(flying_car_template(vehicle, handling, sounds));
  }
  const json& index = assets.json("levels/index.json");
  // Raised before each name is made, so the first listed file becomes "Level1" and sits at index 0
  // of Levels.
  int number = 0;
  for (const json& file : index.at("levels"))
    p->Levels.push_back(
        level_template(level_name(++number), assets.json(file.get<std::string>()), city));
  p->FreeModeLevel =
      level_template("FreeModeLevel", assets.json(index.at("free_mode").get<std::string>()), city);
  p->BtnClickClips = click_clips();
  p->levelWinClips = win_clips();
  p->levelFailClips = fail_clips();
  return p;
}

std::shared_ptr<PrefabsContainer> gameplay_prefabs(World& world) {
  if (auto* asset = world.find_service<PrefabsAsset>()) return asset->prefabs;
  auto asset = std::make_shared<PrefabsAsset>();
  // Built before it is registered: if make_prefabs throws, the world keeps nothing and the next
  // call tries again.
  asset->prefabs = make_prefabs(world.service<Assets>());
  world.own<PrefabsAsset>(asset);
  return asset->prefabs;
}

}  // namespace skycar::content
