#pragma once
// Sound: the listener (global volume and pause), the mixer groups, and the backend that makes
// sources audible. Until open() it plays silently; sources keep their full state (clip, volume,
// pitch, loop, playing or paused) whatever the backend, so the game behaves the same with or
// without a sound device.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_bank.h"

namespace pf {

class AudioBackend;
class AudioSource;
class Log;

class Audio {
 public:
  /// Starts with the silent backend.
  Audio();
  /// Closes the device; sources still live lose their voices.
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Chooses the backend, once at start-up. Headless runs play silently; windowed runs try
  /// OpenAL's default device and play silently when there is none. The environment variable
  /// BOLTFALL_AUDIO overrides the choice: "openal" tries OpenAL even headless, "silent" never
  /// tries it. The choice is logged once. Sources already live move to the new backend (those
  /// playing start again from the beginning). `log` must outlive this object.
  void open(bool headless, Log& log);
  /// Back to the silent backend: stops OpenAL's thread and closes the device (call at shutdown).
  void close();
  /// Once a frame: `realSeconds` of real time since the last call (not scaled by the time
  /// scale). Applies changed volumes, pitches and loop flags, and ends sources whose clip is over.
  void update(double realSeconds);

  /// Global volume of everything heard, 0..1.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float v);
  /// The game's own pause of every sound at once (a pause screen); they go on where they were.
  bool listenerPaused() const { return listenerPaused_; }
  void setListenerPaused(bool p);
  /// The engine's pause of every sound while the application is in the background. Kept apart
  /// from the game's own pause, so that coming back never undoes a pause the game made, and the
  /// game saving and restoring its own pause around the background never undoes this one.
  /// Sounds are heard only when neither is on.
  bool backgroundPaused() const { return backgroundPaused_; }
  void setBackgroundPaused(bool p);

  /// Volume of a mixer group ("Effects", "Music", ...), 0..1; 1 for groups never set. A source's
  /// volume is multiplied by its group's.
  float groupVolume(std::string_view group) const;
  void setGroupVolume(std::string_view group, float v);

  /// The clips sources can play, registered by the game at start-up. Every backend reads it.
  SoundBank& bank() { return bank_; }
  const SoundBank& bank() const { return bank_; }

  /// Name of the backend in use: "silent" or "openal".
  const std::string& backendName() const { return backendName_; }

 private:
  friend class AudioSource;
  // For AudioSource: a voice while it is live, and what it asks of it.
  void attach(AudioSource& s);
  void detach(AudioSource& s);
  void play(AudioSource& s);
  void pause(AudioSource& s);
  void stop(AudioSource& s);
  // Sends the source's volume, pitch and loop flag when they changed since last sent.
  void apply(AudioSource& s, bool force);
  void use(std::unique_ptr<AudioBackend> backend);

  SoundBank bank_;  // outlives every backend
  std::unique_ptr<AudioBackend> backend_;
  std::string backendName_;
  std::vector<AudioSource*> sources_;  // live sources, each with a voice; not owned
  std::map<std::string, float, std::less<>> groups_;
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
  bool backgroundPaused_ = false;
};

}  // namespace pf
