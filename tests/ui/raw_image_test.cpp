/*
 * Checks that a RawImage accepts good image bytes and leaves its texture alone when it refuses bad
 * ones. The helpers build a small RGBA pattern and encode it in memory with stb, so no image files
 * are needed. The fixture attaches a capturing log sink to a world and adds one RawImage, which
 * the tests feed and then inspect through texture().
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/ui/raw_image.hpp"

namespace skycar::ui {
namespace {

// stb may hand over an encoded image in several pieces, so each call adds to the string passed as
// context instead of replacing it.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

// Colours alternate by running index, not by row and column: a 3x2 image gives red, blue, red and
// then blue, red, blue, while an even width gives vertical stripes. Red against blue makes swapped
// channels show up.
std::vector<std::uint8_t> checker(int w, int h) {
  std::vector<std::uint8_t> px;
  for (int i = 0; i < w * h; ++i) {
    bool on = i % 2 == 0;
    px.insert(px.end(), {std::uint8_t(on ? 255 : 0), 0, std::uint8_t(on ? 0 : 255), 255});
  }
  return px;
}

std::string png(int w, int h) {
  std::string out;
  auto px = checker(w, h);
  stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

std::string jpeg(int w, int h) {
  std::string out;
  auto px = checker(w, h);
  // JPEG is lossy, so the test that uses this compares dimensions and buffer size, not pixels.
  stbi_write_jpg_to_func(append, &out, w, h, 4, px.data(), 95);
  return out;
}

struct RawImageTest : ::testing::Test {
  World w;
  std::shared_ptr<CapturingSink> log = std::make_shared<CapturingSink>();
  RawImage* icon = nullptr;

  RawImageTest() {
    w.log().add_sink(log);
    icon = &w.create_object("ChartboostImage").add_component<RawImage>();
  }
};

TEST_F(RawImageTest, DecodesPngAndJpegToRgba) {
  ASSERT_TRUE(icon->set_texture_from_bytes(png(3, 2)));
  EXPECT_EQ(icon->texture().width, 3);
  EXPECT_EQ(icon->texture().height, 2);
  EXPECT_EQ(icon->texture().rgba, checker(3, 2));
  EXPECT_EQ(icon->texture().version, 1u);

  ASSERT_TRUE(icon->set_texture_from_bytes(jpeg(16, 8)));
  EXPECT_EQ(icon->texture().width, 16);
  EXPECT_EQ(icon->texture().rgba.size(), 16u * 8u * 4u);
  EXPECT_EQ(icon->texture().version, 2u);
}

TEST_F(RawImageTest, RefusedDownloadsKeepThePreviousTexture) {
  ASSERT_TRUE(icon->set_texture_from_bytes(png(2, 2)));
  // A copy, not a reference, so the checks below compare with the state before the refused calls.
  const Texture before = icon->texture();
  std::string truncated = png(64, 64);
  // The first half keeps the PNG signature, so these bytes still begin like a PNG.
  truncated.resize(truncated.size() / 2);
  std::string not_an_image = "<html>404 Not Found</html>";
  std::string bmp = "BM" + std::string(60, '\0');

  struct Case {
    const char* what;
    std::string bytes;
    std::size_t max_bytes;
    int max_dimension;
  };
  const Case cases[] = {
      {"empty body", "", RawImage::kDefaultMaxBytes, 4096},
      {"error page", not_an_image, RawImage::kDefaultMaxBytes, 4096},
      {"other format", bmp, RawImage::kDefaultMaxBytes, 4096},
      {"truncated png", truncated, RawImage::kDefaultMaxBytes, 4096},
      {"over the byte limit", png(8, 8), 16, 4096},
      {"wider than allowed", png(9, 2), RawImage::kDefaultMaxBytes, 8},
      {"taller than allowed", png(2, 9), RawImage::kDefaultMaxBytes, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the count below covers the one refusal just made.
    log->clear();
    EXPECT_FALSE(icon->set_texture_from_bytes(c.bytes, c.max_bytes, c.max_dimension));
    EXPECT_EQ(icon->texture().version, before.version);
    EXPECT_EQ(icon->texture().rgba, before.rgba);
    ASSERT_EQ(log->lines().size(), 1u);
    EXPECT_EQ(log->lines()[0].level, LogLevel::Error);
  }
}

TEST_F(RawImageTest, ReadyPixelsMustMatchTheirSize) {
  // A 2x2 RGBA texture needs 2 * 2 * 4 = 16 bytes; 12 would be three per pixel.
  EXPECT_FALSE(icon->set_texture(2, 2, std::vector<std::uint8_t>(12)));
  EXPECT_FALSE(icon->has_texture());
  EXPECT_TRUE(icon->set_texture(1, 1, {1, 2, 3, 4}));
  EXPECT_TRUE(icon->has_texture());
}

}  // namespace
}  // namespace skycar::ui
