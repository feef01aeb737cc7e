// The cross-promotion as the player sees it: the carousel's icon and the full-screen
// promotion drawn from downloaded pictures, in the game's own main menu.
#include <stb_image.h>
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "app/game_host.hpp"
#include "app/run_modes.hpp"
#include "platform/services/memory_http_client.hpp"
#include "render/pixels.hpp"
#include "support/scratch_dir.hpp"
#include "window_fixture.hpp"

namespace skycar::desktop {
namespace {

// Receives the encoded PNG from stb_image_write. The context is the std::string being filled, and
// appending instead of assigning keeps the result whole even when the data comes in several
// pieces.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

// Encodes w * h opaque RGBA pixels in memory. The last argument of the encoder is the length of a
// row in bytes, so 16 pixels of 4 bytes make 64.
std::string solid_png(int w, int h, std::array<std::uint8_t, 3> rgb) {
  std::vector<std::uint8_t> px;
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {rgb[0], rgb[1], rgb[2], 255});
  std::string out;
  stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

// Asks for 4 channels whatever the file holds, so the copy is width * height * 4 bytes. A file
// that cannot be read gives a default image instead of an exception.
render::Image load_png(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  render::Image image;
  if (!data) return image;
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
  stbi_image_free(data);
  return image;
}

// This colour and the next repeat the bytes the test passes to solid_png, scaled to 0..1, so a
// change to one side needs the same change on the other.
constexpr glm::vec4 kIconColour{250 / 255.f, 30 / 255.f, 200 / 255.f, 1.f};
constexpr glm::vec4 kPromotionColour{20 / 255.f, 210 / 255.f, 240 / 255.f, 1.f};
constexpr glm::vec4 kPlaceholder{96 / 255.f, 104 / 255.f, 120 / 255.f, 1.f};

// Each test gets a headless host and a scratch folder of its own; the window comes from play.
class PromotionWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefer_offscreen_without_display();
    Options o;
    o.headless = true;
    host_ = std::make_unique<GameHost>(o, GameHost::Front::Headless);
    host_->start();
    keep_video_loaded();
  }

  // Has to run before the script that needs the picture. A failed ASSERT leaves only this
  // function, and the calling test goes on.
  void serve(const std::string& url, std::string body) {
    auto* http = dynamic_cast<MemoryHttpClient*>(&host_->world().service<HttpClient>());
    ASSERT_NE(http, nullptr);
    ASSERT_FALSE(url.empty());
    http->serve(url, 200, std::move(body));
  }
  std::string setting(const std::string& key) { return host_->config().text(key); }

  // Returns the script's exit code, or -1 when both attempts threw; skipped_ then holds the two
  // messages. The second attempt goes on with the same input stream, so it plays the full script
  // only if the first one threw before reading from it.
  int play(const std::string& script, std::string& output) {
    std::istringstream in(script);
    std::ostringstream out;
    int code = -1;
    try {
      code = play_script_in_window(*host_, in, out, 0);
    } catch (const std::runtime_error& first) {
      // The 1 replaces a driver that is already set, which the 0 in
      // prefer_offscreen_without_display leaves alone.
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      try {
        code = play_script_in_window(*host_, in, out, 0);
      } catch (const std::runtime_error& e) {
        skipped_ = std::string(first.what()) + "; " + e.what();
      }
    }
    output = out.str();
    return code;
  }

  std::string path(const char* name) const { return (dir_.path() / name).string(); }

  skycar::testing::ScratchDir dir_;
  std::unique_ptr<GameHost> host_;
  std::string skipped_;
};

TEST_F(PromotionWindowTest, TheIconAndThePromotionAreDrawnFromTheDownloadedPictures) {
  const nlohmann::json* icons = host_->config().find("game_links.icon_urls");
  ASSERT_TRUE(icons && icons->is_array() && !icons->empty());
  serve(icons->at(0).get<std::string>(), solid_png(16, 16, {250, 30, 200}));
  serve(setting("game_links.promotion_image_url"), solid_png(32, 18, {20, 210, 240}));
  std::string output;
  int code =
      play("load MainMenu\nscreenshot " + path("placeholder.png") +
               "\nwait 1\nexpect-active ChartboostBg true\nscreenshot " + path("promotion.png") +
               "\nclick btnPromotionClose\nframes 2\nscreenshot " + path("icon.png") + "\n",
           output);
  // Has to come before the check of the code, which stays at -1 when there is no window.
  if (!skipped_.empty()) GTEST_SKIP() << "no window: " << skipped_;
  ASSERT_EQ(code, 0) << output;

  // Reference-canvas points: the middle of the promotion's picture and of the icon.
  const int image_x = 640, image_y = 320, icon_x = 624, icon_y = 644;
  render::Image before = load_png(path("placeholder.png"));
  ASSERT_EQ(before.width, 1280);
  EXPECT_TRUE(render::near_colour(before.at(icon_x, icon_y), kPlaceholder, 8))
      << "a neutral square before the icon arrives";

  render::Image promotion = load_png(path("promotion.png"));
  EXPECT_TRUE(render::near_colour(promotion.at(image_x, image_y), kPromotionColour, 8));
  // The counted area is 1000 - 280 = 720 wide and 522 - 117 = 405 high. That is 16:9 like the 32
  // by 18 picture, so the picture can fill it without being stretched out of shape.
  auto promoted = render::count_pixels(
      promotion, [](glm::u8vec4 p) { return render::near_colour(p, kPromotionColour, 8); }, 280,
      117, 1000, 522);
  // More than nine tenths of the area must match: 720 * 405 * 9 / 10 = 262440 pixels.
  EXPECT_GT(promoted.count, 720 * 405 * 9 / 10) << "the picture fills its frame";

  render::Image icon = load_png(path("icon.png"));
  EXPECT_TRUE(render::near_colour(icon.at(icon_x, icon_y), kIconColour, 8));
  EXPECT_FALSE(render::near_colour(icon.at(image_x, image_y), kPromotionColour, 8))
      << "the promotion is closed";
}

}  // namespace
}  // namespace skycar::desktop
