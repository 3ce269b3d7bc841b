#pragma once
// The sound registry: every sound effect of the game is played by name through it ("Bolt",
// "WoodDrop", "Win", ...). It lives on one object that survives scene loads; a second registry
// that comes with a later scene removes itself.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "services/Sound.h"

class AudioManager final : public pf::Component {
 public:
  /// The live registry; null when none exists (callers then play nothing).
  static pf::Ref<AudioManager> instance;

  /// Output group of every source the registry makes.
  std::string mixerGroup;
  /// The records, in editor order; for duplicate names the first wins.
  std::vector<Sound> sounds;
  /// Position in the hit-sound cycle of HitMethod (hit0 .. hit5); not stored between runs.
  int hitNo = 0;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;

  /// Plays the named sound from the beginning with its loop flag set to `loop`.
  void Play(std::string_view sound, bool loop);
  /// Pauses the named sound.
  void Pause(std::string_view sound);
  /// Plays the named sound without touching its loop flag.
  void PlayIt(std::string_view sound);
  /// Plays the next sound of the hit cycle: hit0, hit1, ... hit5, hit0, ...
  void HitMethod();

 private:
  Sound* find(std::string_view name);
  /// A fresh random volume and pitch around the record's base values.
  void randomiseLevel(Sound& s);
  void traceRequest(std::string_view op, std::string_view name, bool loop, bool found);
};
