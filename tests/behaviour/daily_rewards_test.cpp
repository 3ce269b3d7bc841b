// The daily reward calendar in a small menu scene (tests/fixtures/scenes/reward_menu.json, which
// includes the game's calendar prefab): opening day, claims, the countdown, the week's wrap, a
// damaged stored time and a restart on the same data folder.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>

#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/time/date_time.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "progress/DailyRewardHandler.h"
#include "progress/daily_reward_math.h"
#include "app/game.h"
#include "support/test_game.h"

using testing_support::TempDir;
using testing_support::TestGame;
using testing_support::TestGameOptions;

namespace {

// 2026-12-23, mid-morning UTC: the local clock of every run here starts at this moment.
constexpr double kMorning = 1'798'020'000;
constexpr int kDay = 86400;

class Calendar {
 public:
  explicit Calendar(std::string prefsJson = "", std::filesystem::path dataDir = {}, double clockBase = kMorning)
      : game_(TestGameOptions{.scene = -1, .dataDir = std::move(dataDir), .prefsJson = std::move(prefsJson)}) {
    auto& e = game_.engine();
    e.device().setLocalClockBase(clockBase);
    e.scenes().loadBuildList(testing_support::testContentDir());
    e.scenes().setScenePath(1, testing_support::fixturePath("scenes/reward_menu.json").string());
    loaded_ = e.scenes().loadSceneNow(1);
    game_.frames(1);
    if (loaded_) object("DailyRewardPanel").setActive(true);
  }

  TestGame& game() { return game_; }
  bool loaded() const { return loaded_; }
  DailyRewardHandler& handler() { return *DailyRewardHandler::Instance.get(); }
  pf::Prefs& prefs() { return game_.engine().prefs(); }
  /// The object named `name`, shown or hidden (a missing one fails the test where it is used).
  pf::Object& object(std::string_view name) {
    for (pf::Object* o : game_.engine().world().objects())
      if (o->name() == name) return *o;
    throw std::runtime_error("no object named " + std::string(name));
  }
  bool shown(std::string_view name) { return object(name).activeInHierarchy(); }
  std::string text(std::string_view name) { return object(name).getComponent<pf::TextLabel>()->text(); }
  pf::Button& button(std::string_view name) { return *object(name).getComponent<pf::Button>(); }
  /// Taps a button of the calendar as the player would (only a usable button answers).
  void tap(std::string_view name) { button(name).click(); }
  void clock(double seconds) { game_.engine().device().advanceLocalClock(seconds); }
  /// One countdown tick and a little more.
  void tick() { game_.seconds(1.05); }

  /// "open", "claimed" or "locked", as the day's button says.
  std::string day(int n) {
    pf::Button& b = button("Day" + std::to_string(n));
    if (!b.enabled()) return "locked";
    return b.interactable() ? "open" : "claimed";
  }

