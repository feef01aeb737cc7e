// The sample content folder must stay readable by the game: a broken file there would make
// the first run show no carousel or promotion.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/ui/image_decoder.hpp"
#include "platform/ui/raw_image.hpp"
#include "promo/chart_boost_credentials.hpp"
#include "promo/credentials.hpp"
#include "promo/get_link.hpp"
#include "promo/plist_splitter.hpp"

namespace skycar {
namespace {

std::string read(const std::string& name) {
  // The path is relative, so the tests depend on the working directory. Binary mode keeps picture
  // bytes unchanged, and a file that cannot be opened gives an empty string.
  std::ifstream in("content/promo/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(SampleContent, TheGameLinkListHoldsEveryStoredKey) {
  auto entries = promo::split_plist(read("game-links.plist"));
  ASSERT_TRUE(entries);
  for (std::string_view key : GetLink::kStoredKeys) {
    auto entry = entries->find(std::string(key));
    // A missing file gets past the check above, because text without keys splits into an empty
    // map; it fails here on the first key. Stopping also keeps the end iterator from being
    // dereferenced.
    ASSERT_NE(entry, entries->end()) << key;
    EXPECT_FALSE(entry->second.empty()) << key;
  }
}

TEST(SampleContent, TheLinkRecordAndDescriptorAreComplete) {
  auto links = parse_record<Credentials>(read("game-links.json"));
  // The fields are read through the optional below, so a record that does not parse must end the
  // test here.
  ASSERT_TRUE(links);
  for (const std::string* link :
       {&links->Gameurl1, &links->Gameurl2, &links->Gameurl3, &links->Gameurl4})
    EXPECT_TRUE(link->starts_with("market://details?id=")) << *link;
  auto promotion = parse_record<ChartBoostCredentials>(read("promotion.json"));
  ASSERT_TRUE(promotion);
  EXPECT_FALSE(promotion->FirstGameBundleID.empty());
  EXPECT_TRUE(promotion->Gameurl1.starts_with("market://details?id="));
  EXPECT_TRUE(promotion->Gameurl2.starts_with("market://details?id="));
}

TEST(SampleContent, ThePicturesDecode) {
  for (const char* name :
       {"icon1.png", "icon2.png", "icon3.png", "promotion1.png", "promotion2.png"}) {
    // The limits are the defaults of RawImage, so a picture too large for them fails here too.
    // Each name is tried even after a failure.
    ui::DecodedImage image = ui::decode_image(read(name), ui::RawImage::kDefaultMaxBytes,
                                              ui::RawImage::kDefaultMaxDimension);
    EXPECT_TRUE(image.ok) << name << ": " << image.error;
  }
}

}  // namespace
}  // namespace skycar
