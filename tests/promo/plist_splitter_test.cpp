/*
 * Checks how a downloaded property list becomes stored links, in two layers. The splitter cases
 * hand text straight to split_plist and compare the resulting map, or the lack of one. The GetLink
 * cases serve a list from the in-memory client, load a scene with one GetLink and step the world
 * before reading the store. The answer, the network state and any earlier entry must be in place
 * before the scene is loaded.
 */
#include "promo/plist_splitter.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "promo/get_link.hpp"
#include "support/world_fixture.hpp"

namespace skycar {
namespace {

using Entries = std::map<std::string, std::string>;

// Wrats the entries in a complete list header and footer. The body supplies its own line breaks,
// so a case decides whether its last value shares a line with the closing dict tag.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n" +
         body + "</dict>\n</plist>\n";
}

struct SplitCase {
  const char* name;
  std::string text;
  // No value means the list was rejected, while an empty map means it was accepted without
  // entries.
  std::optional<Entries> expected;
};

class PlistSplitter : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PlistSplitter, ReadsTheList) {
  EXPECT_EQ(promo::split_plist(GetParam().text), GetParam().expected);
}

// Values pair with keys by position. Two keys with one string and a true element fail because that
// element supplies no value, while one key with two strings keeps the first. Outer white space
// goes but inner breaks and indentation stay, so "  a b  " becomes "a b". The last value ends at
// its first closing tag, so "x</y>" gives "x"; an empty last value counts as none, which leaves
// key A unpaired. Text without keys is an empty list, not a failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlistSplitter,
    ::testing::Values(
        SplitCase{"string_and_integer",
                  plist("\t<key>Game1Url</key>\n\t<string>market://details?id=a</string>\n"
                        "\t<key>Game2Url</key>\n\t<integer>42</integer>\n"),
                  Entries{{"Game1Url", "market://details?id=a"}, {"Game2Url", "42"}}},
        SplitCase{"value_over_lines_keeps_inner_breaks",
                  plist("<key>Game1Url</key>\n<string>\n  first line\n  second line \n</string>\n"
                        "<key>Game2Url</key><string>b</string>\n"),
                  Entries{{"Game1Url", "first line\n  second line"}, {"Game2Url", "b"}}},
        SplitCase{"inner_spaces_kept", plist("<key> Game1Url </key><string>  a b  </string>\n"),
                  Entries{{"Game1Url", "a b"}}},
        SplitCase{"last_value_cut_at_first_closing_tag",
                  "<dict><key>A</key><string>x</y></string></dict>", Entries{{"A", "x"}}},
        SplitCase{"last_value_that_starts_with_a_closing_tag_adds_none",
                  "<dict><key>A</key><string></string></dict>", std::nullopt},
        SplitCase{"more_values_than_keys_drops_the_extra",
                  "<dict><key>A</key><string>1</string><string>2</string>\n</dict>",
                  Entries{{"A", "1"}}},
        SplitCase{"repeated_key_fails",
                  plist("<key>A</key><string>1</string><key>A</key><string>2</string>\n"),
                  std::nullopt},
        SplitCase{"fewer_values_than_keys_fails",
                  plist("<key>A</key><string>1</string><key>B</key><true/>\n"), std::nullopt},
        SplitCase{"no_keys_is_an_empty_list", plist(""), Entries{}},
        SplitCase{"not_a_plist_at_all", "plain text", Entries{}}),
    [](const auto& info) { return std::string(info.param.name); });

// What GetLink keeps of a downloaded list: the 13 keys in their order, up to the first one
// missing; nothing at all from a damaged list or a failed download.
struct StoreCase {
  const char* name;
  int status;
  std::string body;
  // The whole expected content under the known keys, including an earlier entry that was left
  // untouched.
  Entries stored;
};

class GetLinkStore : public ::testing::TestWithParam<StoreCase>, public testing::WorldFixture {};

constexpr const char* kListUrl = "https://files.test/promo/game-links.plist";

