/*
 * Draws real frames and checks that the count of submitted but unfinished frames stays within the
 * limit given.
 */
#include "platform/render/frames_in_flight.hpp"

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace skycar::render {
namespace {

TEST_F(RenderTest, FramesAheadOfTheRasteriserStayWithinTheLimit) {
  DrawList list;
  // The spheres line up along the view direction, from z = 5 to z = 204, to give the rasteriser
  // work to fall behind on.
  for (int i = 0; i < 200; ++i) {
    list.items.push_back(
        {Shape::Sphere, glm::translate(glm::mat4(1.f), {0.f, 0.f, 5.f + i}), glm::vec4(1.f)});
  }
  for (std::size_t limit : {1u, 2u}) {
    FramesInFlight in_flight(limit);
    for (int frame = 0; frame < 6; ++frame) {
      renderer_->begin_frame(window_->size(), kSky);
      renderer_->draw(list, main_view());
      window_->swap();
      in_flight.frame_submitted();
      EXPECT_LE(in_flight.pending(), limit) << "limit " << limit << ", frame " << frame;
    }
    // With a limit of 1 both bounds meet, so exactly one frame must be pending here.
    EXPECT_GE(in_flight.pending(), 1u);  // the last frame is never waited for
  }
}

}  // namespace
}  // namespace skycar::render
