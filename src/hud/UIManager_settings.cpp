#include "hud/UIManager.h"

void UIManager::SettingsUi() {}
void UIManager::ToggleSounds() {}
void UIManager::ToggleMusic() {}
void UIManager::ToggleVibration() {}
void UIManager::CheckSound() {}
void UIManager::CheckMusic() {}
void UIManager::CheckVibration() {}