 private:
  TestGame game_;
  bool loaded_ = false;
};

TEST(DailyRewards, FirstStartOpensDayOneWithTheClaimButtonAndNoCountdown) {
  Calendar c;
  ASSERT_TRUE(c.loaded());
  EXPECT_EQ(c.handler().currentDay, 0);
  EXPECT_EQ(c.day(1), "open");
  for (int n = 2; n <= 7; ++n) EXPECT_EQ(c.day(n), "locked") << n;
  EXPECT_TRUE(c.shown("ClaimReward"));
  EXPECT_FALSE(c.shown("GetDoubleReward"));
  EXPECT_FALSE(c.shown("countdownText"));
  EXPECT_EQ(c.prefs().getInt("CurrentDay", -1), 0);
  EXPECT_TRUE(pf::parseDateTime(c.prefs().getString("NextRewardTime")));
  EXPECT_FALSE(c.game().traceOf("flush").empty());
}

TEST(DailyRewards, AClaimPaysOnceShowsTheMessageForEightTenthsAndStartsTheCountdown) {
  Calendar c(R"({"Coins": 40})");
  c.game().frames(10);  // between two ticks of the countdown
  const int soundsBefore = c.object("CoinRewardSound").getComponent<pf::AudioSource>()->playCount();
  c.tap("ClaimReward");
  EXPECT_EQ(c.prefs().getInt("Coins"), 140);
  EXPECT_EQ(c.text("MenuCoinText"), "140");
  EXPECT_EQ(c.text("WarningMsg"), "100 Coins Rewarded!!!");
  EXPECT_TRUE(c.shown("WarnigPanel"));
  EXPECT_GT(c.object("CoinRewardSound").getComponent<pf::AudioSource>()->playCount(), soundsBefore);
  EXPECT_EQ(c.prefs().getInt("RewardClaimed"), 1);
  EXPECT_EQ(c.day(1), "claimed");
  EXPECT_FALSE(c.shown("ClaimReward"));
  EXPECT_TRUE(c.shown("GetDoubleReward"));
  EXPECT_TRUE(c.shown("countdownText"));
  EXPECT_EQ(c.text("countdownText"), "23:59:59")
      << "the countdown shows its time as it appears, not a blank until its next tick";

  c.game().seconds(0.75);
  EXPECT_TRUE(c.shown("WarnigPanel"));
  c.game().seconds(0.1);  // past 0.8 s, and the next tick of the countdown has come
  EXPECT_FALSE(c.shown("WarnigPanel"));
  EXPECT_EQ(c.text("countdownText"), "23:59:59");

  c.tap("Day1");  // the day is paid: its button no longer answers
  c.handler().ClaimReward();
  EXPECT_EQ(c.prefs().getInt("Coins"), 140);
  EXPECT_EQ(c.game().logTexts("warning").back(), "Reward already claimed or all rewards claimed.");
}

TEST(DailyRewards, TheDoubleRewardPaysTwiceOnceAndRestartsTheWaitWithoutAnAdItSaysSo) {
  Calendar c(R"({"Coins": 0})");
  c.tap("ClaimReward");
  c.tap("GetDoubleReward");
  EXPECT_EQ(c.text("WarningMsg"), "REWARDED AD NOT AVAILABLE !!! TRY AGAIN LATER ...");
  EXPECT_EQ(c.prefs().getInt("Coins"), 100);

  c.clock(3600);
  c.handler().ClaimDoubleReward();  // as the ad's reward dispatch does
  EXPECT_EQ(c.prefs().getInt("Coins"), 300);
  EXPECT_EQ(c.prefs().getInt("DoubleRewardClaimed"), 1);
  EXPECT_FALSE(c.shown("GetDoubleReward"));
  EXPECT_TRUE(c.shown("countdownText"));
  c.tick();
  EXPECT_EQ(c.text("countdownText").substr(0, 7), "23:59:5");  // a whole day again, not 23 h
  c.handler().ClaimDoubleReward();
  EXPECT_EQ(c.prefs().getInt("Coins"), 300);
  EXPECT_EQ(c.game().logTexts("warning").back(), "Double reward already claimed or conditions not met.");
}

TEST(DailyRewards, AWaitMovesOneDayHoweverLongThePlayerWasAwayAndTheWeekWraps) {
  Calendar c(R"({"Coins": 0})");
  c.tap("ClaimReward");
  c.clock(kDay);
  c.tick();
  EXPECT_EQ(c.handler().currentDay, 1);
  EXPECT_EQ(c.day(1), "claimed");
  EXPECT_EQ(c.day(2), "open");
  EXPECT_TRUE(c.shown("ClaimReward"));
  EXPECT_FALSE(c.shown("countdownText"));

  c.tap("ClaimReward");
  c.clock(5 * kDay);  // away for five days: still only the next day opens
  c.tick();
  c.tick();
  EXPECT_EQ(c.handler().currentDay, 2);
  EXPECT_EQ(c.prefs().getInt("CurrentDay"), 2);

  for (int day = 2; day < 7; ++day) {
    c.tap("ClaimReward");
    c.clock(kDay);
    c.tick();
  }
  EXPECT_EQ(c.handler().currentDay, 0);
  EXPECT_EQ(c.day(1), "open");
  EXPECT_EQ(c.day(7), "locked");
  const auto& amounts = c.handler().rewardAmounts;
  EXPECT_EQ(c.prefs().getInt("Coins"), std::accumulate(amounts.begin(), amounts.end(), 0));
}

struct DamagedCase {
  const char* what;
  const char* prefsJson;
  int dayAfterFirstTick;
  bool claimedAfterFirstTick;
  const char* warningNames;  // a part of the warning: the key and what it held
};

TEST(DailyRewards, ADamagedStoreKeepsTheCalendarGoingWithoutLosingADay) {
  const DamagedCase cases[] = {
      {"time in another form, day claimed",
       R"({"CurrentDay": 3, "RewardClaimed": 1, "NextRewardTime": "12/23/2026 06:01:07"})", 4, false,
       "\"NextRewardTime\" is \"12/23/2026 06:01:07\""},
      {"empty time, day claimed", R"({"CurrentDay": 3, "RewardClaimed": 1, "NextRewardTime": ""})", 4, false,
       "\"NextRewardTime\" is \"\""},
      {"a number for the time", R"({"CurrentDay": 3, "RewardClaimed": 1, "NextRewardTime": 5})", 4, false,
       "\"NextRewardTime\" is \"5\""},
      {"damaged time, day open", R"({"CurrentDay": 3, "RewardClaimed": 0, "NextRewardTime": "garbage"})", 3, false,
       "\"garbage\""},
      {"time far ahead (clock turned back)",
       R"({"CurrentDay": 3, "RewardClaimed": 1, "NextRewardTime": "9999-12-31T23:59:59+00:00"})", 3, true,
       "more than 86400 s ahead"},
      {"day outside the week", R"({"CurrentDay": 42, "RewardClaimed": 0})", 0, false, "\"CurrentDay\" is 42"},
  };
  for (const DamagedCase& d : cases) {
    SCOPED_TRACE(d.what);
    Calendar c(d.prefsJson);
    c.tick();
    EXPECT_EQ(c.handler().currentDay, d.dayAfterFirstTick);
    EXPECT_EQ(c.handler().rewardClaimed, d.claimedAfterFirstTick);
    const auto warnings = c.game().logTexts("warning");
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find(d.warningNames), std::string::npos) << warnings.front();
    // The calendar goes on (a claim, a wait, the next day) and the store reads back again.
    if (!c.handler().rewardClaimed) c.tap("ClaimReward");
    EXPECT_TRUE(c.handler().rewardClaimed);
    c.clock(kDay);
    c.tick();
    EXPECT_EQ(c.handler().currentDay, (d.dayAfterFirstTick + 1) % 7);
    EXPECT_TRUE(pf::parseDateTime(c.prefs().getString("NextRewardTime")));
  }
}

