/*
 * Turns plain records into the scrambled server document and back, driven by one table of field
 * names and kinds. Both directions reject unknown members first and then walk the table, which
 * catches missing fields and gives the output the table's order. Encoding also unscrambles each
 * text it made and demands the original back. The first bad record ends the whole conversion with
 * a RecordError, so a partial document is not returned.
 */
#include "ad_ids/ad_id_records.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "ads/ad_id_cipher.hpp"

namespace skycar::tools {
namespace {

using json = nlohmann::ordered_json;

// The kind picks both the check and the cipher: a Flag must be a JSON boolean when encoding, Text
// passes unchanged, and UnitId and AppId share one routine with different separators.
enum class Kind { Text, Flag, GameId, UnitId, AppId };

struct Field {
  const char* name;
  Kind kind;
};

// The record's fields in the order the game declares them.
constexpr std::array<Field, 12> kFields{{
    {"BundleId", Kind::Text},
    {"isStaticAdPeriorityMatters", Kind::Flag},
    {"StaticAdPeriority", Kind::Text},
    {"isBannerAdPeriorityMatters", Kind::Flag},
    {"BannerAdPeriority", Kind::Text},
    {"isRewardedAdPeriorityMatters", Kind::Flag},
    {"RewardedAdPeriority", Kind::Text},
    {"UnityAdIds", Kind::GameId},
    {"AdmobBannerAdIds", Kind::UnitId},
    {"AdmobInsterstitialAdIds", Kind::UnitId},
    {"AdmobRewardedAdIds", Kind::UnitId},
    {"AdmobAppId", Kind::AppId},
}};

// The index counts from 0, so the first record is reported as "record 0". An empty field name
// leaves the field out of the message.
[[noreturn]] void fail(std::size_t index, std::string_view field, const std::string& what) {
  std::string where = "record " + std::to_string(index);
  if (!field.empty()) where += ", field " + std::string(field);
  throw RecordError(where + ": " + what);
}

// Must stay paired with unscramble: a kind needs the same routine family and separator in both, or
// the round trip in encode_value fails.
std::string scramble(Kind kind, const std::string& plain) {
  switch (kind) {
    case Kind::GameId:
      return ads::scramble_game_id(plain);
    case Kind::UnitId:
      return ads::scramble_admob_id(plain, '/');
    case Kind::AppId:
      return ads::scramble_admob_id(plain, '~');
    default:
      return plain;
  }
}

// An empty result means the text does not decode; Text comes back as it is.
std::optional<std::string> unscramble(Kind kind, const std::string& scrambled) {
  switch (kind) {
    case Kind::GameId:
      return ads::unscramble_game_id(scrambled);
    case Kind::UnitId:
      return ads::unscramble_admob_id(scrambled, '/');
    case Kind::AppId:
      return ads::unscramble_admob_id(scrambled, '~');
    default:
      return scrambled;
  }
}

// Runs before the fields are looked up, so a misspelt "AdmobAppID" is reported under that name as
// unknown, not as a missing "AdmobAppId".
void check_members(const json& record, std::size_t index) {
  if (!record.is_object()) fail(index, {}, "not a JSON object");
  for (auto& [name, value] : record.items()) {
    bool known = false;
    for (const Field& f : kFields) known = known || name == f.name;
    if (!known) fail(index, name, "unknown field");
  }
}

json encode_value(const json& record, const Field& f, std::size_t index) {
  auto it = record.find(f.name);
  if (it == record.end()) fail(index, f.name, "missing");
  if (f.kind == Kind::Flag) {
    if (!it->is_boolean()) fail(index, f.name, "expected true or false");
    return *it;
  }
  if (!it->is_string()) fail(index, f.name, "expected a string");
  const std::string plain = it->get<std::string>();
  if (plain.find_first_of("{}") != std::string::npos) fail(index, f.name, "braces not allowed");
  std::string scrambled;
  // The cipher's own exception knows nothing of the record, so it is turned into a RecordError
  // that names the record and field.
  try {
    scrambled = scramble(f.kind, plain);
  } catch (const std::invalid_argument& e) {
    fail(index, f.name, e.what());
  }
  // An empty optional differs from any string, so this one test catches both an id that fails to
  // decode and one that decodes to something else.
  if (unscramble(f.kind, scrambled) != plain)
    fail(index, f.name, "'" + plain + "' would not decode to itself; write it plainly");
  return scrambled;
}

}  // namespace

json encode_ad_id_records(const json& plain) {
  if (!plain.is_array()) throw RecordError("expected a JSON array of records");
  json records = json::array();
  for (std::size_t i = 0; i < plain.size(); ++i) {
    check_members(plain[i], i);
    json out = json::object();
    for (const Field& f : kFields) out[f.name] = encode_value(plain[i], f, i);
    records.push_back(std::move(out));
  }
  // The inner braces hold a key and a value, which the JSON library reads as an object with one
  // member.
  return json{{kRecordsMember, std::move(records)}};
}

json decode_ad_id_records(const json& server) {
  // The order of the tests matters: the iterator is dereferenced only once the document is known
  // to be an object that has the member.
  auto it = server.is_object() ? server.find(kRecordsMember) : server.end();
  if (!server.is_object() || it == server.end() || !it->is_array())
    throw RecordError(std::string("expected an object with an array \"") + kRecordsMember + "\"");
  json plain = json::array();
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& record = (*it)[i];
    check_members(record, i);
    json out = json::object();
    for (const Field& f : kFields) {
      auto value = record.find(f.name);
      if (value == record.end()) fail(i, f.name, "missing");
      // Only strings go through unscramble; flags and values of other types are copied unchanged.
      if (f.kind == Kind::Flag || !value->is_string()) {
        out[f.name] = *value;
        continue;
      }
      auto decoded = unscramble(f.kind, value->get<std::string>());
      if (!decoded) fail(i, f.name, "does not decode");
      out[f.name] = *decoded;
    }
    plain.push_back(std::move(out));
  }
  return plain;
}

