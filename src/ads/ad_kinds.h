#pragma once
// The kinds the game and the ad layer talk in. Their value names are written as text (in
// analytics events, the identifier validity cache and log lines), so each has a names table
// that gives exactly those texts, and enumName() to look one up.
#include <array>
#include <span>
#include <string_view>

/// The reward the next rewarded ad grants; written by the screen that asks for the ad.
enum class videoConditions { DoubleDailyReward = 0, FreezTimer = 1, Unscrew = 2, UndoMove = 3, doublereward = 4 };

/// State of the mediation network's initialisation.
enum class InitilizeStatus { None = 0, Initilizing = 1, Initilized = 2, Failed = 3 };
/// The two banners.
enum class BannerType { SmallBannerType = 0, LargeBannerType = 1 };
/// The normal interstitial, or the static one shown during start-up.
enum class InterstitialType { interstitial = 0, interstitialStatic = 1 };
/// The rewarded video, or the rewarded interstitial that stands in for it.
enum class RewardedType { rewardedVideo = 0, rewardedInterstitial = 1 };
/// Network argument of the loaded-state questions; only Admob can answer yes.
enum class CustomNetworks { Admob = 0, Applovin = 1 };

/// Ad analytics: the event of each ad kind, its parameter, and the status values.
enum class EventName {
  Ad_Initilization = 0,
  Ad_SmallBanner = 1,
  Ad_SmallBannerGamePlay = 2,
  Ad_LargeBanner = 3,
  Ad_AdaptiveBanner = 4,
  Ad_SmartBanner = 5,
  Ad_Interstitial = 6,
  Ad_InterstitialStatic = 7,
  Ad_InterstitialWithoutFB = 8,
  Ad_RewardedVideo = 9,
  Ad_RewardedInterstitial = 10,
  Ad_AppOpen = 11
};
enum class ParameterKey { myParameter = 0, ECPM = 1 };
enum class ParameterValue { AdRequestSend = 0, AdRequestSuccess = 1, AdRequestFail = 2, AdShow = 3 };

/// Banner positions, as the mediation network numbers them.
namespace AdPosition {
inline constexpr int Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6;
}

inline std::span<const std::string_view> enumNames(videoConditions) {
  static constexpr std::array<std::string_view, 5> names{"DoubleDailyReward", "FreezTimer", "Unscrew", "UndoMove",
                                                         "doublereward"};
  return names;
}
inline std::span<const std::string_view> enumNames(InitilizeStatus) {
  static constexpr std::array<std::string_view, 4> names{"None", "Initilizing", "Initilized", "Failed"};
  return names;
}
inline std::span<const std::string_view> enumNames(BannerType) {
  static constexpr std::array<std::string_view, 2> names{"SmallBannerType", "LargeBannerType"};
  return names;
}
inline std::span<const std::string_view> enumNames(InterstitialType) {
  static constexpr std::array<std::string_view, 2> names{"interstitial", "interstitialStatic"};
  return names;
}
inline std::span<const std::string_view> enumNames(RewardedType) {
  static constexpr std::array<std::string_view, 2> names{"rewardedVideo", "rewardedInterstitial"};
  return names;
}
inline std::span<const std::string_view> enumNames(CustomNetworks) {
  static constexpr std::array<std::string_view, 2> names{"Admob", "Applovin"};
  return names;
}
inline std::span<const std::string_view> enumNames(EventName) {
  static constexpr std::array<std::string_view, 12> names{
      "Ad_Initilization",  "Ad_SmallBanner",        "Ad_SmallBannerGamePlay",   "Ad_LargeBanner",
      "Ad_AdaptiveBanner", "Ad_SmartBanner",        "Ad_Interstitial",          "Ad_InterstitialStatic",
      "Ad_InterstitialWithoutFB", "Ad_RewardedVideo", "Ad_RewardedInterstitial", "Ad_AppOpen"};
  return names;
}
inline std::span<const std::string_view> enumNames(ParameterKey) {
  static constexpr std::array<std::string_view, 2> names{"myParameter", "ECPM"};
  return names;
}
inline std::span<const std::string_view> enumNames(ParameterValue) {
  static constexpr std::array<std::string_view, 4> names{"AdRequestSend", "AdRequestSuccess", "AdRequestFail",
                                                         "AdShow"};
  return names;
}

/// The text of an enumeration value ("" for a value outside its table).
template <class E>
std::string_view enumName(E value) {
  auto names = enumNames(value);
  const auto i = static_cast<std::size_t>(value);
  return i < names.size() ? names[i] : std::string_view();
}
