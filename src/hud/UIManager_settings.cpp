// The level's sound, music and vibration switches (in the pause panel). Each state lives in the
// store ("Sound", "Music", "Vibration": 1 is on, anything else off, absent is on), in this
// component's flag and in the switch's picture. The scene start copies store → flag → picture and
// volume; a toggle changes all three at once. Muting is by volume, never by stopping a source: the
// level's music keeps playing silently and is heard again the moment it is switched back on.
#include <string>
#include <string_view>

#include "hud/UIManager.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "progress/PrefKeys.h"

namespace {

bool storedOn(std::string_view key) { return pf::prefs().getInt(key, 1) == 1; }

void showPicture(const pf::Ref<pf::UiImage>& image, const std::string& picture) {
  if (pf::UiImage* i = image.get()) i->picture = picture;
}

void setVolume(const pf::Ref<pf::AudioSource>& source, float volume) {
  if (pf::AudioSource* s = source.get()) s->volume = volume;
}

void logState(bool on) { pf::log().info("Current state: {}", on ? "True" : "False"); }

// SettingsUi stops at the first part of the scene it needs and does not find: the level plays on
// with what was applied before it.
void missing(std::string_view what) {
  pf::log().error("Level settings: the scene has no {}; the remaining switches are left as they are", what);
}

// A toggle whose picture is missing still switches, stores and sets the volume.
void warnNoPicture(std::string_view what) {
  pf::log().warning("Level settings: the scene has no {}; the switch changes without its picture", what);
}

}  // namespace

void UIManager::SettingsUi() {
  pf::TextLabel* wallet = coinText.get();
  if (!wallet) return missing("coinText label");
  wallet->setText(std::to_string(pf::prefs().getInt(PrefKeys::Coins, 0)));
  Music = storedOn(PrefKeys::Music);
  Sound = storedOn(PrefKeys::Sound);
  Vibration = storedOn(PrefKeys::Vibration);
  if (!MusicBtnImg) return missing("MusicBtnImg picture");
  if (!BGMusic) return missing("BGMusic source");
  CheckMusic();
  if (!SoundBtnImg) return missing("SoundBtnImg picture");
  CheckSound();
  if (!VibrationBtnImg) return missing("VibrationBtnImg picture");
  CheckVibration();
}

void UIManager::CheckMusic() {
  showPicture(MusicBtnImg, Music ? MusicOn : MusicOff);
  setVolume(BGMusic, Music ? 1.0f : 0.0f);
}

void UIManager::CheckSound() {
  showPicture(SoundBtnImg, Sound ? SoundOn : SoundOff);
  // The listener's volume silences everything heard, the music too, and stays across scene loads.
  pf::audio().setListenerVolume(Sound ? 1.0f : 0.0f);
}

void UIManager::CheckVibration() { showPicture(VibrationBtnImg, Vibration ? VibrateOn : VibrateOff); }

void UIManager::ToggleMusic() {
  Music = !Music;
  if (!MusicBtnImg) warnNoPicture("MusicBtnImg picture");
  pf::prefs().setInt(PrefKeys::Music, Music ? 1 : 0);
  CheckMusic();
  logState(Music);
}

void UIManager::ToggleSounds() {
  Sound = !Sound;
  if (!SoundBtnImg) warnNoPicture("SoundBtnImg picture");
  pf::prefs().setInt(PrefKeys::Sound, Sound ? 1 : 0);
  CheckSound();  // the music source's own volume is left as it is
  logState(Sound);
}

void UIManager::ToggleVibration() {
  Vibration = !Vibration;
  if (!VibrationBtnImg) warnNoPicture("VibrationBtnImg picture");
  pf::prefs().setInt(PrefKeys::Vibration, Vibration ? 1 : 0);
  CheckVibration();
  logState(Vibration);
}
