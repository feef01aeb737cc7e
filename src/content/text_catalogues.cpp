/*
 * Loads translated texts from JSON assets and keeps them as a service of the world. The language
 * list drives the loading: each entry gives a code, and the code gives the name of the catalogue
 * file to read.
 */
#include "content/text_catalogues.hpp"

#include <string>

#include "content/asset_reader.hpp"
#include "content/assets.hpp"
#include "platform/core/world.hpp"

namespace skycar::content {

namespace {

std::string catalogue_file(std::string_view code) {
  return "texts/" + std::string(code) + ".json";
}

}  // namespace

ui::TextCatalogue read_text_catalogue(const Assets& assets, std::string_view code) {
  ui::TextCatalogue catalogue;
  for (const auto& [authored, shown] : read_asset(assets, catalogue_file(code))["texts"].entries())
    catalogue.add(authored, shown.text());
  return catalogue;
}

std::shared_ptr<ui::Translations> read_translations(const Assets& assets, Log& log) {
  auto translations = std::make_shared<ui::Translations>();
  try {
    for (const AssetReader& language :
         read_asset(assets, "texts/languages.json")["languages"].items()) {
      // Read outside the inner try: an AssetError here ends the whole loop, though languages
      // already added stay. An error in the name or the catalogue skips just that language.
      std::string code = language["code"].text();
      try {
        translations->add_language(code, language["name"].text(),
                                   read_text_catalogue(assets, code));
      } catch (const AssetError& e) {
        log.error(std::string("Texts left untranslated: ") + e.what());
      }
    }
  } catch (const AssetError& e) {
    log.error(std::string("Texts left untranslated: ") + e.what());
  }
  return translations;
}

ui::Translations& ensure_translations(World& world) {
  if (auto* t = world.find_service<ui::Translations>()) return *t;
  // Without assets an empty set is registered all the same, and later calls return that one.
  auto* assets = world.find_service<Assets>();
  return world.own(assets ? read_translations(*assets, world.log())
                          : std::make_shared<ui::Translations>());
}

}  // namespace skycar::content
