#include "progress/daily_reward_math.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace daily_reward {

int followingDay(int day) { return day < kDays - 1 ? day + 1 : 0; }

std::string countdownText(double spanSeconds) {
  // Far beyond any wait (and NaN) is cut off before the conversion to whole seconds.
  constexpr double kLongest = 1e15;
  const auto whole = spanSeconds > 0 ? static_cast<std::int64_t>(std::floor(std::fmin(spanSeconds, kLongest))) : std::int64_t{0};
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
}

std::string rewardMessage(int amount) { return fmt::format("{} Coins Rewarded!!!", amount); }

}  // namespace daily_reward
