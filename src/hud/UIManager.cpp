#include "hud/UIManager.h"

pf::Ref<UIManager> UIManager::INSTANCE;

void UIManager::fields(pf::FieldVisitor& v) {
  pf::field(v, "SingleCoin", SingleCoin);
  pf::field(v, "MultipleCoin", MultipleCoin);
  pf::field(v, "TargetObj", TargetObj);
  pf::field(v, "coinText", coinText);
  pf::field(v, "win", win);
  pf::field(v, "pin", pin);
  pf::field(v, "fill", fill);
  pf::field(v, "DestroyScrew", DestroyScrew);
  pf::field(v, "unscrewing", unscrewing);
}

void UIManager::onAwake() { INSTANCE = this; }
