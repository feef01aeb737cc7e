#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/menu_data.hpp"
#include "content/ui_builder.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {
class MainMenuScript;
}

namespace skycar::content {

class Assets;

// What the builders of the main menu scene share while it is put together.
struct MainMenuBuild {
  World& world;
  UiBuilder ui;
  GameObject& canvas;
  const MenuData& numbers;         // menu.json
  const nlohmann::json& vehicles;  // the list of vehicles.json
  int level_count;
  MainMenuScript& script;
  AudioClipPtr click;
  GameObject* showcase = nullptr;  // where the selection models stand
};

inline constexpr ui::Color kMenuGold{1.f, 0.8f, 0.16f, 1.f};
inline constexpr ui::Color kMenuGreen{0.15f, 0.68f, 0.3f, 1.f};
inline constexpr ui::Color kMenuGrey{0.3f, 0.33f, 0.4f, 1.f};
inline constexpr ui::Color kMenuSoftText{0.82f, 0.86f, 0.93f, 1.f};
inline constexpr ui::Color kMenuCard{0.07f, 0.11f, 0.2f, 0.92f};
inline constexpr ui::Color kMenuBackdrop{0.f, 0.f, 0.f, 0.62f};
inline constexpr ui::Color kMenuBar{0.03f, 0.05f, 0.1f, 0.7f};

// A box measured from a corner or edge of its parent: x and y inwards from the anchored edges
// (a centred box is offset from the middle), so it keeps its corner on any window shape.
enum class MenuAnchor {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};
ui::UiRect menu_rect(MenuAnchor anchor, float x, float y, float w, float h);

// A button calling `operation` (with `arg`) on the first live `class_name`.
ui::Button& menu_button(MainMenuBuild& b, GameObject& parent, std::string name, ui::UiRect rect,
                        std::string label, const char* class_name, std::string operation,
                        ui::Color color = kButtonColor, Value arg = {});
// A small box with the coin mark and a balance label named `label_name`.
ui::Text& coin_box(MainMenuBuild& b, GameObject& parent, std::string box_name,
                   std::string label_name, ui::UiRect rect);
// A modal dialog over a dimmed screen, hidden at start; returns the dialog's card.
GameObject& dialog(MainMenuBuild& b, std::string name, const std::string& title,
                   const std::string& message, GameObject*& panel);
// A short message strip, hidden at start.
GameObject& toast(MainMenuBuild& b, GameObject& parent, std::string name, const std::string& text,
                  float y_from_bottom = 120.f);

// The 3D side: surroundings template, sky with clouds, camera, light, showcase vehicles.
Template menu_environment(const nlohmann::json& vehicles);
void build_menu_sky(World& world);
void build_menu_camera(World& world);
// The showcase vehicle with its wing animation, on its stage.
GameObject& build_showcase_vehicle(World& world, const nlohmann::json& vehicle);
// The selection stage with one hidden model per vehicle; returns the models.
std::vector<Ref<GameObject>> build_selection_models(World& world, GameObject& stage,
                                                    const nlohmann::json& vehicles);

// The panels, each wired to its component.
void build_main_panel(MainMenuBuild& b);
void build_help_screen(MainMenuBuild& b);
void build_prompts(MainMenuBuild& b);
void build_coin_store(MainMenuBuild& b);
void build_vehicle_selection(MainMenuBuild& b);
void build_game_type(MainMenuBuild& b);
void build_level_selection(MainMenuBuild& b);

}  // namespace skycar::content
