#pragma once
// Sound: the listener (global volume and pause) and the backend that makes sources audible.
// This build has a silent backend only; sources keep their full state (clip, volume, pitch, loop,
// playing or paused), so the game behaves the same with or without a sound device.
#include <string>

namespace pf {

class Audio {
 public:
  /// Global volume of everything heard, 0..1.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float v) { listenerVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  /// Pauses every sound at once (application in the background).
  bool listenerPaused() const { return listenerPaused_; }
  void setListenerPaused(bool p) { listenerPaused_ = p; }
  /// Name of the backend in use ("silent" when there is no sound device or the run is headless).
  const std::string& backendName() const { return backend_; }

 private:
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
  std::string backend_ = "silent";
};

}  // namespace pf
