/*
 * Checks audio sources and the audio system that tracks them. A source's play calls add to the
 * played() history and to voices(), the list of what is sounding now, and a backend is told of
 * voices to start and stop. The tests step frames to let clips run out and to pass changes such as
 * mute or pause on to the backend. Some read real samples from a mixer, while the voice limit is
 * checked with a backend that only notes clip names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world_components_fixture.hpp"

namespace skycar::test {
namespace {

class Audio : public WorldComponentsTest {
 protected:
  AudioSource& speaker(const char* name = "Speaker") {
    return world().create_object(name).add_component<AudioSource>();
  }
  // The tests lean on these lengths: 0.5 s for the click and 0.25 s for the shot.
  AudioClipPtr click = AudioClip::tone("click", 880.f, 0.5f);
  AudioClipPtr shot = AudioClip::noise("shot", 0.25f);
};

TEST_F(Audio, PlayOneShotAndStopAreRecordedAndTracked) {
  auto& src = speaker();
  src.clip = click;
  run_seconds(0.1);
  src.play();
  src.play_one_shot(shot, 0.5f);
  // One-shots sound on top of the main clip and of each other, so the source now has three voices:
  // the click and two shots.
  src.play_one_shot(shot);

  ASSERT_EQ(audio.played().size(), 3u);
  const auto& first = audio.played()[0];
  EXPECT_EQ(first.clip, "click");
  EXPECT_EQ(first.source, "Speaker");
  EXPECT_EQ(first.frame, world().time().frame_count());
  EXPECT_FALSE(first.one_shot);
  EXPECT_TRUE(audio.played()[1].one_shot);
  EXPECT_FLOAT_EQ(audio.played()[1].volume, 0.5f);
  EXPECT_EQ(audio.play_count("shot"), 2);
  EXPECT_TRUE(src.is_playing());
  EXPECT_EQ(src.one_shots_playing(), 2);
  EXPECT_EQ(audio.voices().size(), 3u);

  src.stop();
  // Stopping a source ends its one-shots as well as its main clip.
  EXPECT_FALSE(src.is_playing());
  EXPECT_EQ(src.one_shots_playing(), 0);
  EXPECT_TRUE(audio.voices().empty());
}

TEST_F(Audio, PlayAgainRestartsTheMainClip) {
  auto& src = speaker();
  src.clip = click;
  src.play();
  run_seconds(0.3);
  EXPECT_GT(src.time(), 0.25);
  src.play();
  EXPECT_EQ(src.time(), 0.0);
  run_seconds(0.3);
  EXPECT_TRUE(src.is_playing());  // would have ended by now without the restart
}

TEST_F(Audio, ClipEndStopsUnlessLooping) {
  struct Case {
    bool loop;
    bool playing_after;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.loop);
    auto& src = speaker();
    src.clip = click;  // 0.5 s
    src.loop = c.loop;
    src.play();
    src.play_one_shot(shot);  // 0.25 s, never loops
    run_seconds(0.2);
    EXPECT_EQ(src.one_shots_playing(), 1);
    // By now 0.6 s have passed, beyond both clips. The looping click has wrapped round to about
    // 0.1 s, so its time stays below its length.
    run_seconds(0.4);
    EXPECT_EQ(src.is_playing(), c.playing_after);
    EXPECT_EQ(src.one_shots_playing(), 0);
    if (c.loop) {
      EXPECT_LT(src.time(), 0.5);
    }
  }
}

TEST_F(Audio, PlaysOnRealTimeWhileTheGameIsFrozen) {
  // On game time, 0.6 s of frames would move the clip by only 0.00006 s, so it ends below only if
  // playback follows real time.
  world().time().set_time_scale(0.0001f);
  auto& src = speaker();
  src.clip = click;
  src.play();
  run_seconds(0.6);
  EXPECT_FALSE(src.is_playing());
}

TEST_F(Audio, GlobalPauseHoldsSourcesThatDoNotIgnoreIt) {
  auto& held = speaker("Held");
  auto& free = speaker("Free");
  held.clip = free.clip = click;
  free.ignore_listener_pause = true;
  held.play();
  free.play();
  run_seconds(0.1);
  double at = held.time();

  audio.set_paused(true);
  // Long enough for the free source to finish its 0.5 s click, while the held one stays at about
  // 0.1 s and is the only voice left.
  run_seconds(1.0);
  EXPECT_TRUE(held.is_playing());
  EXPECT_DOUBLE_EQ(held.time(), at);
  EXPECT_FALSE(free.is_playing());
  auto voices = audio.voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(voices[0].paused);

  // Started while paused: recorded, but not heard until the pause ends.
  held.play_one_shot(shot);
  EXPECT_TRUE(audio.played().back().paused);
  EXPECT_FALSE(audio.played().back().audible());

  audio.set_paused(false);
  // The held click has about 0.4 s to go and the waiting shot 0.25 s, so both end within this
  // time.
  run_seconds(0.5);
  EXPECT_FALSE(held.is_playing());
  EXPECT_EQ(held.one_shots_playing(), 0);
}

TEST_F(Audio, MutedSourceIsRecordedButSilent) {
  auto mixer = std::make_shared<AudioMixer>();
  audio.set_backend(mixer);
  auto& loud = speaker("Loud");
  auto& quiet = speaker("Quiet");
  quiet.mute = true;
  loud.clip = quiet.clip = click;
  quiet.play();

  EXPECT_EQ(audio.play_count("click"), 1);
  EXPECT_TRUE(audio.played().back().muted);
  EXPECT_FALSE(audio.played().back().audible());
  std::vector<float> out(512);
  mixer->mix(out.data(), out.size());
  // ASSERT stops at the first sample that is not zero instead of reporting up to 512 failures.
  for (float s : out) ASSERT_EQ(s, 0.f);

  loud.play();
  mixer->mix(out.data(), out.size());
  float peak = 0.f;
  for (float s : out) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.1f);

  // Muting a playing source silences it from the next frame on.
  loud.mute = true;
  run_seconds(1.0 / 60.0);
  mixer->mix(out.data(), out.size());
  for (float s : out) ASSERT_EQ(s, 0.f);
  EXPECT_TRUE(loud.is_playing());
}

TEST_F(Audio, MasterVolumeScalesEveryVoice) {
  audio.set_master_volume(0.5f);
  auto& src = speaker();
  src.volume = 0.8f;
  src.clip = click;
  src.play();
  ASSERT_EQ(audio.voices().size(), 1u);
  // A voice carries the source's 0.8 times the master 0.5, which is 0.4, while the history keeps
  // the source's own figure.
  EXPECT_FLOAT_EQ(audio.voices()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(audio.played().back().volume, 0.8f);  // the source's own volume
}

// The player's two volumes: music sources follow one, every other sound the other.
TEST_F(Audio, MusicAndEffectsVolumesScaleTheirOwnSources) {
  audio.set_music_volume(0.25f);
  audio.set_effects_volume(0.5f);
  auto& tune = speaker("Music");
  tune.music = true;
  tune.clip = click;
  tune.play();
  auto& bang = speaker("Bang");
  bang.clip = shot;
  bang.play();
  ASSERT_EQ(audio.voices().size(), 2u);
  EXPECT_FLOAT_EQ(audio.voices()[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(audio.voices()[1].volume, 0.5f);
  // The voice list shows the new volume at once, with no frame in between.
  audio.set_music_volume(2.f);  // out of range: held at full
  EXPECT_FLOAT_EQ(audio.voices()[0].volume, 1.f);
}

TEST_F(Audio, BackendHearsStartsStopsAndPause) {
  auto mixer = std::make_shared<AudioMixer>();
  audio.set_backend(mixer);
  auto& src = speaker();
  src.clip = click;
  src.play();
  // The backend hears of a start within play() itself, before any frame is stepped.
  EXPECT_EQ(mixer->voice_count(), 1u);

  audio.set_paused(true);
  // A pause reaches the mixer with the next frame's update, so a step comes before mixing.
  run_seconds(1.0 / 60.0);
  std::vector<float> out(256);
  mixer->mix(out.data(), out.size());
  for (float s : out) ASSERT_EQ(s, 0.f);

  world().destroy(src.game_object());
  run_seconds(1.0 / 60.0);
  EXPECT_EQ(mixer->voice_count(), 0u);
}

// What a backend is playing, by clip name.
struct HeardNames : AudioBackend {
  // Keyed by voice id, so two voices that share a clip name are kept apart and stopping one leaves
  // the other.
  std::map<std::uint64_t, std::string> playing;
  void start(const Voice& v) override { playing[v.id] = v.clip->name; }
  void stop(std::uint64_t id) override { playing.erase(id); }
  void update(const std::vector<Voice>&) override {}
  void stop_all() override { playing.clear(); }
  bool has(const std::string& name) const {
    for (auto& [id, n] : playing)
      if (n == name) return true;
    return false;
  }
};

// A crowd of shots in a row from the camera, a far engine and the music: the backend plays the
// nearest shots up to the limit with the loops, and follows the camera when it moves.
TEST_F(Audio, OnlyTheMostAudibleVoicesAreHeardAndLoopsAlways) {
  auto names = std::make_shared<HeardNames>();
  audio.set_backend(names);
  GameObject& eye = world().create_object("Eye");
  eye.add_component<Camera>();
  constexpr int kShots = 40;
  std::vector<AudioSource*> shots;
  for (int i = 0; i < kShots; ++i) {
    AudioSource& s = speaker("Shot");
    s.game_object().transform().set_position(Vec3(0.f, 0.f, 2.f * i));
    // Clips of 5 s outlast the few frames of this test, so a shot drops out only by losing its
    // place or being stopped.
    s.clip = AudioClip::silent("shot " + std::to_string(i), 5.f);
    s.play();
    shots.push_back(&s);
  }
  AudioSource& engine = speaker("Engine");
  engine.game_object().transform().set_position(Vec3(0.f, 0.f, 500.f));
  engine.clip = AudioClip::silent("engine", 1.f);
  engine.loop = true;
  // Far away and faint, the engine would lose to the shots on loudness; being a loop is what keeps
  // it heard.
  engine.volume = 0.1f;
  engine.play();
  AudioSource& music = speaker("Music");
  music.clip = AudioClip::silent("music", 1.f);
  music.music = true;
  music.loop = true;
  music.play();
  run_seconds(1.0 / 60.0);

  // The engine and the music take two places and the shots share the rest: a limit of 32, say,
  // would leave room for shots 0 to 29.
  const int kShotsHeard = static_cast<int>(AudioSystem::kVoiceLimit) - 2;
  auto heard_shots = [&](int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i) n += names->has("shot " + std::to_string(i));
    return n;
  };
  EXPECT_EQ(names->playing.size(), AudioSystem::kVoiceLimit);
  EXPECT_TRUE(names->has("engine"));
  EXPECT_TRUE(names->has("music"));
  EXPECT_EQ(heard_shots(0, kShotsHeard), kShotsHeard);
  EXPECT_EQ(audio.voices().size(), static_cast<std::size_t>(kShots + 2));  // the rest go on

  // A near shot starts at once; a far one waits for its turn.
  AudioSource& close = speaker("Close");
  close.clip = AudioClip::silent("close", 5.f);
  close.play();
  EXPECT_TRUE(names->has("close"));
  AudioSource& far = speaker("Far");
  far.game_object().transform().set_position(Vec3(0.f, 0.f, 400.f));
  far.clip = AudioClip::silent("far", 5.f);
  far.play();
  EXPECT_FALSE(names->has("far"));
  run_seconds(1.0 / 60.0);
  // With more sounds wanting to be heard, a frame still leaves the backend exactly at its limit.
  EXPECT_EQ(names->playing.size(), AudioSystem::kVoiceLimit);

  // The camera now stands at the last shot, z = 78, so the ranking by distance is turned round and
  // shot 0 is among the farthest.
  eye.transform().set_position(Vec3(0.f, 0.f, 2.f * (kShots - 1)));
  run_seconds(1.0 / 60.0);
  // With a limit of 32 this would check shots 11 to 39, the 29 nearest to the camera.
  EXPECT_EQ(heard_shots(kShots - kShotsHeard + 1, kShots), kShotsHeard - 1);
  EXPECT_FALSE(names->has("shot 0"));
  EXPECT_TRUE(names->has("engine"));

  for (int i = 0; i < kShots; ++i) shots[i]->stop();
  // The stopped shots free their places, and this frame lets the waiting far shot in.
  run_seconds(1.0 / 60.0);
  EXPECT_EQ(names->playing.size(), 4u);  // the two loops, the close and the far shot
}

TEST_F(Audio, ClipAtPointOutlivesItsCallerAndRemovesItself) {
  auto& caller = speaker("Robot");
  AudioSource* at = AudioSource::play_clip_at_point(world(), shot, {1.f, 2.f, 3.f}, 0.7f);
  ASSERT_NE(at, nullptr);
  // The Ref turns false once the object is destroyed, so it can still be tested at the end, when
  // the plain pointer can no longer be used.
  Ref<GameObject> temp = at->game_object();
  EXPECT_EQ(temp->name(), "One shot audio");
  expect_near(temp->transform().position(), {1.f, 2.f, 3.f}, 1e-5f);
  EXPECT_EQ(audio.played().back().source, "One shot audio");
  EXPECT_FLOAT_EQ(audio.played().back().volume, 0.7f);

  world().destroy(caller.game_object());
  run_seconds(0.1);
  ASSERT_TRUE(temp);
  EXPECT_TRUE(at->is_playing());
  // About 0.4 s have now passed, more than the shot's 0.25 s, so the temporary object has removed
  // itself.
  run_seconds(0.3);
  EXPECT_FALSE(temp);
}

TEST_F(Audio, DisabledSourceStopsAndRefusesToPlay) {
  auto& src = speaker();
  src.clip = click;
  src.play();
  src.game_object().set_active(false);
  EXPECT_FALSE(src.is_playing());

  src.play();
  EXPECT_FALSE(src.is_playing());
  // The count stays at the one play made before the object was switched off: a refused play is not
  // recorded.
  EXPECT_EQ(audio.play_count("click"), 1);
  EXPECT_TRUE(log->contains("Can not play a disabled audio source"));
}

TEST_F(Audio, PlayOnAwakePlaysWhenEnabled) {
  Template t{"Car", [&](GameObject& root) {
               auto& src = root.add_component<AudioSource>(AudioClip::silent("engine", 1.f));
               src.loop = true;
               // The flag is set after the component is added, so it counts only if the object
               // wakes once the builder has finished.
               src.play_on_awake = true;
             }};
  GameObject& car = world().instantiate(t);
  EXPECT_TRUE(car.get_component<AudioSource>()->is_playing());
  EXPECT_EQ(audio.played().back().source, "Car");
}

TEST(AudioClipTest, SynthesisedClipsHaveTheirLengthAndSound) {
  auto tone = AudioClip::tone("win", 440.f, 0.5f);
  EXPECT_EQ(tone->samples.size(), static_cast<std::size_t>(AudioClip::kSampleRate / 2));
  EXPECT_FLOAT_EQ(tone->duration, 0.5f);
  EXPECT_EQ(tone->samples.front(), 0.f);  // faded in: no click
  auto a = AudioClip::noise("boom", 0.2f, 0.5f, 7);
  auto b = AudioClip::noise("boom", 0.2f, 0.5f, 7);
  // The same length, volume and seed give the same noise, sample for sample.
  EXPECT_EQ(a->samples, b->samples);
  // Clips are joined end to end: 0.5 + 0.1 + 0.5 = 1.1 s.
  auto jingle = AudioClip::sequence("win", {tone, AudioClip::silent("gap", 0.1f), tone});
  EXPECT_NEAR(jingle->duration, 1.1f, 1e-4f);
}

}  // namespace
}  // namespace skycar::test
