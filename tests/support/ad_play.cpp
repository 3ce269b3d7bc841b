/*
 * Runs a headless game from harness scripts and answers questions about the run from its trace.
 * The game is built first, since the runner works on its engine, and the runner is configured
 * before a script can use it. Scripts and passing frames drive the ads, and the query methods then
 * search the trace again on each call, keeping no counts of their own.
 */
#include "support/ad_play.h"

#include <gtest/gtest.h>

#include "platform/harness/script.h"
#include "app/game.h"

namespace testing_support {

AdPlay::AdPlay(AdPlayOptions options)
    : game(TestGameOptions{.scene = options.scene, .seed = options.seed, .prefsJson = options.prefsJson}),
      runner(game.engine(), "test") {
  boltfall::configureRunner(runner);
}

void AdPlay::script(const std::string& text) {
  pf::ParsedScript parsed = pf::parseScript(text, "test");
  ASSERT_TRUE(parsed.ok()) << parsed.error->describe();
  ASSERT_EQ(runner.run(parsed.commands), 0) << runner.error();
}

// A tenth of a second beyond the 8 s the load takes, so the video is ready when this returns.
void AdPlay::untilRewardedReady() { game.seconds(8.1); }

std::vector<nlohmann::json> AdPlay::adLines(std::string_view format, std::string_view event,
                                            std::string_view network) const {
  std::vector<nlohmann::json> out;
  for (const auto& l : game.traceOf("ad"))
    if ((network.empty() || l["network"] == network) && (format.empty() || l["format"] == format) &&
        (event.empty() || l["event"] == event))
      out.push_back(l);
  return out;
}

std::vector<nlohmann::json> AdPlay::analytics(std::string_view name, std::string_view value) const {
  std::vector<nlohmann::json> out;
  for (const auto& l : game.traceOf("analytics")) {
    if (l["name"] != name) continue;
    if (!value.empty()) {
      bool match = false;
      // Only text parameters are compared; a number does not match even when its digits read the
      // same.
      for (const auto& [k, v] : l["params"].items()) match = match || (v.is_string() && v == value);
      if (!match) continue;
    }
    out.push_back(l);
  }
  return out;
}

int AdPlay::prefWrites(std::string_view key, int value) const {
  int n = 0;
  for (const auto& l : game.traceOf("pref"))
    if (l["key"] == key && l.contains("value") && l["value"] == value) ++n;
  return n;
}

double AdPlay::lastTimeScale() const {
  auto lines = game.traceOf("timescale");
  return lines.empty() ? 1.0 : lines.back()["value"].get<double>();
}

}  // namespace testing_support