// The wrapper is written by hand because dump() either indents everything or nothing, while here
// each record takes one line. With two records the first ends in a comma and the second does not.
std::string server_text(const json& server) {
  std::string text = std::string("{\n  \"") + kRecordsMember + "\": [\n";
  const json& records = server.at(kRecordsMember);
  for (std::size_t i = 0; i < records.size(); ++i) {
    text += "    " + records[i].dump();
    text += i + 1 < records.size() ? ",\n" : "\n";
  }
  return text + "  ]\n}\n";
}

// Printed below the help of the encode command. Keep it in step with kFields and the checks in
// encode_value.
const char* const kEncodeHelp =
    R"(Input: a JSON array of ad-id records, one per app, with plain ids:
  [
    {
      "BundleId": "com.example.game",
      "isStaticAdPeriorityMatters": true,
      "StaticAdPeriority": "Unity",
      "isBannerAdPeriorityMatters": false,
      "BannerAdPeriority": "Admob",
      "isRewardedAdPeriorityMatters": true,
      "RewardedAdPeriority": "Unity",
      "UnityAdIds": "1234567",
      "AdmobBannerAdIds": "ca-app-pub-3940256099942544/6300978111",
      "AdmobInsterstitialAdIds": "ca-app-pub-3940256099942544/1033173712",
      "AdmobRewardedAdIds": "ca-app-pub-3940256099942544/5224354917",
      "AdmobAppId": "ca-app-pub-3940256099942544~3347511713"
    }
  ]
Every field is required. The three is...Matters fields are true or false; the priorities are
"Unity" (the video ad network first) or any other text (AdMob first). UnityAdIds is the video
ad network's game id (2 characters or more); the AdMob ids are "ca-app-pub-", a number, '/'
(unit ids) or '~' (the app id) and a number. No text may hold '{' or '}'.
Output: {"AdIds": [...]} with the same records and every id scrambled, ready to serve.)";

}  // namespace skycar::tools
