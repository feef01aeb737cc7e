/*
 * Tests the conversion of plain ad id records to the form a server hands out, and back. Encoding
 * takes an array of records, scrambles the id fields, copies the others and puts the result under
 * kRecordsMember. Decoding must return exactly the input. Records that break a rule raise
 * RecordError, whose message names the field at fault.
 */
#include "ad_ids/ad_id_records.hpp"

#include <gtest/gtest.h>

#include <string>

namespace skycar::tools {
namespace {

using json = nlohmann::ordered_json;

// A complete, valid record. The field names are part of the format, odd spellings included:
// encoding refuses both a missing and an unknown field.
json plain_record(std::string bundle) {
  return json{{"BundleId", bundle},
              {"isStaticAdPeriorityMatters", true},
              {"StaticAdPeriority", "Unity"},
              {"isBannerAdPeriorityMatters", false},
              {"BannerAdPeriority", "Admob"},
              {"isRewardedAdPeriorityMatters", true},
              {"RewardedAdPeriority", "unity"},
              {"UnityAdIds", "3456789"},
              {"AdmobBannerAdIds", "ca-app-pub-3940256099942544/6300978111"},
              {"AdmobInsterstitialAdIds", "ca-app-pub-3940256099942544/1033173712"},
              {"AdmobRewardedAdIds", "ca-app-pub--17/5224354917"},
              {"AdmobAppId", "ca-app-pub-3940256099942544~3347511713"}};
}

TEST(AdIdRecords, EncodeScramblesIdsAndDecodeRestoresThem) {
  json plain = json::array({plain_record("com.skycar.flyingcar"), plain_record("com.other.app")});
  json server = encode_ad_id_records(plain);
  const json& records = server.at(kRecordsMember);
  // Stops the test here on a wrong count, since the lines below index both records.
  ASSERT_EQ(records.size(), 2u);
  for (const char* id : {"UnityAdIds", "AdmobBannerAdIds", "AdmobRewardedAdIds", "AdmobAppId"})
    EXPECT_NE(records[0][id], plain[0][id]) << id;
  for (const char* kept : {"BundleId", "isStaticAdPeriorityMatters", "RewardedAdPeriority"})
    EXPECT_EQ(records[1][kept], plain[1][kept]) << kept;
  // Ordered JSON objects compare in sequence, so this also checks that the fields keep their
  // order.
  EXPECT_EQ(decode_ad_id_records(server), plain);
  EXPECT_EQ(json::parse(server_text(server)), server);
}

TEST(AdIdRecords, BadRecordsAreRefusedNamingTheField) {
  struct Case {
    const char* field;
    json value;  // null: the field is left out
    const char* message;
  };
  // The number in 007 reads as 7 and would come back as ca-app-pub-7, so it is refused. A game id
  // of one character is too short to scramble.
  for (const Case& c : {
           Case{"UnityAdIds", nullptr, "record 0, field UnityAdIds: missing"},
           Case{"isBannerAdPeriorityMatters", "yes", "field isBannerAdPeriorityMatters: expected"},
           Case{"BundleId", 5, "field BundleId: expected a string"},
           Case{"StaticAdPeriority", "Un{ty", "field StaticAdPeriority: braces"},
           Case{"AdmobBannerAdIds", "ca-app-pub-3940256099942544~1", "field AdmobBannerAdIds"},
           Case{"AdmobAppId", "ca-app-pub-39x~1", "field AdmobAppId"},
           Case{"AdmobInsterstitialAdIds", "ca-app-pub-007/1", "would not decode to itself"},
           Case{"UnityAdIds", "7", "field UnityAdIds"},
           Case{"Extra", 1, "field Extra: unknown field"},
       }) {
    SCOPED_TRACE(c.field);
    // Only one field differs from a valid record, so the error must come from that field.
    json record = plain_record("com.skycar.flyingcar");
    if (c.value.is_null())
      record.erase(c.field);
    else
      record[c.field] = c.value;
    try {
      encode_ad_id_records(json::array({record}));
      // Without this, a bad record that raised nothing would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const RecordError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(encode_ad_id_records(plain_record("x")), RecordError);  // not an array
}

}  // namespace
}  // namespace skycar::tools
