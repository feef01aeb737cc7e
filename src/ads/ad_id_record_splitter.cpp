/*
 * Collects opening braces in one pass and closing braces in a second, then keeps the pairs only if
 * each record is closed at or after its start.
 */
#include "ads/ad_id_record_splitter.hpp"

namespace skycar {

AdIdRecordSplit split_ad_id_records(std::string_view text, std::size_t max_records) {
  using Outcome = AdIdRecordSplit::Outcome;
  AdIdRecordSplit split;
  const std::size_t first_close = text.find('}');
  if (first_close == std::string_view::npos) return split;
  const std::size_t first_open = text.find('{');
  const std::size_t from = first_open == std::string_view::npos ? 0 : first_open + 1;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (split.records.size() == max_records) {
      split.records.clear();
      split.outcome = Outcome::TooMany;
      return split;
    }
    split.records.push_back({i, 0});
  }
  // In "{[{a},{b}]}" the starts are 2 and 6 and the closing braces 4, 8 and 10; the records become
  // 2-4 and 6-8, and the wrapper's 10 stays unused.
  std::size_t k = 0;
  for (std::size_t j = first_close; j < text.size() && k < split.records.size(); ++j)
    if (text[j] == '}') split.records[k++].end = j;
  // Nothing cut, a record left open, or one that ends before it starts: not a list of records.
  bool cut = !split.records.empty() && k == split.records.size();
  for (const auto& record : split.records) cut = cut && record.end >= record.start;
  if (!cut) {
    split.records.clear();
    return split;
  }
  split.outcome = Outcome::Cut;
  return split;
}

}  // namespace skycar
