// The ad-id server's response as the ad manager cuts it: any text yields at most the capped
// number of records, each a span from a '{' to a later '}', in order, and each record text
// either reads as a record or is refused; nothing grows with the square of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/ad_id_record_splitter.hpp"
#include "ads/ad_ids_from_server.hpp"
#include "platform/services/json_record.hpp"

namespace {

// A small cap as well as the real one, so the fuzzer reaches the refusal quickly.
constexpr std::size_t kSmallCap = 8;

void check(std::string_view text, std::size_t cap) {
  using skycar::AdIdRecordSplit;
  AdIdRecordSplit split = skycar::split_ad_id_records(text, cap);
  if (split.outcome != AdIdRecordSplit::Outcome::Cut) {
    if (!split.records.empty()) std::abort();
    return;
  }
  if (split.records.empty() || split.records.size() > cap) std::abort();
  std::size_t last_start = 0, last_end = 0;
  for (std::size_t k = 0; k < split.records.size(); ++k) {
    const auto& r = split.records[k];
    if (r.start > r.end || r.end >= text.size()) std::abort();
    if (text[r.start] != '{' || text[r.end] != '}') std::abort();
    if (k > 0 && (r.start <= last_start || r.end <= last_end)) std::abort();
    last_start = r.start;
    last_end = r.end;
    (void)skycar::parse_record<skycar::AdIdsFromServer>(text.substr(r.start, r.end - r.start + 1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text, kSmallCap);
  check(text, skycar::kMaxAdIdRecords);
  return 0;
}
