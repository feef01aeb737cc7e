/*
 * Checks generated sound by its numbers: note pitches, envelopes and levels, then the recorder and
 * the WAV writer. The synth tests need no world; they render into a plain vector of samples at
 * kRate and measure stretches of it with rms. The recorder tests run on the world fixture, because
 * recording takes over the audio system's backend and gathers sound as frames are stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/world/audio_mixer.hpp"
#include "platform/world/audio_recorder.hpp"
#include "platform/world/audio_synth.hpp"
#include "world_components_fixture.hpp"

namespace skycar::test {
namespace {

constexpr int kRate = AudioClip::kSampleRate;

// Accepted names are a letter in either case, an optional sharp or flat and one octave digit. C#4
// and Db4 are the same pitch, and A3 is half of A4.
TEST(Synth, NoteNamesGiveEqualTemperedPitchesAndRefuseMalformedOnes) {
  struct Case {
    const char* name;
    float hz;
  };
  for (Case c : {Case{"A4", 440.f}, Case{"A3", 220.f}, Case{"C4", 261.63f}, Case{"C#4", 277.18f},
                 Case{"Db4", 277.18f}, Case{"Bb2", 116.54f}, Case{"G#3", 207.65f},
                 Case{"e5", 659.26f}, Case{"C0", 16.35f}}) {
    auto hz = synth::note_hz(c.name);
    ASSERT_TRUE(hz) << c.name;
    EXPECT_NEAR(*hz, c.hz, 0.01f) << c.name;
  }
  // Refused are a missing octave (A, A#, Cb), an unknown letter (H4), a second digit (A44), a
  // missing letter (#4) and a trailing space.
  for (const char* bad : {"", "A", "H4", "A#", "A44", "#4", "C4 ", "Cb"})
    EXPECT_FALSE(synth::note_hz(bad)) << '"' << bad << '"';
}

TEST(Synth, NoteRingingPastTheEndWrapsToTheStartOnlyInALoop) {
  synth::Instrument in;
  in.release = 0.2f;
  std::vector<float> loop(kRate), once(kRate);
  // The note ends at 0.9 + 0.1 = 1.0 s, exactly the end of the buffer, so only its 0.2 s release
  // can reach the start, and only by wrapping.
  synth::add_note(loop, 0.9, 0.1, 440.f, in, true);
  synth::add_note(once, 0.9, 0.1, 440.f, in, false);
  const std::size_t tail = kRate / 10;  // the first 0.1 s
  EXPECT_GT(synth::rms(loop.data(), tail), 0.01);
  EXPECT_EQ(synth::rms(once.data(), tail), 0.0);
  // Before the note starts, nothing.
  EXPECT_EQ(synth::rms(loop.data() + kRate / 2, kRate / 10), 0.0);
}

TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
  synth::Instrument in;
  in.wave = synth::Wave::Square;  // a flat wave shows the envelope itself
  in.attack = 0.1f;
  in.decay = 0.1f;
  in.sustain = 0.5f;
  in.release = 0.1f;
  in.volume = 1.f;
  std::vector<float> s(kRate);
  // The attack ends at 0.1 s and the decay at 0.2 s, the level holds at 0.5 until 0.5 s, and the
  // release is over at 0.6 s. The probes below fall into these stages.
  synth::add_note(s, 0.0, 0.5, 50.f, in, false);
  auto level_at = [&](double t) {
    auto i = static_cast<std::size_t>(t * kRate);
    return synth::rms(s.data() + i, kRate / 50);  // one cycle of 50 Hz
  };
  EXPECT_LT(level_at(0.0), 0.3);             // rising
  EXPECT_NEAR(level_at(0.3), 0.5, 0.02);     // sustained
  EXPECT_LT(level_at(0.55), level_at(0.3));  // releasing
  EXPECT_EQ(level_at(0.7), 0.0);             // done
}

TEST(Synth, NormaliseSetsTheLevelAndLeavesSilenceAlone) {
  std::vector<float> s(kRate);
  synth::add_note(s, 0.0, 0.8, 220.f, synth::Instrument{}, false);
  // The same buffer is set to each level in turn, so the gain has to come from its present level
  // and not from the original one.
  for (double db : {-30.0, -18.0, -6.0}) {
    synth::normalise_to_db(s, db);
    EXPECT_NEAR(synth::rms_db(s.data(), s.size()), db, 1e-3);
  }
  std::vector<float> silent(100, 0.f);
  synth::normalise_to_db(silent, -10.0);
  EXPECT_EQ(synth::rms(silent.data(), silent.size()), 0.0);
  EXPECT_TRUE(std::isinf(synth::rms_db(silent.data(), silent.size())));
}

class Recorder : public WorldComponentsTest {
 protected:
  AudioSource& playing(AudioClipPtr clip, bool loop) {
    auto& s = world().create_object("Speaker").add_component<AudioSource>(std::move(clip));
    s.loop = loop;
    // The loop flag is set first, so the voice starts as a looping one.
    s.play();
    return s;
  }
};

// What plays before and while recording is heard for the time the frames last; the window's
// own backend is silent meanwhile and hears the voices again afterwards.
TEST_F(Recorder, HearsThePlayingVoicesForTheFramesRunAndGivesTheBackendBack) {
  auto card = std::make_shared<AudioMixer>();
  audio.set_backend(card);
  playing(AudioClip::tone("hum", 441.f, 1.f, 0.5f), true);
  auto& recorder = world().ensure<AudioRecorder>();
  recorder.start(audio);
  EXPECT_EQ(card->voice_count(), 0u);
  run_seconds(0.5);
  std::vector<float> heard = recorder.stop();
  EXPECT_FALSE(recorder.recording());
  // The length may be off by one frame's worth of samples, as recording advances in whole frames.
  EXPECT_NEAR(double(heard.size()), 0.5 * kRate, kRate / 60.0);
  // A sine of amplitude 0.5 has an rms of 0.5 / sqrt(2), about 0.354.
  EXPECT_NEAR(synth::rms(heard.data(), heard.size()), 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_EQ(audio.shared_backend(), card);
  EXPECT_EQ(card->voice_count(), 1u);
  EXPECT_TRUE(recorder.stop().empty()) << "a second stop has nothing";
}

TEST_F(Recorder, SavesSixteenBitMonoWav) {
  std::vector<float> s = {0.f, 0.5f, -1.f, 2.f};  // the last is clamped
  auto file = std::filesystem::temp_directory_path() / "skycar-recorder-test.wav";
  ASSERT_TRUE(save_wav(file, s));
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(file);
  // A 44-byte header, then four samples of two bytes each.
  ASSERT_EQ(bytes.size(), 44u + 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  // WAV numbers are little-endian: the low byte comes first.
  auto word = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  EXPECT_EQ(word(22), 1);  // channels
  EXPECT_EQ(word(24) | (word(26) << 16), kRate);
  EXPECT_EQ(word(34), 16);  // bits
  // Samples are scaled by 32767, so 0.5 gives 16383.5, rounded up to 16384, and the clamped 2.0
  // gives 32767.
  EXPECT_EQ(word(44 + 2), 16384);
  EXPECT_EQ(static_cast<std::int16_t>(word(44 + 4)), -32767);
  EXPECT_EQ(static_cast<std::int16_t>(word(44 + 6)), 32767);
  EXPECT_FALSE(save_wav(std::filesystem::path("no-such-folder") / "x.wav", s));
}

}  // namespace
}  // namespace skycar::test
