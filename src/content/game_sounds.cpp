/*
 * Makes the game's sounds and menu music from the descriptions in audio.json. Parts or notes are
 * mixed into one buffer of samples, which is brought to its loudness at the end and becomes a
 * clip. An engine sound and the music are loops, so what is written has to meet itself at the
 * seam; gun and missile play once and are as long as their longest part. Music is timed in beats,
 * four to a bar, and turned into seconds by Beat. music_clip keeps the finished music in the
 * world.
 */
#include "content/game_sounds.hpp"

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "content/assets.hpp"
#include "platform/core/world.hpp"

namespace skycar::content {

namespace {

// Kept by the world: the music takes a moment to make and every menu visit wants it.
struct MusicAsset {
  AudioClipPtr clip;
};

// fail throws, so the function needs no value to return after an unknown name.
synth::Wave wave_of(const AssetReader& r) {
  using W = synth::Wave;
  const std::string name = r.text();
  if (name == "sine") return W::Sine;
  if (name == "triangle") return W::Triangle;
  if (name == "square") return W::Square;
  if (name == "saw") return W::Saw;
  if (name == "noise") return W::Noise;
  r.fail("unknown wave \"" + name + "\"");
}

float hz_of(const AssetReader& r, const std::string& note) {
  if (auto hz = synth::note_hz(note)) return *hz;
  r.fail("\"" + note + "\" is not a note");
}

// Splits at any run of white space, so "C3  E3 G3" gives three notes and an empty text none.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::size_t samples_for(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * AudioClip::kSampleRate));
}

// A share of the loudness pulsing: an engine's firing or a turbine's beat.
void throb(std::vector<float>& s, const AssetReader& r) {
  if (!r.present()) return;
  double hz = r["hz"].number(), depth = r["depth"].number();
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / AudioClip::kSampleRate;
    // The factor swings between 1 - depth and 1: a depth of 0.4 moves the loudness between 0.6 and
    // 1. In a loop the pulse meets itself at the seam when hz times the length is whole, as 8 Hz
    // over 2 s.
    s[i] *=
        static_cast<float>(1.0 - depth * (0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * hz * t)));
  }
}

EngineSoundData read_engine(const std::string& name, const AssetReader& r) {
  EngineSoundData e;
  e.clip = read_sound(name, r, true);
  e.tuning.idlePitch = r["idle_pitch"].number();
  e.tuning.topPitch = r["top_pitch"].number();
  e.tuning.idleVolume = r["idle_volume"].number();
  e.tuning.topVolume = r["top_volume"].number();
  e.tuning.topSpeed = r["top_speed"].number();
  e.tuning.response = r["response"].number();
  return e;
}

// At its level, with peaks held to kCrestDb above it.
void level(std::vector<float>& s, double db) {
  constexpr double kCrestDb = 12.0;
  for (int pass = 0; pass < 2; ++pass) {  // limiting lowers the level a little: once more
    synth::normalise_to_db(s, db);
    // The limit is an amplitude worked out from decibels: a level of -20 allows peaks at -8 dB,
    // which is 10^(-0.4) or about 0.4.
    synth::soft_limit(s, static_cast<float>(std::pow(10.0, (db + kCrestDb) / 20.0)));
  }
  // Ends on the level and not on the limit, so that the clip has the loudness asked for; its peaks
  // may end slightly above the limit.
  synth::normalise_to_db(s, db);
}

struct Beat {
  double seconds;  // of one beat
  // At a tempo of 120 a beat lasts 0.5 s, so beat 6 falls at 3 s.
  double at(double beat) const { return beat * seconds; }
};

void add_chords(std::vector<float>& out, const AssetReader& m, const synth::Instrument& in,
                Beat beat) {
  int bar = 0;
  for (const AssetReader& chord : m["chords"].items()) {
    for (const AssetReader& hit : m["chord_rhythm"].items()) {
      auto h = hit.items();
      for (const std::string& note : words(chord.text()))
        synth::add_note(out, beat.at(bar * 4 + h.at(0).number()), beat.at(h.at(1).number()),
                        hz_of(chord, note), in, true);
    }
    ++bar;
  }
}

void add_bass(std::vector<float>& out, const AssetReader& m, const synth::Instrument& in,
              Beat beat) {
  int bar = 0;
  for (const AssetReader& root : m["bass_roots"].items()) {
    float hz = hz_of(root, root.text());
    for (const AssetReader& hit : m["bass_rhythm"].items()) {
      auto h = hit.items();
      // The hit's third number is semitones above the bar's root: 12 doubles the frequency, so a
      // root of 55 Hz sounds at 110.
      float note = hz * std::pow(2.f, h.at(2).number() / 12.f);
      synth::add_note(out, beat.at(bar * 4 + h.at(0).number()), beat.at(h.at(1).number()), note, in,
                      true);
    }
    ++bar;
  }
}

// The melody fills the loop exactly: one that ran short or long would stumble at the seam.
void add_melody(std::vector<float>& out, const AssetReader& m, const synth::Instrument& in,
                Beat beat, int bars) {
  double at = 0.0;
  for (const AssetReader& n : m["melody"].items()) {
    auto note = n.items();
    double beats = note.at(1).number();
    // A "-" is a rest: it sounds nothing but still moves the time on below. Notes last nine tenths
    // of their beats, which keeps repeated ones apart.
    if (std::string name = note.at(0).text(); name != "-")
      synth::add_note(out, beat.at(at), beat.at(beats) * 0.9, hz_of(note.at(0), name), in, true);
    at += beats;
  }
  // Compared with a tolerance, as lengths such as thirds of a beat do not add up exactly.
  if (std::abs(at - bars * 4.0) > 1e-3)
    m["melody"].fail("lasts " + std::to_string(at) + " beats, the loop " +
                     std::to_string(bars * 4));
}

