/*
 * Holds the shared reference that onAwake points at the newest LevelInfo.
 */
#include "puzzle/LevelInfo.h"

pf::Ref<LevelInfo> LevelInfo::instance;
