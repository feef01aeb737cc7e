#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skycar::ui {

// The characters the UI's font holds: Basic Latin and Latin-1 (umlauts, ß, accents).
inline constexpr char32_t kFirstDrawnCharacter = 0x20;
inline constexpr char32_t kLastDrawnCharacter = 0xFF;

// One language's texts: the text as authored (what labels, data and scripts hold) to the text
// drawn. An entry whose authored text holds "{}" is a pattern for texts composed in code
// ("Coins : {}"): each "{}" stands for a non-empty piece, drawn translated where the catalogue
// has that piece ("ON") and as it is otherwise (a number, a key name). Placeholders of other
// forms ("{key}") are plain text here, so a caller may translate first and fill them in after.
class TextCatalogue {
 public:
  static constexpr std::string_view kPlaceholder = "{}";

  void add(std::string authored, std::string shown);
  // The drawn text, or nothing when neither an entry nor a pattern covers `authored`.
  std::optional<std::string> find(std::string_view authored) const;
  bool covers(std::string_view authored) const { return find(authored).has_value(); }
  std::size_t size() const { return exact_.size() + patterns_.size(); }

 private:
  struct Pattern {
    std::vector<std::string> fixed;  // the parts between placeholders, one more than them
    std::string shown;
    std::size_t fixed_length = 0;
  };
  std::optional<std::vector<std::string_view>> match(const Pattern& p, std::string_view text) const;
  std::string fill(const Pattern& p, const std::vector<std::string_view>& pieces) const;

  std::map<std::string, std::string, std::less<>> exact_;
  std::vector<Pattern> patterns_;  // the most specific (longest fixed text) first
};

}  // namespace skycar::ui
