#pragma once
// The sound, music and vibration switches, shared by the menu and the level interface: both carry
// the same fields (Music, MusicBtnImg, MusicOn, MusicOff, BGMusic, Sound, ..., Vibration, ...).
// Each state lives in the store ("Sound", "Music", "Vibration": 1 is on, anything else off, absent
// is on), in the component's flag and in the switch's picture. A scene start copies store → flag →
// picture and volume; a toggle changes all three at once. Muting is by volume, never by stopping a
// source: music switched back on is heard again at once.
#include <string>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_image.h"
#include "progress/PrefKeys.h"

namespace switches {

inline bool storedOn(std::string_view key) { return pf::prefs().getInt(key, 1) == 1; }

inline void showPicture(const pf::Ref<pf::UiImage>& image, const std::string& picture) {
  if (pf::UiImage* i = image.get()) i->picture = picture;
}

/// A toggle whose picture is missing still switches, stores and sets the volume.
inline void store(std::string_view key, bool on, bool hasPicture, std::string_view picture) {
  if (!hasPicture) pf::log().warning("Settings: the scene has no {}; the switch changes without its picture", picture);
  pf::prefs().setInt(key, on ? 1 : 0);
  pf::log().info("Current state: {}", on ? "True" : "False");
}

/// Reads the three flags from the store.
template <class C>
void readStored(C& c) {
  c.Music = storedOn(PrefKeys::Music);
  c.Sound = storedOn(PrefKeys::Sound);
  c.Vibration = storedOn(PrefKeys::Vibration);
}

template <class C>
void showMusic(C& c) {
  showPicture(c.MusicBtnImg, c.Music ? c.MusicOn : c.MusicOff);
  if (pf::AudioSource* s = c.BGMusic.get()) s->volume = c.Music ? 1.0f : 0.0f;
}

template <class C>
void showSound(C& c) {
  showPicture(c.SoundBtnImg, c.Sound ? c.SoundOn : c.SoundOff);
  // The listener's volume silences everything heard, music included, and stays across scene loads.
  pf::audio().setListenerVolume(c.Sound ? 1.0f : 0.0f);
}

template <class C>
void showVibration(C& c) {
  showPicture(c.VibrationBtnImg, c.Vibration ? c.VibrateOn : c.VibrateOff);
}

template <class C>
void toggleMusic(C& c) {
  c.Music = !c.Music;
  store(PrefKeys::Music, c.Music, c.MusicBtnImg.get() != nullptr, "MusicBtnImg picture");
  showMusic(c);
}

/// The music source's own volume is left as it is.
template <class C>
void toggleSound(C& c) {
  c.Sound = !c.Sound;
  store(PrefKeys::Sound, c.Sound, c.SoundBtnImg.get() != nullptr, "SoundBtnImg picture");
  showSound(c);
}

template <class C>
void toggleVibration(C& c) {
  c.Vibration = !c.Vibration;
  store(PrefKeys::Vibration, c.Vibration, c.VibrationBtnImg.get() != nullptr, "VibrationBtnImg picture");
  showVibration(c);
}

}  // namespace switches
