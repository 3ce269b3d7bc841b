#pragma once
// The kinds the game and the ad layer talk in: which reward the next rewarded ad grants, which
// interstitial is meant, and which network a loaded-state question is about.
#include <array>
#include <span>
#include <string_view>

/// The reward the next rewarded ad grants; written by the screen that asks for the ad.
enum class videoConditions { DoubleDailyReward = 0, FreezTimer = 1, Unscrew = 2, UndoMove = 3, doublereward = 4 };

/// The normal interstitial, or the static one shown during start-up.
enum class InterstitialType { interstitial = 0, interstitialStatic = 1 };

/// Network argument of the loaded-state questions; only Admob can answer yes.
enum class CustomNetworks { Admob = 0, Applovin = 1 };

inline std::span<const std::string_view> enumNames(videoConditions) {
  static constexpr std::array<std::string_view, 5> names{"DoubleDailyReward", "FreezTimer", "Unscrew", "UndoMove",
                                                         "doublereward"};
  return names;
}
inline std::span<const std::string_view> enumNames(InterstitialType) {
  static constexpr std::array<std::string_view, 2> names{"interstitial", "interstitialStatic"};
  return names;
}
inline std::span<const std::string_view> enumNames(CustomNetworks) {
  static constexpr std::array<std::string_view, 2> names{"Admob", "Applovin"};
  return names;
}
