#include "hud/UIManager.h"

void UIManager::FreezTime() {}
void UIManager::Unscrew() {}
void UIManager::UndoMove() {}
void UIManager::WatchVdoAdForFreezTime() {}
void UIManager::WatchVdoAdForUnscrew() {}
void UIManager::WatchVdoAdForUndoMove() {}
void UIManager::AnimateTimerText() {}
void UIManager::ExplodeAndDestroy(pf::Object&) {}
void UIManager::MoveBoltParents() {}
void UIManager::showPowerUpCounters() {}