TEST(DailyRewards, TheCalendarSurvivesARestartOnTheSameDataFolder) {
  TempDir data;
  {
    Calendar first(R"({"Coins": 0})", data.path());
    first.tap("ClaimReward");
    first.clock(kDay);
    first.tick();
    first.tap("ClaimReward");  // day 2 claimed, its wait begun
  }
  Calendar second("", data.path(), kMorning + kDay + 3 * 3600);
  EXPECT_EQ(second.handler().currentDay, 1);
  EXPECT_TRUE(second.handler().rewardClaimed);
  EXPECT_FALSE(second.handler().doubleRewardClaimed);
  EXPECT_EQ(second.day(1), "claimed");
  EXPECT_EQ(second.day(2), "claimed");
  EXPECT_TRUE(second.shown("GetDoubleReward"));
  EXPECT_EQ(second.prefs().getInt("Coins"), 250);
  second.tick();
  EXPECT_EQ(second.text("countdownText").substr(0, 2), "21");  // about 21 h of the wait are left
}

TEST(DailyRewards, CountdownShowsHoursMinutesAndSecondsOfTheDayOnly) {
  const std::pair<double, const char*> cases[] = {
      {86399.5, "23:59:59"}, {86400, "00:00:00"}, {3661, "01:01:01"}, {59.99, "00:00:59"}, {0, "00:00:00"},
      {-5, "00:00:00"},      {90061, "01:01:01"},
  };
  for (auto [span, text] : cases) EXPECT_EQ(daily_reward::countdownText(span), text) << span;
}

}  // namespace
