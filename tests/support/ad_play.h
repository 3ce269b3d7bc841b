#pragma once
// A headless game with the ad layer running, for the ad tests: scripts in the harness language
// drive it, and the trace is searched for what the ad network and the manager did.
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsManager_AdmobMediation.h"
#include "hud/UIManager.h"
#include "platform/harness/runner.h"
#include "support/test_game.h"

namespace testing_support {

struct AdPlayOptions {
  /// Build index to start in: level 5 by default.
  int scene = 6;
  std::string prefsJson = R"({"Freez": 1, "Freezcount": 0, "Level": 5, "levelnumber": 5})";
  std::uint64_t seed = 1;
};

class AdPlay {
 public:
  explicit AdPlay(AdPlayOptions options = {});

  /// Runs script lines (the harness language); a failure fails the test.
  void script(const std::string& text);
  /// Lets the network initialise and the start-up rewarded video load (8 s).
  void untilRewardedReady();

  AdsManager_AdmobMediation& ads() { return *AdsManager_AdmobMediation::Instance.get(); }
  UIManager& ui() { return *UIManager::INSTANCE; }

  /// Trace lines of kind "ad" of a network ("" any; the mediation network by default) for a
  /// format ("" any) and event ("" any).
  std::vector<nlohmann::json> adLines(std::string_view format, std::string_view event,
                                      std::string_view network = "mediation") const;
  /// Analytics events of that name (and parameter value, when given as text).
  std::vector<nlohmann::json> analytics(std::string_view name, std::string_view value = "") const;
  /// Writes of a preference key with that value.
  int prefWrites(std::string_view key, int value) const;
  /// The last time scale set, or 1 when none was.
  double lastTimeScale() const;

  TestGame game;
  pf::ScriptRunner runner;
};

}  // namespace testing_support
