#include "ads/ad_id_record_splitter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace skycar::testing {
namespace {

using Outcome = AdIdRecordSplit::Outcome;
using Spans = std::vector<std::pair<std::size_t, std::size_t>>;

Spans spans_of(const AdIdRecordSplit& split) {
  Spans spans;
  for (const auto& r : split.records) spans.emplace_back(r.start, r.end);
  return spans;
}

TEST(AdIdRecordSplitter, PairsTheKthOpeningAfterTheWrappersWithTheKthClosing) {
  struct Case {
    std::string text;
    Outcome outcome;
    Spans spans;
  };
  const Case kCases[] = {
      {R"({"a":[{"x":1},{"y":2}]})", Outcome::Cut, {{6, 12}, {14, 20}}},
      {"{{}}", Outcome::Cut, {{1, 2}}},
      // No wrapper: counting starts at the text's start, and the record closes before the
      // next one opens (the wrapper's own '}' is paired too).
      {"x}{", Outcome::NotCut, {}},
      {"", Outcome::NotCut, {}},
      {"{}", Outcome::NotCut, {}},         // a wrapper holding no record
      {"{\"a\":[{", Outcome::NotCut, {}},  // no '}'
      {"{{{}", Outcome::NotCut, {}},       // more opened than closed
      {"{}{}{}", Outcome::NotCut, {}},     // the first '}' comes before the 2nd '{'
      {"{{}{}}", Outcome::Cut, {{1, 2}, {3, 4}}},
      // Nested: paired by count, not by structure (flat records only).
      {"{{{}}}", Outcome::Cut, {{1, 3}, {2, 4}}},
  };
  for (const Case& c : kCases) {
    AdIdRecordSplit split = split_ad_id_records(c.text, kMaxAdIdRecords);
    EXPECT_EQ(split.outcome, c.outcome) << c.text;
    EXPECT_EQ(spans_of(split), c.spans) << c.text;
  }
}

TEST(AdIdRecordSplitter, AListLongerThanTheCapIsRefusedWithoutCutting) {
  std::string list = "{";
  for (int k = 0; k < 4; ++k) list += "{}";
  list += "}";
  EXPECT_EQ(split_ad_id_records(list, 4).outcome, Outcome::Cut);
  EXPECT_EQ(split_ad_id_records(list, 4).records.size(), 4u);
  AdIdRecordSplit over = split_ad_id_records(list, 3);
  EXPECT_EQ(over.outcome, Outcome::TooMany);
  EXPECT_TRUE(over.records.empty());

  // 60,000 '{' then 60,000 '}': every record would span the whole middle of the text.
  const std::string bomb = std::string(60000, '{') + std::string(60000, '}');
  EXPECT_EQ(split_ad_id_records(bomb, kMaxAdIdRecords).outcome, Outcome::TooMany);
  AdIdRecordSplit uncapped = split_ad_id_records(bomb, bomb.size());
  ASSERT_EQ(uncapped.outcome, Outcome::Cut);
  EXPECT_EQ(uncapped.records.size(), 59999u);
  EXPECT_EQ(uncapped.records.back().start, 59999u);
  EXPECT_EQ(uncapped.records.back().end, 60000u + 59998u);
}

}  // namespace
}  // namespace skycar::testing
