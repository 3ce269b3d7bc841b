#include "ads/AdsManager_AdmobMediation.h"

#include "platform/device/device.h"
#include "platform/engine.h"

pf::Ref<AdsManager_AdmobMediation> AdsManager_AdmobMediation::Instance;

// Until the ad network is wired in, nothing is ever loaded: the questions answer no and the
// requests do nothing, so every caller takes its "no ad" path.
bool AdsManager_AdmobMediation::IsInternetConnection() const { return pf::device().networkReachable(); }
bool AdsManager_AdmobMediation::IsInterstitialLoaded(InterstitialType) const { return false; }
void AdsManager_AdmobMediation::ShowInterstitial(InterstitialType, float) {}
bool AdsManager_AdmobMediation::IsRewardedLoaded() const { return false; }
void AdsManager_AdmobMediation::ShowRewardedAd() {}
