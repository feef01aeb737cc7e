#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/translations.hpp"

namespace skycar {
class Log;
class World;
}  // namespace skycar

namespace skycar::content {

class Assets;

// One language's catalogue, texts/<code>.json: {"texts": {authored: shown}}.
// Throws AssetError naming the file and key when it is missing or of the wrong shape.
ui::TextCatalogue read_text_catalogue(const Assets& assets, std::string_view code);

// The languages texts/languages.json lists, in its order, the first one current. A catalogue
// that cannot be read is logged and left out: its texts are drawn as authored.
std::shared_ptr<ui::Translations> read_translations(const Assets& assets, Log& log);

// The world's translations, read from its assets on first use (none without assets).
ui::Translations& ensure_translations(World& world);

}  // namespace skycar::content
