#pragma once
// How a stand-in ad network behaves: per format whether loads fill, how long they take, how
// often they fail, what a shown ad pays and how long it runs; how initialisation, consent and
// rewards answer. Read from the network's data file (content/ads/<network>.json, format at the
// top of network_behaviour_file.cpp) and changed by the harness's ad-... commands.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_format.h"

namespace pf {
class Log;
}

namespace pf::ads {

struct FormatBehaviour {
  /// Loads fill (true) or fail with "no fill".
  bool fill = true;
  /// Seconds of real time from a load request to its answer; negative or beyond
  /// kNeverSeconds: never answers.
  double latencySeconds = 0.5;
  /// Chance 0..1 that a load fails with a network error, drawn from the network's seeded source.
  double loadFailureRate = 0;
  /// Chance 0..1 that a show fails.
  double showFailureRate = 0;
  /// The next load / show fails, once (ad-fail-next).
  bool failNextLoad = false;
  bool failNextShow = false;
  /// What a shown ad pays, in micros of the currency (the paid event's value).
  std::int64_t paidMicros = 1500;
  /// Seconds of real time a shown full-screen ad runs before it may be closed (its close button
  /// appears then); a rewarded ad can be closed at once, forfeiting the reward.
  double closeAfterSeconds = 5;
  /// Seconds of real time of watching that earn a rewarded ad's reward.
  double rewardAfterSeconds = 5;
  /// The unit identifier of this format in the network's test set (a load for it is known to be
  /// this format; "" matches nothing).
  std::string unitId;
};

/// A load answer later than this is never given.
inline constexpr double kNeverSeconds = 1e8;

enum class InitAnswer { Ok, Fail, Hang };
enum class ConsentAnswer { Required, NotRequired, Error };
/// The order of the earned-reward and closed events of a rewarded ad watched to its end.
enum class RewardOrder { EarnedFirst, ClosedFirst };

struct AdapterBehaviour {
  std::string name;
  bool ready = true;
  std::string description;
};

/// A line of text on one of the network's screens (the words of a test ad), on the 1080 x 1920
/// canvas: its centre from the top-left, the box it must fit, font size, colour.
struct ScreenLabel {
  std::string text;
  float x = 540, y = 960, width = 800, height = 90;
  int fontSize = 48;
  float r = 1, g = 1, b = 1, a = 1;
};

struct NetworkBehaviour {
  std::array<FormatBehaviour, kFormatCount> formats;
  InitAnswer init = InitAnswer::Ok;
  double initLatencySeconds = 0.3;
  std::vector<AdapterBehaviour> adapters{{"GADMobileAds", true, "Ready"}};
  ConsentAnswer consent = ConsentAnswer::NotRequired;
  /// Seconds of real time the consent service takes to answer.
  double consentLatencySeconds = 0.2;
  RewardOrder rewardOrder = RewardOrder::EarnedFirst;
  /// The words on each screen, by screen: a format's name, "consentForm" or "inspector".
  std::map<std::string, std::vector<ScreenLabel>, std::less<>> screens;

  FormatBehaviour& format(AdFormat f) { return formats[static_cast<std::size_t>(f)]; }
  const FormatBehaviour& format(AdFormat f) const { return formats[static_cast<std::size_t>(f)]; }
};

/// Reads a network's behaviour file. A missing file gives the defaults above (every format fills
/// after 0.5 s); a damaged one, or a bad entry, is logged with the file and the key and the
/// defaults stand for what could not be read.
NetworkBehaviour loadNetworkBehaviour(const std::filesystem::path& file, Log& log);
/// The same from text, `source` naming it in messages.
NetworkBehaviour parseNetworkBehaviour(const std::string& text, const std::string& source, Log& log);

}  // namespace pf::ads
