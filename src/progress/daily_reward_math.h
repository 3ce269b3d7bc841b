#pragma once
// The arithmetic of the daily reward calendar, apart from its buttons and the store.
#include <string>

namespace daily_reward {

/// Days in the calendar; day 6 is followed by day 0.
inline constexpr int kDays = 7;

/// The day after `day`.
int followingDay(int day);

/// Time left shown as "hh:mm:ss" from the whole seconds of `spanSeconds` (fraction dropped):
/// hours 00..23 only, since whole days are not shown, so a span of exactly 24 h reads 00:00:00.
/// A span of zero or less reads 00:00:00.
std::string countdownText(double spanSeconds);

/// The message shown when `amount` coins are paid: "100 Coins Rewarded!!!".
std::string rewardMessage(int amount);

}  // namespace daily_reward