// A pattern covers one bar however many steps it has, and repeats in each: with 8 steps, an 'x' at
// index 4 falls on beat 4 * 4 / 8 = 2. A drum's length is in seconds, so the tempo does not
// stretch it. The seed rises with each hit, so that hits of noise differ, and starts from 1, so
// that the music comes out the same each time.
void add_drums(std::vector<float>& out, const AssetReader& m, Beat beat, int bars) {
  const AssetReader instruments = m["instruments"];
  std::uint32_t seed = 1;
  for (const auto& [name, pattern] : m["drums"].entries()) {
    const AssetReader drum = instruments[name];
    synth::Instrument in = read_instrument(drum);
    std::string steps = pattern.text();
    for (int bar = 0; bar < bars; ++bar)
      for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i] == 'x')
          synth::add_note(out, beat.at(bar * 4 + i * 4.0 / steps.size()), drum["length"].number(),
                          drum["hz"].number_or(100.f), in, true, ++seed);
  }
}

}  // namespace

// Only the wave is required. The envelope and volume keep the Instrument's own defaults when left
// out, and the last three effects are 0.
synth::Instrument read_instrument(const AssetReader& r) {
  synth::Instrument in;
  in.wave = wave_of(r["wave"]);
  in.attack = r["attack"].number_or(in.attack);
  in.decay = r["decay"].number_or(in.decay);
  in.sustain = r["sustain"].number_or(in.sustain);
  in.release = r["release"].number_or(in.release);
  in.volume = r["volume"].number_or(in.volume);
  in.lowpass_hz = r["lowpass"].number_or(0.f);
  in.detune = r["detune"].number_or(0.f);
  in.glide = r["glide"].number_or(0.f);
  return in;
}

AudioClipPtr read_sound(std::string name, const AssetReader& r, bool loop) {
  double seconds = 0.0;
  if (loop) {
    seconds = r["seconds"].number();
  } else {
    // A sound that plays once lasts until its last part has died away: a part starting at 0.1 s,
    // 0.2 s long with a release of 0.1 s, needs 0.4 s.
    for (const AssetReader& part : r["parts"].items())
      seconds = std::max<double>(seconds, part["start"].number_or(0.f) + part["length"].number() +
                                              part["release"].number_or(0.1f));
  }
  std::vector<float> s(samples_for(seconds));
  std::uint32_t seed = 1;
  for (const AssetReader& part : r["parts"].items()) {
    synth::Instrument in = read_instrument(part);
    if (loop) {
      // Ringing round the whole loop: the release at the end fades into the attack.
      in.attack = in.release = 0.05f;
      in.sustain = 1.f;
    }
    // Note and release together fill the loop: in one of 2 s the note is held for 1.95 s and fades
    // over the last 0.05 s.
    double length = loop ? seconds - in.release : part["length"].number();
    synth::add_note(s, part["start"].number_or(0.f), length, part["hz"].number_or(100.f), in, loop,
                    ++seed);
  }
  // The pulsing lowers the loudness, so it has to come before the level is set.
  throb(s, r["throb"]);
  level(s, r["level_db"].number());
  return AudioClip::from_samples(std::move(name), std::move(s));
}

AudioClipPtr read_music(const AssetReader& m) {
  Beat beat{60.0 / m["tempo"].number()};
  // The number of chords sets the length of the piece: 8 chords at tempo 120 make 32 beats, or 16
  // s.
  const int bars = static_cast<int>(m["chords"].items().size());
  if (m["bass_roots"].items().size() != static_cast<std::size_t>(bars))
    m["bass_roots"].fail("needs one root a bar, as many as the chords");
  std::vector<float> s(samples_for(beat.at(bars * 4)));
  const AssetReader instruments = m["instruments"];
  add_chords(s, m, read_instrument(instruments["chord"]), beat);
  add_bass(s, m, read_instrument(instruments["bass"]), beat);
  add_melody(s, m, read_instrument(instruments["lead"]), beat, bars);
  add_drums(s, m, beat, bars);
  // The level is set on the finished mix, so the instruments' volumes matter only against each
  // other.
  level(s, m["level_db"].number());
  return AudioClip::from_samples("menuMusic", std::move(s));
}

GameSounds GameSounds::read(const AssetReader& audio) {
  GameSounds g;
  const AssetReader engines = audio["engines"];
  g.car = read_engine("car engine", engines["car"]);
  g.flying_car = read_engine("flying car engine", engines["flying_car"]);
  g.gun = read_sound("gun", audio["effects"]["gun"], false);
  g.missile = read_sound("missile", audio["effects"]["missile"], false);
  return g;
}

// The first call in a world makes the clip and hands it to the world; later calls find it there
// and share it. Changed audio data is therefore not heard in a world that already has its music.
AudioClipPtr music_clip(World& world) {
  if (auto* asset = world.find_service<MusicAsset>()) return asset->clip;
  auto asset = std::make_shared<MusicAsset>();
  asset->clip = read_music(read_asset(world.service<Assets>(), "audio.json")["music"]);
  world.own<MusicAsset>(asset);
  return asset->clip;
}

}  // namespace skycar::content
