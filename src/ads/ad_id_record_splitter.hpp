#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace skycar {

// Where one record starts and ends in the ad-id server's response.
struct JsonStringInitialAndFinalIndex {
  std::size_t start = 0;
  std::size_t end = 0;
};

// More records than any ad-id list holds; a longer list is refused before anything is cut.
inline constexpr std::size_t kMaxAdIdRecords = 1024;
// Room for that many records of a kilobyte each; the records are read on the main thread, so
// a larger download would hold up the frame.
inline constexpr std::size_t kMaxAdIdListBytes = 1u << 20;

struct AdIdRecordSplit {
  enum class Outcome { Cut, NotCut, TooMany };
  Outcome outcome = Outcome::NotCut;
  std::vector<JsonStringInitialAndFinalIndex> records;  // offsets into the text, ends inclusive
};

// Cuts the ad-id server's response into flat records by brace positions, without parsing:
// the k-th '{' after the wrapper's is paired with the k-th '}' of the whole text. Only offsets
// are kept, so a hostile text costs memory in proportion to its length, never its square.
AdIdRecordSplit split_ad_id_records(std::string_view text, std::size_t max_records);

}  // namespace skycar
