#include "platform/render/ui_overlay.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "pixels.hpp"
#include "render_fixture.hpp"

namespace skycar::render {
namespace {

TEST_F(RenderTest, ImGuiWindowWithButtonAndImageDrawsOverTheScene) {
  UiOverlay overlay(*window_);
  std::vector<std::uint8_t> green(16 * 16 * 4);
  for (std::size_t i = 0; i < green.size(); i += 4) {
    green[i + 1] = 255;
    green[i + 3] = 255;
  }
  UiTexture texture = overlay.upload_rgba(16, 16, green);
  ASSERT_FALSE(texture.empty());

  Image image = frame([&] {
    overlay.begin_frame();
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::SetNextWindowSize(ImVec2(200, 120));
    ImGui::Begin("Menu");
    ImGui::Button("Play");
    ImGui::Image(texture.imgui_id(), ImVec2(32, 32));
    ImGui::End();
    overlay.end_frame();
  });

  EXPECT_GT(count_pixels(image, [](auto p) { return !near_colour(p, kSky); }).count, 1000);
  EXPECT_GT(distinct_colours(image), 4u);
  PixelCount picture = count_pixels(image, is_green);
  EXPECT_GE(picture.count, 32 * 32);
  EXPECT_TRUE(near_colour(image.at(300, 170), kSky));  // outside the window
}

TEST_F(RenderTest, OnlyOneOverlayAtATime) {
  UiOverlay first(*window_);
  EXPECT_THROW(UiOverlay second(*window_), std::logic_error);
}

TEST_F(RenderTest, TextureRejectsPixelsShorterThanItsSize) {
  std::vector<std::uint8_t> few(10);
  EXPECT_THROW(UiTexture(4, 4, few), std::invalid_argument);
}

}  // namespace
}  // namespace skycar::render
