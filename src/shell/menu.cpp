#include "shell/menu.h"

#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "progress/PrefKeys.h"
#include "progress/counters.h"

void menu::onStart() {
  const int levelNumber = counters::read(PrefKeys::levelnumber, 1);
  const int sceneCount = pf::scenes().sceneCount();
  // Past the last scene: any of build indices 1 to sceneCount - 2.
  const int index = levelNumber > sceneCount - 1 ? pf::random().rangeInt(1, sceneCount - 1) : levelNumber;
  pf::scenes().loadScene(index);
}
