#include "platform/render/screenshot.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <filesystem>

#include "pixels.hpp"
#include "render_fixture.hpp"

namespace skycar::render {
namespace {

// Only the top-left quadrant is painted red, which pins down both the viewport's top-left
// origin and the vertical flip of the read-back.
TEST_F(RenderTest, BackBufferReadsTopRowFirstAndSavesAsPng) {
  View corner = main_view();
  corner.viewport = {0, 0, kTestSize.x / 2, kTestSize.y / 2};
  corner.clear_colour = glm::vec4(1, 0, 0, 1);
  Image image = frame([&] { renderer_->draw(DrawList{}, corner); });

  ASSERT_EQ(image.width, kTestSize.x);
  ASSERT_EQ(image.height, kTestSize.y);
  EXPECT_TRUE(is_red(image.at(5, 5)));
  EXPECT_TRUE(near_colour(image.at(5, kTestSize.y - 5), kSky));
  EXPECT_TRUE(near_colour(image.at(kTestSize.x - 5, 5), kSky));

  auto path = std::filesystem::temp_directory_path() /
              ("render_test_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(save_png(image, path));
  int w = 0, h = 0, channels = 0;
  unsigned char* loaded = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  std::filesystem::remove(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(w, kTestSize.x);
  EXPECT_EQ(h, kTestSize.y);
  EXPECT_EQ(loaded[0], 255);  // top-left pixel is red in the file too
  EXPECT_EQ(loaded[1], 0);
  stbi_image_free(loaded);
}

TEST(ScreenshotTest, SaveRefusesAnEmptyImageOrAnUnwritablePath) {
  EXPECT_FALSE(save_png(Image{}, "never_written.png"));
  Image one{1, 1, {1, 2, 3, 255}};
  EXPECT_FALSE(
      save_png(one, std::filesystem::temp_directory_path() / "no-such-folder" / "shot.png"));
}

}  // namespace
}  // namespace skycar::render
