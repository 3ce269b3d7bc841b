#pragma once
// Everything the game remembers between runs, in one table: every key of the player's store, its
// type, the default its readers assume and who writes it. Code names keys only through these
// constants, so a typo is a compile error and a search finds every reader of a key.
#include <array>
#include <string_view>

namespace PrefKeys {

// Level progress
inline constexpr std::string_view Level = "Level";                    // level being played; 0 at first
inline constexpr std::string_view levelnumber = "levelnumber";        // highest unlocked level
inline constexpr std::string_view SpriteIndex = "SpriteIndex";        // picture band of the progress bar
inline constexpr std::string_view CurrentLevel = "CurrentLevel";      // highest level won: the stepped bar's seed
inline constexpr std::string_view PreviousCompletedLevel = "PreviousCompletedLevel";
inline constexpr std::string_view AllLevelsWon = "AllLevelsWon";      // the last level has been won (1)
// Coins
inline constexpr std::string_view Coins = "Coins";                    // the wallet
inline constexpr std::string_view CoinCollected = "CoinCollected";    // coins earned in this level
inline constexpr std::string_view GiftLevel = "GiftLevel";            // the last level whose win paid the group gift
// Power-ups
inline constexpr std::string_view Freez = "Freez";                    // freeze time unlocked (1)
inline constexpr std::string_view Freezcount = "Freezcount";          // freeze-time charges
inline constexpr std::string_view Unscrew = "Unscrew";                // unscrew unlocked (1)
inline constexpr std::string_view Unscrewcount = "Unscrewcount";      // unscrew charges
inline constexpr std::string_view Undo = "Undo";                      // undo unlocked: nothing writes it
inline constexpr std::string_view Undocount = "Undocount";
inline constexpr std::string_view MsgShow = "MsgShow";                // an unlock message was shown
// Settings
inline constexpr std::string_view Sound = "Sound";                    // sound effects on (1)
inline constexpr std::string_view Music = "Music";                    // music on (1)
inline constexpr std::string_view Vibration = "Vibration";            // vibration on (1)
// Daily rewards
inline constexpr std::string_view CurrentDay = "CurrentDay";          // reward day 0..6
inline constexpr std::string_view RewardClaimed = "RewardClaimed";
inline constexpr std::string_view DoubleRewardClaimed = "DoubleRewardClaimed";
inline constexpr std::string_view NextRewardTime = "NextRewardTime";  // text: local date and time
// Advertising
inline constexpr std::string_view RemoveAds = "RemoveAds";            // default of the mediation manager's key
inline constexpr std::string_view REMOVEADS = "REMOVEADS";            // default of the backup network's key
inline constexpr std::string_view isResession = "isResession";        // start-up ad requests ran once
inline constexpr std::string_view IsLowTotalRAM = "IsLowTotalRAM";
inline constexpr std::string_view AppOpenId = "App Open";             // cached validity of unit identifiers
inline constexpr std::string_view SmallBannerId = "Small Banner";
inline constexpr std::string_view LargeBannerId = "Large Banner";
inline constexpr std::string_view InterstitialId = "interstitial";
inline constexpr std::string_view InterstitialStaticId = "interstitialStatic";
inline constexpr std::string_view RewardedVideoId = "rewardedVideo";
inline constexpr std::string_view RewardedInterstitialId = "rewardedInterstitial";

enum class Type { Int, Text };

struct KeyInfo {
  std::string_view key;
  Type type;
  /// What a reader assumes when the key is absent (the most common reader; some differ, see below).
  int defaultValue;
  std::string_view meaning;
};

/// The whole store. Where readers disagree on a default, `meaning` says so.
inline constexpr std::array kAll{
    KeyInfo{Level, Type::Int, 0, "level being played or about to be; +1 once per won level"},
    KeyInfo{levelnumber, Type::Int, 1, "highest unlocked level, never past the last level (the next-level check and analytics read 0)"},
    KeyInfo{SpriteIndex, Type::Int, 0, "picture band 1..13 of the stepped progress bar"},
    KeyInfo{CurrentLevel, Type::Int, 0, "highest level won; seeds the stepped progress bar's step"},
    KeyInfo{PreviousCompletedLevel, Type::Int, 0, "level the progress strip last showed; never read"},
    KeyInfo{AllLevelsWon, Type::Int, 0, "the last level of the build has been won: the menu says so"},
    KeyInfo{Coins, Type::Int, 0, "the wallet"},
    KeyInfo{CoinCollected, Type::Int, 0, "coins earned in the current level; 0 at level start"},
    KeyInfo{GiftLevel, Type::Int, 0, "the last level whose win filled the win screen's group bar and paid its gift"},
    KeyInfo{Freez, Type::Int, 0, "freeze time unlocked by winning the level started with Level 4"},
    KeyInfo{Freezcount, Type::Int, 0, "freeze-time charges"},
    KeyInfo{Unscrew, Type::Int, 0, "unscrew unlocked by winning the level started with Level 8"},
    KeyInfo{Unscrewcount, Type::Int, 0, "unscrew charges"},
    KeyInfo{Undo, Type::Int, 0, "undo unlocked; nothing writes it"},
    KeyInfo{Undocount, Type::Int, 0, "undo charges; read, never used"},
    KeyInfo{MsgShow, Type::Int, 0, "one flag for all power-ups: an unlock message was shown"},
    KeyInfo{Sound, Type::Int, 1, "sound effects on"},
    KeyInfo{Music, Type::Int, 1, "background music on"},
    KeyInfo{Vibration, Type::Int, 1, "vibration on"},
    KeyInfo{CurrentDay, Type::Int, 0, "reward day 0..6; absent resets the calendar"},
    KeyInfo{RewardClaimed, Type::Int, 0, "today's reward claimed"},
    KeyInfo{DoubleRewardClaimed, Type::Int, 0, "today's double reward claimed"},
    KeyInfo{NextRewardTime, Type::Text, 0, "earliest moment of the next reward day (local date and time)"},
    KeyInfo{RemoveAds, Type::Int, 0, "ads removed (mediation manager's default key)"},
    KeyInfo{REMOVEADS, Type::Int, 0, "ads removed (backup network's default key)"},
    KeyInfo{isResession, Type::Int, 0, "the start-up ad requests have run once on this device"},
    KeyInfo{IsLowTotalRAM, Type::Int, 0, "cached verdict of the backup network's total-memory gate"},
    KeyInfo{AppOpenId, Type::Int, 0, "cached validity of the app-open unit identifier"},
    KeyInfo{SmallBannerId, Type::Int, 0, "cached validity of the small banner unit identifier"},
    KeyInfo{LargeBannerId, Type::Int, 0, "cached validity of the large banner unit identifier"},
    KeyInfo{InterstitialId, Type::Int, 0, "cached validity of the interstitial unit identifier"},
    KeyInfo{InterstitialStaticId, Type::Int, 0, "cached validity of the static interstitial unit identifier"},
    KeyInfo{RewardedVideoId, Type::Int, 0, "cached validity of the rewarded video unit identifier"},
    KeyInfo{RewardedInterstitialId, Type::Int, 0, "cached validity of the rewarded interstitial unit identifier"},
};

}  // namespace PrefKeys
