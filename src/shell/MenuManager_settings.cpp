// The menu's sound, music and vibration switches. Each state lives in the store ("Sound",
// "Music", "Vibration": 1 is on, anything else off, absent is on), in the menu's flag and in the
// switch's picture; the scene start copies store → flag → picture and volume, a toggle changes all
// three at once. Muting is by volume, never by stopping a source: music switched back on is heard
// again at once.
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "progress/PrefKeys.h"
#include "shell/MenuManager.h"

namespace {

void showPicture(const pf::Ref<pf::UiImage>& image, const std::string& picture) {
  if (pf::UiImage* i = image.get()) i->picture = picture;
}

void setVolume(const pf::Ref<pf::AudioSource>& source, float volume) {
  if (pf::AudioSource* s = source.get()) s->volume = volume;
}

bool storedOn(std::string_view key) { return pf::prefs().getInt(key, 1) == 1; }

void logState(bool on) { pf::log().info("Current state: {}", on ? "True" : "False"); }

}  // namespace

void MenuManager::SetSettingsUi() {
  Music = storedOn(PrefKeys::Music);
  Sound = storedOn(PrefKeys::Sound);
  Vibration = storedOn(PrefKeys::Vibration);
  CheckMusic();
  CheckSound();
  CheckVibration();
}

void MenuManager::CheckMusic() {
  showPicture(MusicBtnImg, Music ? MusicOn : MusicOff);
  setVolume(BGMusic, Music ? 1.0f : 0.0f);
}

void MenuManager::CheckSound() {
  showPicture(SoundBtnImg, Sound ? SoundOn : SoundOff);
  // The listener's volume silences everything heard, music included, and carries into the
  // scenes loaded after the menu.
  pf::audio().setListenerVolume(Sound ? 1.0f : 0.0f);
}

void MenuManager::CheckVibration() { showPicture(VibrationBtnImg, Vibration ? VibrateOn : VibrateOff); }

void MenuManager::ToggleMusic() {
  Music = !Music;
  pf::prefs().setInt(PrefKeys::Music, Music ? 1 : 0);
  CheckMusic();
  logState(Music);
}

void MenuManager::ToggleSounds() {
  Sound = !Sound;
  pf::prefs().setInt(PrefKeys::Sound, Sound ? 1 : 0);
  CheckSound();  // the music source's own volume is left as it is
  logState(Sound);
}

void MenuManager::ToggleVibration() {
  Vibration = !Vibration;
  pf::prefs().setInt(PrefKeys::Vibration, Vibration ? 1 : 0);
  CheckVibration();
  logState(Vibration);
}
