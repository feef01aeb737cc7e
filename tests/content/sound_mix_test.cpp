/*
 * Measures how loud the game's sounds are against each other by mixing them into a buffer and
 * taking its level in decibels. The fixture reads the clips and default volumes from the asset
 * folder, and its helpers turn a clip into a Part, which mix() plays through a real AudioMixer.
 * The tests then set bounds on the balance between music, engines and shots, on the peaks of a
 * full fight and on the seams of the loops. The last ones check that the music data fits its own
 * bars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/asset_reader.hpp"
#include "content/assets.hpp"
#include "content/game_sounds.hpp"
#include "platform/world/audio_mixer.hpp"
#include "platform/world/audio_synth.hpp"

namespace skycar {
namespace {

constexpr int kRate = AudioClip::kSampleRate;

// The game's own sounds at the player's default volumes, mixed as the sound card gets them.
class SoundMix : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: audio needs assets, and sounds and
  // music need audio. Moving one above what it reads from would use an object that is not built
  // yet.
  content::Assets assets{SKYCAR_DEFAULT_ASSETS_DIR};
  content::AssetReader audio = content::read_asset(assets, "audio.json");
  content::GameSounds sounds = content::GameSounds::read(audio);
  AudioClipPtr music = content::read_music(audio["music"]);
  float music_volume = content::read_asset(assets, "options.json")["music_volume"].number();
  float effects_volume = content::read_asset(assets, "options.json")["effects_volume"].number();

  struct Part {
    AudioClipPtr clip;
    float volume, pitch;
    bool loop;
    double every = 0.0;  // a one-shot started again this often (seconds); 0: once
  };

  // Fills the buffer in blocks of 256 samples and starts the parts that are due before each block,
  // so a start can come up to one block late. The length is cut down to whole samples.
  std::vector<float> mix(const std::vector<Part>& parts, double seconds) {
    AudioMixer mixer;
    std::uint64_t id = 0;
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    const std::size_t block = 256;
    std::vector<double> next(parts.size(), 0.0);
    for (std::size_t at = 0; at < out.size(); at += block) {
      double now = double(at) / kRate;
      for (std::size_t i = 0; i < parts.size(); ++i) {
        // The small margin keeps a rounding error in the sum of periods from pushing a start that
        // is due now into the next block.
        if (now + 1e-9 < next[i]) continue;
        const Part& p = parts[i];
        mixer.start({++id, p.clip, 0.0, p.volume, p.pitch, p.loop, false});
        // The period is added to the planned time and not to now, so block rounding does not pile
        // up: 0.12 gives 0.12, 0.24, 0.36 and so on. A part without a period gets a time that the
        // mix will not reach.
        next[i] = p.every > 0.0 ? next[i] + p.every : 1e18;
      }
      // The last block may be shorter than 256, and mixing a full one would write past the end of
      // the buffer.
      mixer.mix(out.data() + at, std::min(block, out.size() - at));
    }
    return out;
  }

  // The level is an average over the whole time asked for, silence included. A one-shot is
  // therefore measured over its own duration, as a longer time would make it seem quieter.
  double level(const std::vector<Part>& parts, double seconds) {
    std::vector<float> s = mix(parts, seconds);
    return synth::rms_db(s.data(), s.size());
  }

  Part music_part() { return {music, music_volume, 1.f, true}; }
  Part engine(const content::EngineSoundData& e, bool top) {
    const EngineTuning& t = e.tuning;
    return {e.clip, (top ? t.topVolume : t.idleVolume) * effects_volume,
            top ? t.topPitch : t.idlePitch, true};
  }
  Part shot(const AudioClipPtr& clip) { return {clip, effects_volume, 1.f, false}; }
};

// The music has fixed bounds and the effects are judged relative to it. With music at -20 dB, an
// idling engine may reach -24, one at top speed must lie between -24 and -16, and a shot must
// reach at least -17.
TEST_F(SoundMix, MusicSitsUnderTheEffectsAndTheEnginesFollowIt) {
  const double m = level({music_part()}, music->duration);
  EXPECT_GE(m, -24.0);
  EXPECT_LE(m, -16.0);
  for (const auto* e : {&sounds.car, &sounds.flying_car}) {
    const std::string name = e->clip->name;
    EXPECT_LE(level({engine(*e, false)}, 2.0), m - 4.0) << name << " at idle is under the music";
    EXPECT_NEAR(level({engine(*e, true)}, 2.0), m, 4.0) << name << " at top speed";
  }
  for (const AudioClipPtr& clip : {sounds.gun, sounds.missile})
    EXPECT_GE(level({shot(clip)}, clip->duration), m + 3.0) << clip->name << " over the music";
}

// The mixer bends peaks over 0.7 into full scale. With the gun and missiles firing over the
// engine at full speed and the music, the sum may pass 1 only at a rare coincidence of
// peaks: sound squashed all through a fight would be a mix too loud.
TEST_F(SoundMix, EverythingAtOnceStaysClearOfTheLimit) {
  std::vector<float> s = mix({music_part(),
                              engine(sounds.car, true),
                              {sounds.gun, effects_volume, 1.f, false, 0.12},
                              {sounds.missile, effects_volume, 1.f, false, 0.5}},
                             4.0);
  // The samples have already been through the limiter, so the threshold goes through it as well:
  // this is what a raw sum of 1.2 becomes. Fewer than one sample in 10,000 may reach it, in either
  // direction.
  const float squashed = AudioMixer::limit(1.2f);
  auto over = std::count_if(s.begin(), s.end(), [&](float v) { return std::abs(v) >= squashed; });
  EXPECT_LT(double(over), s.size() * 1e-4) << "peak " << *std::max_element(s.begin(), s.end());
  EXPECT_LT(synth::rms_db(s.data(), s.size()), -12.0);
}

// Loops meet themselves without a click: the step over the seam is no bigger than the steps
// inside the loop.
TEST_F(SoundMix, LoopsJoinWithoutAClick) {
  // The largest step between neighbours inside the clip is the measure, so a loud, rough engine
  // may have a bigger step at its seam than smooth music.
  for (const AudioClipPtr& clip : {music, sounds.car.clip, sounds.flying_car.clip}) {
    const std::vector<float>& s = clip->samples;
    ASSERT_GT(s.size(), 2u);
    float largest = 0.f;
    for (std::size_t i = 1; i < s.size(); ++i)
      largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest) << clip->name;
  }
}

TEST_F(SoundMix, TheMusicLoopIsItsBarsLong) {
  // A bar has four beats and each chord lasts one bar. At a tempo of 120, a beat is 0.5 s and four
  // chords would make 8 s. The length may differ by one sample, as a clip holds whole samples.
  const double beat = 60.0 / audio["music"]["tempo"].number();
  const auto bars = audio["music"]["chords"].items().size();
  EXPECT_NEAR(music->duration, bars * 4 * beat, 1.0 / kRate);
  EXPECT_GE(music->duration, 8.0) << "a loop shorter than this repeats too soon";
}

TEST(SoundData, AMelodyThatDoesNotFillTheLoopIsRefused) {
  content::Assets assets{SKYCAR_DEFAULT_ASSETS_DIR};
  nlohmann::json doc = assets.json("audio.json")["music"];
  // Only the copy in memory loses its last melody entry. The error must name the melody, so that a
  // refusal for another reason does not pass.
  doc["melody"].erase(doc["melody"].size() - 1);
  try {
    content::read_music(content::AssetReader(doc, "audio.json", "music"));
    FAIL() << "a short melody was taken";
  } catch (const content::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("melody"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace skycar