TEST_P(GetLinkStore, KeepsTheEntries) {
  // This entry tells the outcomes apart: a good list overwrites it, and a rejected list or failed
  // download must leave it in place.
  store.set_string("Game1Url", "from an earlier run");
  http.serve(kListUrl, GetParam().status, GetParam().body);
  // The address is set while the scene is being built, before the steps in which the download
  // takes place.
  scene("Links", [](World& w) {
    w.create_object("GetLink").add_component<GetLink>().mainServerUrl = kListUrl;
  });
  ASSERT_TRUE(load("Links"));
  step(3);
  Entries stored;
  for (std::string_view key : GetLink::kStoredKeys) {
    // Absent keys are left out of the map, so a key stored with an empty value would still show up
    // as a difference.
    if (store.has_key(key)) stored[std::string(key)] = store.get_string(key, "");
  }
  EXPECT_EQ(stored, GetParam().stored);
}

// The expected store when a run writes nothing.
Entries earlier() {
  return {{"Game1Url", "from an earlier run"}};
}

// Storing stops at the first gap: without Game3Url the first two entries are kept, and Game4Url is
// not stored although the list has it. A repeated key or a key without a value rejects the list
// before anything is written, so even a valid Game1Url is not stored. The 404 case has a
// well-formed body, which shows that the status decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetLinkStore,
    ::testing::Values(StoreCase{"only_two_keys",
                                200,
                                plist("<key>Game1Url</key><string>g1</string>\n"
                                      "<key>Game2Url</key><integer>7</integer>\n"),
                                {{"Game1Url", "g1"}, {"Game2Url", "7"}}},
                      StoreCase{"a_missing_key_stores_those_before_it",
                                200,
                                plist("<key>Game1Url</key><string>g1</string>\n"
                                      "<key>Game2Url</key><string>g2</string>\n"
                                      "<key>Game4Url</key><string>g4</string>\n"
                                      "<key>Other</key><string>o</string>\n"),
                                {{"Game1Url", "g1"}, {"Game2Url", "g2"}}},
                      StoreCase{"a_repeated_key_stores_nothing", 200,
                                plist("<key>Game1Url</key><string>a</string>"
                                      "<key>Game1Url</key><string>b</string>\n"),
                                earlier()},
                      StoreCase{"fewer_values_stores_nothing", 200,
                                plist("<key>Game1Url</key><string>a</string><key>Game2Url</key>\n"),
                                earlier()},
                      StoreCase{"a_failed_download_stores_nothing", 404,
                                plist("<key>Game1Url</key><string>a</string>\n"), earlier()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetLinkAll, StoresEveryKeyOfAFullList) {
  testing::WorldFixture f;
  std::string body;
  // The list is built from kStoredKeys itself, so it stays complete when keys are added. Each
  // value contains its key, so a value stored under the wrong key is noticed.
  for (std::string_view key : GetLink::kStoredKeys)
    body += "<key>" + std::string(key) + "</key><string>v-" + std::string(key) + "</string>\n";
  f.http.serve(kListUrl, 200, plist(body));
  f.scene("Links", [](World& w) {
    w.create_object("GetLink").add_component<GetLink>().mainServerUrl = kListUrl;
  });
  ASSERT_TRUE(f.load("Links"));
  f.step(3);
  for (std::string_view key : GetLink::kStoredKeys)
    EXPECT_EQ(f.store.get_string(key, ""), "v-" + std::string(key));
}

TEST(GetLinkOffline, AsksForNothing) {
  testing::WorldFixture f;
  // The network goes down before the scene loads, so GetLink has no online moment in which to send
  // a request.
  f.network.set_online(false);
  f.scene("Links", [](World& w) {
    w.create_object("GetLink").add_component<GetLink>().mainServerUrl = kListUrl;
  });
  ASSERT_TRUE(f.load("Links"));
  f.step(3);
  // The empty request list shows that no download was even attempted, which an unchanged store
  // alone would not prove.
  EXPECT_TRUE(f.http.requested().empty());
  EXPECT_FALSE(f.store.has_key("Game1Url"));
}

}  // namespace
}  // namespace skycar
