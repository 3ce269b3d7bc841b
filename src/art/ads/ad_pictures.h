#pragma once
// The pictures of the ads the stand-in ad network shows, and of the loading backdrop before
// them: full-screen test ads (an interstitial, a static interstitial, a rewarded ad, a rewarded
// interstitial, an app-open ad), their close button, the consent form and the ad inspector's
// panel. Their words are the ad network's screen data (content/ads/mediation.json).
#include <string_view>

#include "art/art_namespace.h"
#include "platform/render/painters.h"
#include "platform/render/picture_style.h"
#include "platform/render/shapes.h"

namespace pf {
class Surface;
}

namespace boltfall::art {

/// "ad-interstitial", "ad-interstitialStatic", "ad-rewarded", "ad-rewardedInterstitial",
/// "ad-appOpen", "ad-close", "ad-loading-backdrop", "ad-consent-form", "ad-inspector".
bool isAdPicture(std::string_view name);
void drawAdPicture(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);
/// Registers them as one family of pictures.
void registerAdPictures(Painters& painters);

}  // namespace boltfall::art
