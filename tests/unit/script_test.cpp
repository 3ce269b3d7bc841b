/*
 * Feeds script texts to parseScript and checks what comes back: either a list of commands, each
 * with its name, line and typed arguments, or one error with its line and message and no commands.
 * Tables of rows cover the waiting commands and the rejected lines, while the remaining tests read
 * the arguments out of the variant, directly or through a helper for one-command scripts. The
 * parser's optional third argument is the set of commands it accepts, which the last two tests
 * widen and narrow.
 */
#include "platform/harness/script.h"

#include <gtest/gtest.h>

namespace pf {
namespace {

/// The arguments of a one-command script, by value (the parse result is usually a temporary).
template <class T>
T only(const ParsedScript& parsed) {
  // A failed parse is recorded as a test failure and a default value handed back, so the caller's
  // own check can still run without reading a command that is not there.
  if (!parsed.ok()) {
    ADD_FAILURE() << parsed.error->describe();
    return T{};
  }
  EXPECT_EQ(parsed.commands.size(), 1u);
  // An ASSERT macro cannot be used here, since it returns without a value and this function must
  // return a T. The check above records the failure and this line leaves.
  if (parsed.commands.size() != 1) return T{};
  // get_if gives null when the command is of another kind, where std::get would throw.
  const T* args = std::get_if<T>(&parsed.commands[0].args);
  EXPECT_NE(args, nullptr) << "wrong command kind for '" << parsed.commands[0].name << "'";
  return args ? *args : T{};
}

struct WaitCase {
  const char* line;
  std::int64_t frames;
};

class ScriptWait : public testing::TestWithParam<WaitCase> {};

// Seconds become whole 60 Hz frames, rounded up, without float noise adding a frame.
TEST_P(ScriptWait, BecomesWholeFrames) {
  // The "frames" rows pass through here too: both commands yield script::Wait, one converted from
  // seconds, the other taken as it is.
  ParsedScript parsed = parseScript(GetParam().line, "t");
  EXPECT_EQ(only<script::Wait>(parsed).frames, GetParam().frames) << GetParam().line;
}

// Worked at 60 frames a second: 0.01 s is 0.6 of a frame and becomes 1, and 0.017 s is 1.02 and
// becomes 2. But 0.0166667 s is 1.000002 and must stay 1, so the rounding up has to forgive a tiny
// excess. The longest wait, 86400 s, is 5184000 frames, the same ceiling as for "frames". Spaces
// and tabs around the words do not matter.
INSTANTIATE_TEST_SUITE_P(ScriptCases, ScriptWait,
                         testing::Values(WaitCase{"wait 0.3", 18}, WaitCase{"wait 1", 60}, WaitCase{"wait 0", 0},
                                         WaitCase{"wait 0.01", 1}, WaitCase{"wait 0.0166667", 1},
                                         WaitCase{"wait 0.017", 2}, WaitCase{"wait 2.5", 150},
                                         WaitCase{"wait 1e1", 600}, WaitCase{"frames 0", 0},
                                         WaitCase{"wait 86400", 5184000}, WaitCase{"frames 5184000", 5184000},
                                         WaitCase{"frames 7", 7}, WaitCase{"  wait\t0.5  ", 30}));

// A script, the line counted from 1 that must be blamed, and a piece of the message.
struct BadCase {
  const char* script;
  int line;
  const char* message;  // expected part of the message
};

class ScriptBadLine : public testing::TestWithParam<BadCase> {};

// A bad line names itself and what is wrong, and nothing of the script survives.
TEST_P(ScriptBadLine, IsRejectedWithItsLine) {
  const BadCase& c = GetParam();
  ParsedScript parsed = parseScript(c.script, "levels.txt");
  // ASSERT, because the checks below read the error, which is there only when the parse failed.
  ASSERT_FALSE(parsed.ok()) << c.script;
  EXPECT_TRUE(parsed.commands.empty());
  EXPECT_EQ(parsed.error->line, c.line) << c.script;
  EXPECT_NE(parsed.error->message.find(c.message), std::string::npos) << parsed.error->message;
  // rfind with start 0 can match only at the very beginning, so this tests a prefix such as
  // "levels.txt:4: ". The file name is just the label passed to the parser.
  EXPECT_EQ(parsed.error->describe().rfind("levels.txt:" + std::to_string(c.line) + ": ", 0), 0u)
      << parsed.error->describe();
}

INSTANTIATE_TEST_SUITE_P(
    ScriptCases, ScriptBadLine,
    testing::Values(BadCase{"jump", 1, "unknown command 'jump'"},
                    BadCase{"wait 1\n\n# fine\n  wait x", 4, "wait needs one number of seconds"},
                    BadCase{"wait x", 1, "got 'x'"},
                    BadCase{"Wait 1", 1, "unknown command 'Wait'"},
                    BadCase{"wait", 1, "got nothing"},
                    BadCase{"wait 1 2", 1, "got '1 2'"},
                    BadCase{"wait -1", 1, "wait needs"},
                    BadCase{"wait inf", 1, "wait needs"},
                    BadCase{"wait nan", 1, "wait needs"},
                    BadCase{"wait 1s", 1, "wait needs"},
                    BadCase{"wait 1e300", 1, "wait needs"},
                    // The ceilings: a day of play, a pixel a million away, a clock jump of 10^12 s.
                    BadCase{"wait 1e9", 1, "wait needs one number of seconds (0 to 86400)"},
                    BadCase{"wait 86400.02", 1, "wait needs"},
                    BadCase{"frames 5184001", 1, "frames needs one whole number of frames (0 to 5184000)"},
                    BadCase{"frames 9223372036854775807", 1, "frames needs"},
                    BadCase{"frames 99999999999999999999", 1, "frames needs"},
                    BadCase{"tap 1e39 5", 1, "tap needs two numbers"},
                    BadCase{"tap 5 -1e39", 1, "tap needs"},
                    BadCase{"tap 1000001 5", 1, "tap needs"},
                    BadCase{"clock +1e300", 1, "clock needs"},
                    BadCase{"frames 1.5", 1, "frames needs"},
                    BadCase{"frames -2", 1, "frames needs"},
                    BadCase{"tap 10", 1, "tap needs two numbers"},
                    BadCase{"tap-object", 1, "tap-object needs an object name"},
                    BadCase{"set-pref coins", 1, "set-pref needs"},
                    BadCase{"set-pref coins 1.5", 1, "set-pref needs"},
                    BadCase{"set-pref coins 2147483648", 1, "fits 32 bits"},
                    BadCase{"set-pref coins -2147483649", 1, "fits 32 bits"},
                    BadCase{"set-pref-text name", 1, "set-pref-text needs a key and a text"},
                    BadCase{"delete-pref", 1, "delete-pref needs one key"},
                    BadCase{"delete-pref a b", 1, "delete-pref needs"},
                    BadCase{"app-pause now", 1, "app-pause needs no arguments, got 'now'"},
                    BadCase{"network maybe", 1, "network needs 'on' or 'off'"},
                    BadCase{"memory-available -1", 1, "memory-available needs"},
                    BadCase{"memory-total", 1, "memory-total needs"},
                    BadCase{"clock", 1, "clock needs"},
                    BadCase{"clock ++5", 1, "clock needs"},
                    BadCase{"clock +-5", 1, "clock needs"},
                    BadCase{"ad-fill mediation video on", 1, "ad-fill needs 'mediation' or 'backup', a format"},
                    BadCase{"ad-fill mediation rewarded maybe", 1, "ad-fill needs"},
                    BadCase{"ad-latency mediation all -1", 1, "ad-latency needs"},
                    BadCase{"ad-fail-next mediation open rewarded", 1, "ad-fail-next needs"},
                    BadCase{"ad-init mediation soon", 1, "ad-init needs"},
                    BadCase{"ad-consent maybe", 1, "ad-consent needs"},
                    BadCase{"ad-watch now", 1, "ad-watch needs no arguments"},
                    BadCase{"ad-fill other rewarded on", 1, "ad-fill needs 'mediation' or 'backup'"},
                    // The backup network has its interstitial and rewarded formats only.
                    BadCase{"wait 1\nad-fill backup banner on", 2, "ad-fill needs"},
                    BadCase{"ad-fail-next backup load appOpen", 1, "ad-fail-next needs"},
                    BadCase{"ad-latency backup interstitialStatic 1", 1, "ad-latency needs"},
                    BadCase{"drag 1 2 3 4 -1", 1, "drag needs five numbers"},
                    BadCase{"play-solution now", 1, "play-solution needs no arguments"},
                    BadCase{"frames 1\nscreenshot", 2, "screenshot needs a file name"},
                    // Only the first bad line is reported, even with good ones after it.
                    BadCase{"frames 1\r\nfly\r\nhop\r\n", 2, "unknown command 'fly'"}));

TEST(ScriptParse, TheAdCommandsOfTheMediationNetwork) {
  // One script with eight commands; the checks below take them by index, so a line added in the
  // middle shifts all later ones.
  ParsedScript parsed = parseScript(
      "ad-fill mediation all off\nad-latency mediation rewarded 2.5\nad-fail-next mediation show interstitialStatic\n"
      "ad-init mediation hang\nad-consent required\nad-reward-order mediation closed-first\nad-watch\nad-close",
      "s");
  ASSERT_TRUE(parsed.ok()) << parsed.error->describe();
  ASSERT_EQ(parsed.commands.size(), 8u);
  // std::get throws if the command holds another kind, so a wrong type fails the test as well.
  auto fill = std::get<script::AdFill>(parsed.commands[0].args);
  // The word "all" is stored as format -1, which leaves 0 and up for the single formats.
  EXPECT_EQ(fill.format, -1);
  EXPECT_FALSE(fill.fill);
  auto latency = std::get<script::AdLatency>(parsed.commands[1].args);
  // Formats are stored as numbers: rewarded is 3 here, and interstitialStatic is 2 in the
  // ad-fail-next check below.
  EXPECT_EQ(latency.format, 3);
  EXPECT_EQ(latency.seconds, 2.5);
  auto failNext = std::get<script::AdFailNext>(parsed.commands[2].args);
  EXPECT_TRUE(failNext.show);
  EXPECT_EQ(failNext.format, 2);
  // The answer is a number as well: "hang" gives 2, and "fail" gives 1 in the backup test.
  EXPECT_EQ(std::get<script::AdInit>(parsed.commands[3].args).answer, 2);
  EXPECT_EQ(std::get<script::AdConsent>(parsed.commands[4].args).answer, 0);
  EXPECT_TRUE(std::get<script::AdRewardOrder>(parsed.commands[5].args).closedFirst);
  // ad-watch and ad-close share one argument type and differ only in this flag.
  EXPECT_TRUE(std::get<script::AdDismiss>(parsed.commands[6].args).watch);
  EXPECT_FALSE(std::get<script::AdDismiss>(parsed.commands[7].args).watch);
}

TEST(ScriptParse, TheAdCommandsOfTheBackupNetwork) {
  // Five commands for the backup network, then one for mediation.
  ParsedScript parsed = parseScript(
      "ad-fill backup all off\nad-latency backup rewarded 1\nad-fail-next backup show interstitial\n"
      "ad-init backup fail\nad-reward-order backup closed-first\nad-fill mediation rewarded on",
      "s");
  ASSERT_TRUE(parsed.ok()) << parsed.error->describe();
  ASSERT_EQ(parsed.commands.size(), 6u);
  EXPECT_TRUE(std::get<script::AdFill>(parsed.commands[0].args).backup);
  // "all" is -1 for this network too, although it accepts fewer single formats.
  EXPECT_EQ(std::get<script::AdFill>(parsed.commands[0].args).format, -1);
  EXPECT_TRUE(std::get<script::AdLatency>(parsed.commands[1].args).backup);
  EXPECT_TRUE(std::get<script::AdFailNext>(parsed.commands[2].args).backup);
  EXPECT_EQ(std::get<script::AdInit>(parsed.commands[3].args).answer, 1);
  EXPECT_TRUE(std::get<script::AdInit>(parsed.commands[3].args).backup);
  EXPECT_TRUE(std::get<script::AdRewardOrder>(parsed.commands[4].args).backup);
  // The last command names mediation after a run of backup ones, so the flag must come from its
  // own line and not carry over.
  EXPECT_FALSE(std::get<script::AdFill>(parsed.commands[5].args).backup);
}

TEST(ScriptParse, SkipsBlankAndCommentLinesKeepingLineNumbers) {
  ParsedScript parsed = parseScript("\xEF\xBB\xBF# intro\n\n   # indented comment\r\n\t\nframes 3\r\n  quit  \n", "t");
  ASSERT_TRUE(parsed.ok()) << parsed.error->describe();
  ASSERT_EQ(parsed.commands.size(), 2u);
  EXPECT_EQ(parsed.commands[0].line, 5);
  EXPECT_EQ(parsed.commands[0].name, "frames");
  EXPECT_EQ(parsed.commands[1].line, 6);
  EXPECT_TRUE(std::holds_alternative<script::Quit>(parsed.commands[1].args));
}

TEST(ScriptParse, EmptyScriptHasNoCommands) {
  // Having nothing to do is a success with an empty list, not an error.
  for (const char* text : {"", "\n\n", "# only a comment"}) {
    ParsedScript parsed = parseScript(text, "t");
    EXPECT_TRUE(parsed.ok()) << text;
    EXPECT_TRUE(parsed.commands.empty()) << text;
  }
}

TEST(ScriptParse, NamesAndTextsRunToTheEndOfTheLine) {
  // The blanks before and after the name and the carriage return are cut off, while those inside
  // stay, so an object name may contain spaces.
  EXPECT_EQ(only<script::TapObject>(parseScript("tap-object  Level Button 2 \r", "t")).name, "Level Button 2");
  auto text = only<script::SetPrefText>(parseScript("set-pref-text player  Ann  Lee ", "t"));
  // The key ends at the first blank. All that follows is the value, and its inner double space is
  // kept.
  EXPECT_EQ(text.key, "player");
  EXPECT_EQ(text.value, "Ann  Lee");
}

TEST(ScriptParse, ConvertsArguments) {
  auto tap = only<script::Tap>(parseScript("tap 360 640.5", "t"));
  EXPECT_EQ(tap.at, (Vec2{360, 640.5f}));

  EXPECT_EQ(only<script::SetPrefInt>(parseScript("set-pref coins 2147483647", "t")).value, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would be
  // applied to a wider type. Both ends of the 32-bit range are accepted; one step further is an
  // error in the table above.
  EXPECT_EQ(only<script::SetPrefInt>(parseScript("set-pref coins -2147483648", "t")).value, -2147483647 - 1);
  EXPECT_EQ(only<script::DeletePref>(parseScript("delete-pref coins", "t")).key, "coins");

  // The paired commands, pause and resume or lost and gained, give the same argument type with
  // opposite flags.
  EXPECT_TRUE(only<script::AppPause>(parseScript("app-pause", "t")).paused);
  EXPECT_FALSE(only<script::AppPause>(parseScript("app-resume", "t")).paused);
  EXPECT_FALSE(only<script::Focus>(parseScript("focus-lost", "t")).focused);
  EXPECT_TRUE(only<script::Focus>(parseScript("focus-gained", "t")).focused);
  EXPECT_TRUE(only<script::Network>(parseScript("network on", "t")).reachable);
  EXPECT_FALSE(only<script::Network>(parseScript("network off", "t")).reachable);

  EXPECT_EQ(only<script::MemoryAvailable>(parseScript("memory-available 512", "t")).megabytes, 512);
  // "none" is stored as an empty optional, which keeps it apart from an amount of 0.
  EXPECT_EQ(only<script::MemoryAvailable>(parseScript("memory-available none", "t")).megabytes, std::nullopt);
  EXPECT_EQ(only<script::MemoryTotal>(parseScript("memory-total 3072", "t")).megabytes, 3072);

  // A leading plus is accepted and a minus kept, and a number with no sign is valid as well.
  EXPECT_EQ(only<script::Clock>(parseScript("clock +3600", "t")).seconds, 3600);
  EXPECT_EQ(only<script::Clock>(parseScript("clock -60.5", "t")).seconds, -60.5);
  EXPECT_EQ(only<script::Clock>(parseScript("clock 86400", "t")).seconds, 86400);
}

// The commands waiting for their capability keep their argument parsing: allowing one is all it
// takes to use it.
TEST(ScriptParse, CommandsNotBuiltYetParseOnceAllowed) {
  // A copy of the built-in set, so the names inserted below are allowed in this test only.
  CommandNames all = builtCommands();
  // drag is in the built-in set already; the other two have to be added before they parse.
  EXPECT_TRUE(all.contains("drag"));
  all.insert({"play-solution", "screenshot"});

  auto drag = only<script::Drag>(parseScript("drag 10 20 30 40 0.5", "t", all));
  EXPECT_EQ(drag.from, (Vec2{10, 20}));
  EXPECT_EQ(drag.to, (Vec2{30, 40}));
  EXPECT_EQ(drag.seconds, 0.5);
  // The file name runs to the end of the line, so the space in it needs no quotes.
  EXPECT_EQ(only<script::Screenshot>(parseScript("screenshot out/win panel.png", "t", all)).file, "out/win panel.png");
  // The returned value is not needed: the helper itself reports a failed parse or a wrong kind.
  only<script::PlaySolution>(parseScript("play-solution", "t", all));

  // Being allowed does not loosen the argument check: three numbers are still too few.
  ParsedScript bad = parseScript("drag 10 20 30", "t", all);
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error->message.find("drag needs five numbers"), std::string::npos) << bad.error->message;
}

TEST(ScriptParse, CommandOutsideTheAllowedSetIsRefused) {
  // Passing a set replaces the default one, so only "frames" is accepted here. "quit" is a command
  // the parser knows, hence the answer "not supported yet" and not "unknown command".
  ParsedScript parsed = parseScript("frames 1\nquit", "t", CommandNames{"frames"});
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error->line, 2);
  // The message is compared whole: it holds neither file nor line, which describe() puts in front.
  EXPECT_EQ(parsed.error->message, "quit is not supported yet");
}

}  // namespace
}  // namespace pf
