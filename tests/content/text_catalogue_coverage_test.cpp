// Every text a player can see has an entry (or a pattern) in every language's catalogue, and
// every catalogue draws with the font's characters. A failure lists what is missing as lines
// ready to paste into the catalogue.

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <fstream>

#include "content/gameplay_scene_fixture.hpp"
#include "content/text_catalogues.hpp"
#include "platform/input/hold_button.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "support/scratch_dir.hpp"

namespace skycar::testing {
namespace {

// Texts composed in code, or built only when something happens (an ad, a failed save); a new
// one goes here with an example of its numbers or names filled in.
const char* const kComposedTexts[] = {
    "Coins : 50",
    "INVERT CLIMB: ON",
    "INVERT CLIMB: OFF",
    "DIM CONTROLS: ON",
    "DIM CONTROLS: OFF",
    "FRAME RATE: ON",
    "FRAME RATE: OFF",
    "FULL SCREEN: ON",
    "FULL SCREEN: OFF",
    "WINDOW: 1280x720",
    "VSYNC: ON",
    "GRAPHICS: LOW",
    "GRAPHICS: MEDIUM",
    "GRAPHICS: HIGH",
    "ON-SCREEN CONTROLS: ALWAYS",
    "ON-SCREEN CONTROLS: ON CLICK",
    "LANGUAGE: AUTO (English)",
    "LANGUAGE: Deutsch",
    ":FPS = 60",
    "\u2191 98 m",
    "Controls reset",
    "Nothing changed",
    "Press a key for gas (Escape cancels)",
    "Press a gamepad button for gas (Escape cancels)",
    "There is no action gas",
    "Nothing to bind",
    "W is already used for brake",
    "Progress cannot be saved: disk full",
    "Screenshot saved to skycar-1.png",
    "Could not save the screenshot in shots",
    "Could not open the store page",
    "Could not open the games page",
    "No video available right now",
    "Loading ad...",
    "Loading...",
    "Advertisement",
    "X",
    "The game's data is broken",
};

bool has_letter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

// Key and button names are drawn as the keyboard and pad label them.
bool names_controls(const GameObject& o) {
  return o.name().starts_with("bindKeys_") || o.name().starts_with("bindPad_");
}

class TextCoverageTest : public GameplaySceneTest {
 protected:
  void collect_scene() {
    for (const auto& o : world().objects()) {
      if (names_controls(*o)) continue;
      for (auto* t : o->get_components<ui::Text>()) {
        add(t->text());
        if (t->compose) collect_composed(*t);
      }
      for (auto* b : o->get_components<ui::Button>()) add(b->label);
      for (auto* b : o->get_components<input::HoldButton>()) add(b->label);
      for (auto* p : o->get_components<ui::Panel>()) add(p->title);
    }
  }
  void add(const std::string& text) {
    if (has_letter(text)) shown.insert(text);
  }
  // A text made as it is drawn (a tip naming keys) asks for every piece it translates; the
  // pieces differ with the device in use.
  void collect_composed(const ui::Text& t) {
    auto* bindings = world().find_service<input::KeyBindings>();
    for (auto device : {input::KeyBindings::Device::Keys, input::KeyBindings::Device::Pad}) {
      if (bindings) bindings->set_in_use(device);
      t.drawn_text([this](std::string_view piece) {
        add(std::string(piece));
        return std::string(piece);
      });
    }
    if (bindings) bindings->set_in_use(input::KeyBindings::Device::Keys);
  }

  std::set<std::string> shown;
};

// Decodes UTF-8; a malformed sequence reads as a character no font has.
std::vector<char32_t> characters(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + std::size_t(extra) >= text.size()) return {0xFFFFFFFF};
    char32_t cp = extra ? c & (0x3F >> extra) : c;
    while (extra-- > 0) cp = cp << 6 | (static_cast<unsigned char>(text[++i]) & 0x3F);
    out.push_back(cp);
  }
  return out;
}

std::size_t placeholders(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = text.find("{}"); at != text.npos; at = text.find("{}", at + 2)) ++n;
  return n;
}

TEST_F(TextCoverageTest, EveryShownTextHasAnEntryInEveryCatalogue) {
  collect_scene();  // the splash screen
  ASSERT_TRUE(load("MainMenu"));
  collect_scene();
  for (int level = 1; level <= 16; ++level) {
    state().set_LevelUnlock(level);
    state().set_Level(level);
    ASSERT_TRUE(load("GamePlay"));
    collect_scene();
    add(state().get_ObjectText());
  }
  ASSERT_TRUE(load("FreeMode"));
  collect_scene();
  for (const char* text : kComposedTexts) add(text);

  auto translations = content::read_translations(assets, world().log());
  ASSERT_GE(translations->languages().size(), 2u);
  for (const auto& language : translations->languages()) {
    std::string missing;
    for (const std::string& text : shown)
      if (!language.texts.covers(text)) missing += "    \"" + text + "\": \"\",\n";
    EXPECT_TRUE(missing.empty()) << "texts/" << language.code << ".json lacks:\n" << missing;
  }
}

TEST(TextCatalogueData, EntriesDrawWithTheFontAndKeepTheirPlaceholders) {
  content::Assets assets(SKYCAR_DEFAULT_ASSETS_DIR);
  for (const auto& item : assets.json("texts/languages.json").at("languages")) {
    std::string code = item.at("code").get<std::string>();
    for (const auto& [authored, shown] :
         assets.json("texts/" + code + ".json").at("texts").items()) {
      std::string text = shown.get<std::string>();
      EXPECT_FALSE(text.empty()) << code << ": " << authored;
      EXPECT_EQ(placeholders(text), placeholders(authored)) << code << ": " << authored;
      for (char32_t c : characters(text))
        EXPECT_TRUE(c >= ui::kFirstDrawnCharacter && c <= ui::kLastDrawnCharacter)
            << code << ": \"" << text << "\" holds a character the font lacks";
    }
  }
}

// A catalogue of the wrong shape costs its language only: the game still starts, says which
// file is wrong, and draws those texts as authored.
TEST(TextCatalogueData, ABrokenCatalogueLeavesItsLanguageOut) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "texts");
  auto write = [&](const char* file, const char* text) {
    std::ofstream(dir.path() / "texts" / file) << text;
  };
  write("languages.json",
        R"({"languages": [{"code": "en", "name": "English"}, {"code": "de", "name": "Deutsch"},
                          {"code": "fr", "name": "Francais"}]})");
  write("en.json", R"({"texts": {"Refill you tank!": "Refill your tank!"}})");
  write("de.json", R"({"texts": ["Tanke voll!"]})");
  content::Assets assets(dir.path());
  Log log;
  auto sink = std::make_shared<CapturingSink>();
  log.add_sink(sink);

  auto translations = content::read_translations(assets, log);
  EXPECT_EQ(translations->codes(), std::vector<std::string>{"en"});
  EXPECT_FALSE(translations->set_language("de"));
  EXPECT_EQ(translations->translate("Refill you tank!"), "Refill your tank!");
  EXPECT_TRUE(sink->contains("texts/de.json: texts: expected an object"));
  EXPECT_TRUE(sink->contains("texts/fr.json"));
}

}  // namespace
}  // namespace skycar::testing
