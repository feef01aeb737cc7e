/*
 * Checks how JSON text is read into a plain struct whose members are listed in SKYCAR_JSON_RECORD.
 * parse_record() gives no record when the text as a whole cannot be used, but a single member that
 * is absent or of the wrong type just keeps its default. A second form of the call also passes
 * back the reason for a refusal.
 */
#include <gtest/gtest.h>

#include "platform/services/json_record.hpp"

namespace skycar {
namespace {

struct Sample {
  std::string BundleId;
  bool isStaticAdPeriorityMatters = false;
  // The defaults 7 and 1.5 are not zero, so a kept default can be told from a member that was
  // zeroed.
  int Count = 7;
  float Ratio = 1.5f;
  std::vector<std::string> Links;
};
// The spelling here is also the JSON key, so correcting a member's name would stop it from being
// filled.
SKYCAR_JSON_RECORD(Sample, BundleId, isStaticAdPeriorityMatters, Count, Ratio, Links)

TEST(JsonRecord, FillsMembersByNameAndIgnoresTheRest) {
  auto record = parse_record<Sample>(R"({"BundleId": "com.a", "isStaticAdPeriorityMatters": true,
      "Count": 3, "Ratio": 2, "Links": ["x", "y"], "Unknown": {"deep": [1]}})");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->BundleId, "com.a");
  EXPECT_TRUE(record->isStaticAdPeriorityMatters);
  EXPECT_EQ(record->Count, 3);
  EXPECT_FLOAT_EQ(record->Ratio, 2.0f);
  EXPECT_EQ(record->Links, (std::vector<std::string>{"x", "y"}));
}

TEST(JsonRecord, MissingOrWrongTypedMembersKeepTheirDefaults) {
  // Nothing is converted: 1 is not a flag, 3.5 is not cut to 3 and "2" is not read as a number.
  auto record = parse_record<Sample>(R"({"BundleId": 12, "isStaticAdPeriorityMatters": 1,
      "Count": 3.5, "Ratio": "2", "Links": [1, 2]})");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->BundleId, "");
  EXPECT_FALSE(record->isStaticAdPeriorityMatters);
  EXPECT_EQ(record->Count, 7);
  EXPECT_FLOAT_EQ(record->Ratio, 1.5f);
  EXPECT_TRUE(record->Links.empty());

  // 4294967296 is 2 to the 32nd, which cut to 32 bits would become 0; the default of 7 shows it
  // was refused instead.
  auto out_of_range = parse_record<Sample>(R"({"Count": 4294967296, "BundleId": null})");
  ASSERT_TRUE(out_of_range);
  EXPECT_EQ(out_of_range->Count, 7);
  EXPECT_EQ(parse_record<Sample>("{}")->Count, 7);
}

TEST(JsonRecord, TextThatIsNotAnObjectGivesNoRecord) {
  for (const char* text : {"", "[{\"Count\": 1}]", "\"text\"", "{\"Count\": 1", "null"}) {
    EXPECT_FALSE(parse_record<Sample>(text)) << text;
  }
  // Nesting past the limit and a number past a double are refused, saying why.
  const std::string deep =
      "{\"Count\": 1, \"x\":" + std::string(65, '[') + std::string(65, ']') + "}";
  // The outer object is a level too: 62 lists make 63 levels, within the limit of 64, while the 65
  // above make 66.
  const std::string shallow =
      "{\"Count\": 1, \"x\":" + std::string(62, '[') + std::string(62, ']') + "}";
  std::string problem;
  EXPECT_FALSE(parse_record<Sample>(deep, problem));
  EXPECT_NE(problem.find("nested deeper than 64"), std::string::npos) << problem;
  EXPECT_FALSE(parse_record<Sample>(R"({"Count": 1e400})", problem));
  EXPECT_NE(problem.find("1e400"), std::string::npos) << problem;
  EXPECT_EQ(parse_record<Sample>(shallow)->Count, 1);
}

}  // namespace
}  // namespace skycar
