#pragma once
// The ad formats of the stand-in ad networks, named as the harness names them.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace pf::ads {

enum class AdFormat { Banner, Interstitial, InterstitialStatic, Rewarded, RewardedInterstitial, AppOpen };

inline constexpr std::size_t kFormatCount = 6;
inline constexpr std::array<std::string_view, kFormatCount> kFormatNames{
    "banner", "interstitial", "interstitialStatic", "rewarded", "rewardedInterstitial", "appOpen"};

inline std::string_view formatName(AdFormat f) { return kFormatNames[static_cast<std::size_t>(f)]; }
inline std::optional<AdFormat> formatFromName(std::string_view name) {
  for (std::size_t i = 0; i < kFormatCount; ++i)
    if (kFormatNames[i] == name) return static_cast<AdFormat>(i);
  return std::nullopt;
}
/// Whether the format covers the whole screen when shown.
inline bool isFullScreen(AdFormat f) { return f != AdFormat::Banner; }
/// Whether watching it earns a reward.
inline bool isRewarding(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

}  // namespace pf::ads
