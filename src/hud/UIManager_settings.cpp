// The level's sound, music and vibration switches (in the pause panel); the rules they share with
// the menu's are in settings_switches.h.
#include <string>
#include <string_view>

#include "hud/UIManager.h"
#include "hud/settings_switches.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "progress/PrefKeys.h"
#include "progress/counters.h"

namespace {

// SettingsUi stops at the first part of the scene it needs and does not find: the level plays on
// with what was applied before it.
void missing(std::string_view what) {
  pf::log().error("Level settings: the scene has no {}; the remaining switches are left as they are", what);
}

}  // namespace

void UIManager::SettingsUi() {
  pf::TextLabel* wallet = coinText.get();
  if (!wallet) return missing("coinText label");
  wallet->setText(std::to_string(counters::read(PrefKeys::Coins)));
  switches::readStored(*this);
  if (!MusicBtnImg) return missing("MusicBtnImg picture");
  if (!BGMusic) return missing("BGMusic source");
  CheckMusic();
  if (!SoundBtnImg) return missing("SoundBtnImg picture");
  CheckSound();
  if (!VibrationBtnImg) return missing("VibrationBtnImg picture");
  CheckVibration();
}

void UIManager::CheckMusic() { switches::showMusic(*this); }
void UIManager::CheckSound() { switches::showSound(*this); }
void UIManager::CheckVibration() { switches::showVibration(*this); }
void UIManager::ToggleMusic() { switches::toggleMusic(*this); }
void UIManager::ToggleSounds() { switches::toggleSound(*this); }
void UIManager::ToggleVibration() { switches::toggleVibration(*this); }
