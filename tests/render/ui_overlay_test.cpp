/*
 * Draws Dear ImGui content over a cleared frame and checks the pixels that come back. The
 * overlay's begin_frame and end_frame run inside the fixture's frame() callback, after the clear
 * and before the read-back, so the interface is part of the captured image. Two further tests
 * check that misuse throws.
 */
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
  // The vector starts zeroed, so setting bytes 1 and 3 of each four-byte pixel gives opaque green.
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
  // The 16 by 16 texture is shown at 32 by 32, so at least 1024 pixels must be green.
  EXPECT_GE(picture.count, 32 * 32);
  EXPECT_TRUE(near_colour(image.at(300, 170), kSky));  // outside the window
}

TEST_F(RenderTest, TextAndFilledShapesKeepTheirColours) {
  UiOverlay overlay(*window_);
  auto draw = [&] {
    overlay.begin_frame();
    // The foreground list needs no ImGui window, so no frame or background mixes with the colours.
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    list.AddRectFilled(ImVec2(10, 10), ImVec2(60, 40), IM_COL32(255, 0, 0, 255));
    list.AddText(ImVec2(80, 60), IM_COL32(255, 255, 255, 255), "Skycar");
    overlay.end_frame();
  };
  frame(draw);  // the font atlas goes up during the first frame; look at a later one
  Image image = frame(draw);

  EXPECT_TRUE(near_colour(image.at(35, 25), {1.f, 0.f, 0.f, 1.f}));
  // The built-in pixel font at its own size: white glyphs, the sky all around and between.
  auto white = [](glm::u8vec4 p) { return near_colour(p, glm::vec4(1.f)); };
  auto sky = [](glm::u8vec4 p) { return near_colour(p, kSky); };
  EXPECT_GT(count_pixels(image, white, 80, 60, 240, 110).count, 50);
  // An in-between colour would mean that the glyphs were smoothed or resampled. The area starts at
  // x = 80, clear of the red rectangle, which ends at 60.
  EXPECT_EQ(count_pixels(
                image, [&](auto p) { return !white(p) && !sky(p); }, 80, 60, 240, 110)
                .count,
            0);
}

TEST_F(RenderTest, OnlyOneOverlayAtATime) {
  UiOverlay first(*window_);
  // The first overlay is still alive here, and that is what must make the second constructor
  // throw.
  EXPECT_THROW(UiOverlay second(*window_), std::logic_error);
}

TEST_F(RenderTest, TextureRejectsPixelsShorterThanItsSize) {
  std::vector<std::uint8_t> few(10);
  // Sixteen pixels of four bytes need 64 bytes, and only 10 are given.
  EXPECT_THROW(UiTexture(4, 4, few), std::invalid_argument);
}

}  // namespace
}  // namespace skycar::render
