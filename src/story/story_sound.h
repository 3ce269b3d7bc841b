#pragma once
// The story scenes play their sounds only when the game has a sound registry: a level opened on
// its own (a tool, a test) goes through its ending in silence.
#include <string_view>

#include "services/AudioManager.h"

namespace story {

/// Plays `name` once (not looping) through the sound registry; nothing when there is none.
inline void playSound(std::string_view name) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name, false);
}

}  // namespace story
