// The menu's sound, music and vibration switches; the rules they share with the level's are in
// hud/settings_switches.h.
#include "hud/settings_switches.h"
#include "shell/MenuManager.h"

void MenuManager::SetSettingsUi() {
  switches::readStored(*this);
  CheckMusic();
  CheckSound();
  CheckVibration();
}

void MenuManager::CheckMusic() { switches::showMusic(*this); }
void MenuManager::CheckSound() { switches::showSound(*this); }
void MenuManager::CheckVibration() { switches::showVibration(*this); }
void MenuManager::ToggleMusic() { switches::toggleMusic(*this); }
void MenuManager::ToggleSounds() { switches::toggleSound(*this); }
void MenuManager::ToggleVibration() { switches::toggleVibration(*this); }
