#pragma once
// Clips for the engine's sound tests: the engine's bank is empty until a game registers its own,
// so these tests register plain tones, at the lengths their cases count on.
namespace pf {
class SoundBank;
}

namespace testing_support {

/// "tone", "tick", "chime", "knock", "jingle", "clack", "siren" and the looping "loop-a" and
/// "loop-b", each a 440 Hz tone.
void registerTestClips(pf::SoundBank& bank);

}  // namespace testing_support
