#include "platform/ui/translations.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace skycar::ui {
namespace {

TextCatalogue german() {
  TextCatalogue c;
  c.add("Refill you tank!", "Tanke voll!");
  c.add("ON", "AN");
  c.add("INVERT CLIMB: {}", "STEIGEN UMKEHREN: {}");
  c.add("Coins : {}", "Münzen: {}");
  c.add("{} is already used for {}", "{} ist schon für {} vergeben");
  c.add("Press {key} to fly", "Drück {key} zum Fliegen");
  c.add("{} COINS", "{} MÜNZEN");
  c.add("+{} COINS", "+{} GRATIS-MÜNZEN");  // more specific: wins over "{} COINS"
  return c;
}

TEST(TextCatalogue, EntriesPatternsAndWhatTheyDoNotCover) {
  struct Case {
    const char* authored;
    const char* shown;  // null: not covered
  };
  const Case cases[] = {
      {"Refill you tank!", "Tanke voll!"},
      {"Refill you tank", nullptr},  // entries match whole texts only
      {"refill you tank!", nullptr},
      {"Coins : 50", "Münzen: 50"},
      {"Coins : ", nullptr},  // a placeholder stands for at least one character
      {"INVERT CLIMB: ON", "STEIGEN UMKEHREN: AN"},        // a piece with an entry translates
      {"INVERT CLIMB: MAYBE", "STEIGEN UMKEHREN: MAYBE"},  // others are kept
      {"W is already used for brake", "W ist schon für brake vergeben"},
      {"W is already used for ", nullptr},
      {"+50 COINS", "+50 GRATIS-MÜNZEN"},
      {"50 COINS", "50 MÜNZEN"},
      {"Press {key} to fly", "Drück {key} zum Fliegen"},  // named placeholders are plain text
      {"", nullptr},
  };
  TextCatalogue c = german();
  for (const Case& k : cases) {
    auto shown = c.find(k.authored);
    if (k.shown) {
      EXPECT_EQ(shown.value_or("<none>"), k.shown) << k.authored;
    } else {
      EXPECT_FALSE(shown.has_value()) << k.authored << " -> " << shown.value_or("");
    }
  }
}

TEST(Translations, DrawTheCurrentLanguageAndFallBackToTheAuthoredText) {
  Translations t;
  EXPECT_EQ(t.translate("Refill you tank!"), "Refill you tank!");  // no languages at all
  TextCatalogue english;
  english.add("Refill you tank!", "Refill your tank!");
  t.add_language("en", "English", english);
  t.add_language("de", "Deutsch", german());
  EXPECT_EQ(t.language(), "en");  // the first one added
  EXPECT_EQ(t.translate("Refill you tank!"), "Refill your tank!");
  EXPECT_EQ(t.translate("ON"), "ON");  // missing from English: as authored

  EXPECT_TRUE(t.set_language("de"));
  EXPECT_EQ(t.translate("Refill you tank!"), "Tanke voll!");
  EXPECT_EQ(t.translate("SPEED 40 km/h"), "SPEED 40 km/h");

  EXPECT_FALSE(t.set_language("fr"));
  EXPECT_EQ(t.language(), "de");     // unchanged
  EXPECT_FALSE(t.set_language(""));  // no system language known yet
  t.set_system_language("en");
  EXPECT_TRUE(t.set_language(""));
  EXPECT_EQ(t.language(), "en");

  // A catalogue added again replaces the old one, and the choice stays.
  TextCatalogue fixed;
  fixed.add("Refill you tank!", "Fill up!");
  t.add_language("en", "English", fixed);
  EXPECT_EQ(t.codes(), (std::vector<std::string>{"en", "de"}));
  EXPECT_EQ(t.translate("Refill you tank!"), "Fill up!");
}

TEST(LanguageFromEnvironment, FollowsTheLocaleVariablesInOrder) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    const char* language;
  };
  const Case cases[] = {
      {{}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "de_AT"}}, "de"},
      {{{"LANG", "DE_de@euro"}}, "de"},
      {{{"LANG", "fr_FR.UTF-8"}}, "en"},  // not a language of the game
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en"},
      {{{"LC_MESSAGES", "en_GB"}, {"LC_ALL", "de_CH.UTF-8"}}, "de"},
      {{{"LC_ALL", ""}, {"LANG", "de_DE"}}, "de"},  // an empty one counts as unset
      {{{"LANGUAGE", "fr:de:en"}, {"LANG", "en_US.UTF-8"}}, "de"},
      {{{"LANGUAGE", "fr"}, {"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANGUAGE", "de"}}, "de"},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, "en"},  // a C locale ignores LANGUAGE, as gettext
      {{{"LANGUAGE", "::de_DE:"}, {"LANG", "POSIX"}}, "en"},
      {{{"LANGUAGE", "::de_DE:"}, {"LANG", "en_US"}}, "de"},
  };
  const std::vector<std::string> available{"en", "de"};
  for (const Case& c : cases) {
    auto lookup = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string described;
    for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
    EXPECT_EQ(language_from_environment(lookup, available, "en"), c.language) << described;
  }
}

}  // namespace
}  // namespace skycar::ui
