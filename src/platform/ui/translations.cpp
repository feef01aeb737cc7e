/*
 * Holds the languages as a list with an index to the current one, and swaps authored texts for
 * that language's entries when asked. A miss, whether no language, no entry or no service in the
 * world, gives the authored text back. Choosing a language from the environment is a separate
 * function that touches no Translations object; its result is a code that can be stored as the
 * system language.
 */
#include "platform/ui/translations.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/world.hpp"

namespace skycar::ui {

void Translations::add_language(std::string code, std::string name, TextCatalogue texts) {
  // Overwriting in place keeps the language's index, so the current language stays current when
  // its texts are replaced.
  if (Language* same = const_cast<Language*>(find(code))) {
    *same = {std::move(code), std::move(name), std::move(texts)};
    return;
  }
  languages_.push_back({std::move(code), std::move(name), std::move(texts)});
}

bool Translations::set_language(std::string_view code) {
  const Language* l = find(code.empty() ? std::string_view(system_) : code);
  if (!l) return false;
  // An index survives the list growing, where a pointer could dangle.
  current_ = static_cast<std::size_t>(l - languages_.data());
  return true;
}

std::string Translations::language() const {
  return current_ < languages_.size() ? languages_[current_].code : std::string{};
}

const Translations::Language* Translations::find(std::string_view code) const {
  auto it = std::find_if(languages_.begin(), languages_.end(),
                         [&](const Language& l) { return l.code == code; });
  return it == languages_.end() ? nullptr : &*it;
}

std::vector<std::string> Translations::codes() const {
  std::vector<std::string> out;
  for (const Language& l : languages_) out.push_back(l.code);
  return out;
}

std::string Translations::translate(std::string_view authored) const {
  if (current_ < languages_.size())
    if (auto shown = languages_[current_].texts.find(authored)) return *shown;
  return std::string(authored);
}

std::string shown_text(const World& world, std::string_view authored) {
  const Translations* t = world.find_service<Translations>();
  return t ? t->translate(authored) : std::string(authored);
}

namespace {

// "de_DE.UTF-8@euro" -> "de"; "C" and "POSIX" ask for no language.
std::string language_of(std::string_view locale) {
  std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
  if (code == "C" || code == "POSIX") return {};
  std::string out(code);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool has(const std::vector<std::string>& available, const std::string& code) {
  return !code.empty() && std::find(available.begin(), available.end(), code) != available.end();
}

}  // namespace

std::string language_from_environment(const EnvironmentLookup& getenv,
                                      const std::vector<std::string>& available,
                                      std::string_view fallback) {
  std::string locale;
  // The first non-empty variable decides even if the game lacks its language: without LANGUAGE,
  // LC_ALL=fr and LANG=de with only "de" available give the fallback.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  const char* list = getenv("LANGUAGE");
  bool plain_c = locale.empty() || language_of(locale).empty();
  // The list counts when no locale is set at all or when the locale names a language; with LANG=C
  // alone, LANGUAGE=de is ignored.
  if (list && *list && !(plain_c && !locale.empty())) {
    std::string_view rest = list;
    while (!rest.empty()) {
      std::string_view item = rest.substr(0, rest.find(':'));
      if (std::string code = language_of(item); has(available, code)) return code;
      // The last item has no colon after it, so the step is capped: "fr:de" drops 3 characters,
      // then 2.
      rest.remove_prefix(std::min(rest.size(), item.size() + 1));
    }
  }
  if (std::string code = language_of(locale); has(available, code)) return code;
  return std::string(fallback);
}

}  // namespace skycar::ui
