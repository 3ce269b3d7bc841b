#pragma once
// The game's colours in one place: warm wood on a deep blue-green felt board, brass bolts and
// gold coins, a cream interface with a friendly green for actions.
#include "art/art_namespace.h"
#include "platform/render/rgba.h"

namespace boltfall::art::palette {

// The table around the board and the bars beside a letterboxed picture.
inline constexpr Color kTableTop = hexColor(0x123a40);
inline constexpr Color kTableBottom = hexColor(0x0a2227);
inline constexpr Color kBars = hexColor(0x061417);

// The felt board.
inline constexpr Color kFeltCentre = hexColor(0x23716a);
inline constexpr Color kFeltEdge = hexColor(0x195852);
inline constexpr Color kFeltBorder = hexColor(0x3c8f84);
inline constexpr Color kFeltRim = hexColor(0x0e3834);
inline constexpr Color kHole = hexColor(0x07201e);
inline constexpr Color kHoleFloor = hexColor(0x0f302d);
inline constexpr Color kHoleLip = hexColor(0x4a9d92);

// Shadows on the felt.
inline constexpr Color kShadow = hexColor(0x021110, 0.42f);

// Brass bolts.
inline constexpr Color kBrassRim = hexColor(0x7c5a1c);
inline constexpr Color kBrassFace = hexColor(0xd8aa44);
inline constexpr Color kBrassLight = hexColor(0xfbe7a4);
inline constexpr Color kBrassSlot = hexColor(0x4e360f);
inline constexpr Color kSteel = hexColor(0xa9b4bc);
inline constexpr Color kSteelDark = hexColor(0x5f6b74);

// Gold: coins and keys.
inline constexpr Color kGold = hexColor(0xf5c542);
inline constexpr Color kGoldDark = hexColor(0xb07c16);
inline constexpr Color kGoldLight = hexColor(0xfff0b0);

// Locks.
inline constexpr Color kLockBody = hexColor(0xc0483c);
inline constexpr Color kLockShackle = hexColor(0xb9c3ca);

// Interface.
inline constexpr Color kPanel = hexColor(0xfff6e6);
inline constexpr Color kButton = hexColor(0x4fbf6a);
inline constexpr Color kBarTrack = hexColor(0x0a2227, 0.55f);
inline constexpr Color kBarFill = hexColor(0xf2b643);
inline constexpr Color kIcon = hexColor(0xffffff);
inline constexpr Color kIce = hexColor(0x8fdcff);
inline constexpr Color kOffSlash = hexColor(0xe0564a);
inline constexpr Color kUiShadow = hexColor(0x000000, 0.30f);

}  // namespace boltfall::art::palette
