#include "hud/UIManager.h"

pf::Ref<UIManager> UIManager::INSTANCE;

void UIManager::fields(pf::FieldVisitor& v) { pf::field(v, "win", win); }

void UIManager::onAwake() { INSTANCE = this; }
