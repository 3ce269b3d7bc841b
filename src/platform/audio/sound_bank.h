#pragma once
// The game's sound bank: every clip is synthesised by our own code (no sound files ship), mono
// 16-bit PCM at 44.1 kHz, peaks at about -6 dBFS. Clip names are lower case ("bolt", "wooddrop",
// "hit3", "music_menu"). Synthesis is deterministic; the OpenAL backend makes each clip on its
// first play and keeps it as an OpenAL buffer.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pf {

/// One synthesised sound.
struct Clip {
  static constexpr int kSampleRate = 44100;
  std::vector<std::int16_t> samples;
  /// Length in seconds of real time at pitch 1.
  double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

/// What the bank knows of a clip without making it.
struct ClipInfo {
  std::string_view name;
  /// Length in seconds of real time at pitch 1 (the clip has exactly this many samples, rounded).
  double seconds;
  /// Made to loop seamlessly (music); the others start and end in silence.
  bool loops;
};

/// The catalogue and the synthesis of every clip (no state).
class SoundBank {
 public:
  /// Every clip the bank can make, in a fixed order.
  static std::span<const ClipInfo> catalogue();
  /// The entry of a clip, or null for a name the bank does not know.
  static const ClipInfo* find(std::string_view name);
  /// Length in seconds of real time at pitch 1; 0 for unknown names. Makes nothing.
  static double lengthSeconds(std::string_view name);
  /// Synthesises a clip afresh (the same samples every time); empty for unknown names.
  static Clip synthesise(std::string_view name);
};

}  // namespace pf
