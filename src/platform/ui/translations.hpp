#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text_catalogue.hpp"

namespace skycar {
class World;
}

namespace skycar::ui {

// The game's languages and the one texts are drawn in. Labels keep their authored text; the
// painter asks here for what to draw just before it measures and draws it. A text the current
// language lacks is drawn as authored.
class Translations {
 public:
  struct Language {
    std::string code;  // "en", "de"
    std::string name;  // as its speakers write it: "English", "Deutsch"
    TextCatalogue texts;
  };

  // The first language added is current until another is chosen.
  void add_language(std::string code, std::string name, TextCatalogue texts);
  // False, and nothing changes, for a language the game does not have. An empty code asks
  // for the system's language.
  bool set_language(std::string_view code);
  // The language the user's locale asks for (see language_from_environment).
  void set_system_language(std::string code) { system_ = std::move(code); }
  const std::string& system_language() const { return system_; }
  std::string language() const;  // empty before any language is added
  const std::vector<Language>& languages() const { return languages_; }
  const Language* find(std::string_view code) const;
  std::vector<std::string> codes() const;

  std::string translate(std::string_view authored) const;

 private:
  std::vector<Language> languages_;
  std::size_t current_ = 0;
  std::string system_;
};

// What to draw for an authored text: the world's translation of it, or the text itself where
// the world has no translations. A caller composing a text translates the authored form first
// and fills in its own pieces (a key name) after.
std::string shown_text(const World& world, std::string_view authored);

// Reads one environment variable; null when unset.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The language the user's locale asks for, among `available` (codes like "de"), as gettext
// chooses: LANGUAGE (a colon list, first one available) unless the locale is "C", then LC_ALL,
// LC_MESSAGES, LANG ("de_AT.UTF-8" asks for "de"). `fallback` when none is available.
std::string language_from_environment(const EnvironmentLookup& getenv,
                                      const std::vector<std::string>& available,
                                      std::string_view fallback);

}  // namespace skycar::ui
