/*
 * Forwards a press on its bolt to the shared TouchBolt, if one exists.
 */
#include "puzzle/BoltPick.h"

#include "puzzle/TouchBolt.h"

void BoltPick::onPointerDown() {
  if (TouchBolt* touch = TouchBolt::instance.get()) touch->boltfunction(gameObject());
}
