#pragma once
// How the splash and the loading screen show a background scene load: the platform's progress
// climbs to 0.9 once the scene is read and holds there until activation is allowed.
#include <algorithm>
#include <cmath>
#include <string>

/// Progress of a background load that is read and waits for its activation gate.
inline constexpr float kSceneReadProgress = 0.9f;

/// The load's progress over 0.9, clamped to 0..1: a read scene counts as fully loaded.
inline float loadFraction(float progress) { return std::clamp(progress / kSceneReadProgress, 0.0f, 1.0f); }

/// `fraction` (clamped to 0..1) as a whole percentage rounded to nearest, halves away from zero:
/// 0.5 → "50%", 0.995 → "100%".
inline std::string percentText(float fraction) {
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  return std::to_string(std::lround(clamped * 100.0f)) + "%";
}
