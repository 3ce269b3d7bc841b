#include "ads/AdsManager_Backup.h"

pf::Ref<AdsManager_Backup> AdsManager_Backup::Instance;

// Until the backup network is wired in, nothing is ever loaded.
bool AdsManager_Backup::IsInterstitialLoaded() const { return false; }
void AdsManager_Backup::ShowInterstitial(float) {}
bool AdsManager_Backup::IsRewardedLoaded() const { return false; }
void AdsManager_Backup::ShowRewardedAd() {}
