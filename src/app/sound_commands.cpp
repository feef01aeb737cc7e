/*
 * Adds the script commands that record the game's sound and check its loudness. Stopping a
 * recording measures it and leaves the result on the world as a LastRecording, which a later
 * expect-sound-level reads; a new recording replaces the figures when it stops.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "app/script_runner.hpp"
#include "platform/core/world.hpp"
#include "platform/world/audio_recorder.hpp"
#include "platform/world/audio_synth.hpp"
#include "platform/world/audio_system.hpp"

namespace skycar {

namespace {

// What the last recording measured, for `expect-sound-level`.
struct LastRecording {
  // Minus infinity is the level of digital silence, as the logarithm of zero has no finite value.
  double rms_db = -INFINITY;
  bool made = false;
};

std::string decibels(double db) {
  if (!std::isfinite(db)) return "silence";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f dB", db);
  return text;
}

// Full scale, 1.0, is 0 dB and a peak of 0.5 is about -6 dB. No samples, or only zeros, give minus
// infinity without taking a logarithm of zero.
double peak_db(const std::vector<float>& s) {
  float peak = 0.f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak > 0.f ? 20.0 * std::log10(peak) : -INFINITY;
}

void record_sound(ScriptRunner& r, const ScriptLine& l) {
  l.need_words(1, "record-sound start|stop [FILE.wav]");
  auto& recorder = r.world().ensure<AudioRecorder>();
  if (l.words[0] == "start") {
    recorder.start(r.world().ensure<AudioSystem>());
    return;
  }
  if (l.words[0] != "stop") throw ScriptError("record-sound start|stop [FILE.wav]");
  if (!recorder.recording()) throw ScriptError("record-sound stop without record-sound start");
  std::vector<float> samples = recorder.stop();
  auto& last = r.world().ensure<LastRecording>();
  last.rms_db = synth::rms_db(samples.data(), samples.size());
  last.made = true;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", double(samples.size()) / AudioClip::kSampleRate);
  std::string figures = std::string(seconds) + ", RMS " + decibels(last.rms_db) + ", peak " +
                        decibels(peak_db(samples));
  if (l.words.size() > 1) {
    // The whole remaining text is the file name, so it may contain blanks.
    std::string file = l.text_after(1);
    if (!save_wav(file, samples)) throw ScriptError("cannot write " + file);
    figures = file + ": " + figures;
  }
  r.world().log().info("sound " + figures);
}

void expect_sound_level(ScriptRunner& r, const ScriptLine& l) {
  const char* usage = "expect-sound-level MIN_DB MAX_DB|silence";
  l.need_words(1, usage);
  auto* last = r.world().find_service<LastRecording>();
  if (!last || !last->made) throw ScriptError("expect-sound-level needs a finished recording");
  if (l.words[0] == "silence") {
    // Any finite level fails here, however quiet.
    if (std::isfinite(last->rms_db))
      throw ScriptFailure("silence, saw a sound level of " + decibels(last->rms_db));
    return;
  }
  l.need_words(2, usage);
  double low = number_arg(l.words[0]), high = number_arg(l.words[1]);
  // With limits -20 and -15, a level of -18.2 passes. A silent recording lies below any finite
  // minimum and fails, and the negated form makes NaN fail too.
  if (!(last->rms_db >= low && last->rms_db <= high))
    throw ScriptFailure("a sound level within [" + decibels(low) + ", " + decibels(high) +
                        "], saw " + decibels(last->rms_db));
}

}  // namespace

void add_sound_commands(ScriptRunner& r) {
  r.add_command("record-sound", record_sound);
  r.add_command("expect-sound-level", expect_sound_level);
}

}  // namespace skycar
