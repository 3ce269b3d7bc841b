#pragma once
// The sound bank: every clip is synthesised (no sound files ship) from a recipe the game
// registers by name at start-up, mono 16-bit PCM at 44.1 kHz. Synthesis is deterministic when
// the recipe is; the OpenAL backend makes each clip on its first play and keeps it as an OpenAL
// buffer, the silent backend only counts its length. A name with no recipe makes no clip.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"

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
  std::string name;
  /// Length in seconds of real time at pitch 1 (the clip has exactly this many samples, rounded).
  double seconds = 0;
  /// Made to loop seamlessly (music); the others start and end in silence.
  bool loops = false;
};

/// Writes a clip into `samples`, which already has the clip's length in silence.
using ClipRecipe = void (*)(synth::Samples& samples);

class SoundBank {
 public:
  /// Adds the recipe of clip `info.name`, or replaces the one registered before. A recipe that
  /// is null, or a length that is not positive, is ignored.
  void add(ClipInfo info, ClipRecipe recipe);
  /// Every clip the bank can make, in the order first registered.
  std::vector<ClipInfo> catalogue() const;
  /// The entry of a clip, or null for a name the bank does not know.
  const ClipInfo* find(std::string_view name) const;
  /// Length in seconds of real time at pitch 1; 0 for unknown names. Makes nothing.
  double lengthSeconds(std::string_view name) const;
  /// Synthesises a clip afresh (levelled, and faded at its ends unless it loops); empty for
  /// unknown names.
  Clip synthesise(std::string_view name) const;
  /// Moves on with every recipe added or replaced: what was worked out from the bank holds while
  /// it stays.
  std::uint64_t version() const { return version_; }

 private:
  struct Entry {
    ClipInfo info;
    ClipRecipe recipe;
    int order;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  int added_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace pf
