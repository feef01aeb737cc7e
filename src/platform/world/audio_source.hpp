#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/world/audio_backend.hpp"
#include "platform/world/audio_clip.hpp"

namespace skycar {

// Plays clips from its object. Play time runs on the real (unscaled) clock, so sound goes on
// while the game is slowed or frozen, unless the global audio pause holds it. Disabling the
// source or deactivating its object stops it.
class AudioSource : public Behaviour<AudioSource> {
 public:
  static constexpr std::string_view kClassName = "AudioSource";
  static void reflect(Reflect<AudioSource>& r);

  AudioSource() = default;
  explicit AudioSource(AudioClipPtr c) : clip(std::move(c)) {}

  AudioClipPtr clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  bool mute = false;  // keeps playing, silently
  bool play_on_awake = false;
  bool ignore_listener_pause = false;
  bool music = false;  // follows the music volume instead of the effects volume

  // Starts `clip` from its beginning, cutting off the main clip if it was playing.
  void play();
  void stop();                                           // the main clip and every one-shot
  bool is_playing() const { return main_.has_value(); }  // the main clip
  double time() const { return main_ ? main_->position : 0.0; }
  // Plays a clip over whatever else this source plays; one-shots overlap each other.
  void play_one_shot(AudioClipPtr one_shot, float volume_scale = 1.f);
  int one_shots_playing() const { return static_cast<int>(one_shots_.size()); }

  // Plays a clip once at a point from a temporary object named "One shot audio" that removes
  // itself when the clip ends, so the sound outlives whoever asked for it.
  static AudioSource* play_clip_at_point(World& world, AudioClipPtr clip, Vec3 position,
                                         float volume = 1.f);

  // Voices as the backend should hear them, given the listener's state.
  std::vector<Voice> voices(float master_volume, bool listener_paused) const;
  void append_voices(std::vector<Voice>& out, float master_volume, bool listener_paused) const;
  bool sounding() const { return main_ || !one_shots_.empty(); }

  void on_enable() override;
  void update() override;
  void on_disable() override;

 private:
  struct Playing {
    std::uint64_t id = 0;
    AudioClipPtr clip;
    double position = 0.0;
    float volume_scale = 1.f;
  };

  bool can_play(const AudioClipPtr& c);
  Playing begin(AudioClipPtr c, float volume_scale, bool one_shot);
  void end(Playing& p);
  bool held() const;  // by the global pause
  // Moves a clip on; false when a clip that does not loop has ended.
  static bool advance(Playing& p, double seconds, bool looping);

  std::optional<Playing> main_;
  std::vector<Playing> one_shots_;
  bool remove_when_done_ = false;
  bool listed_ = false;  // among the audio system's sounding sources

  friend class AudioSystem;
};

}  // namespace skycar
