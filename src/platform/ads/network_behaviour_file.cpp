// A stand-in ad network's behaviour file, one JSON object:
//
//   {
//     "init": "ok" | "fail" | "hang",        "initLatency": 0.3,
//     "consent": "not-required" | "required" | "error",   "consentLatency": 0.2,
//     "rewardOrder": "earned-first" | "closed-first",
//     "adapters": [{"name": "GADMobileAds", "ready": true, "description": "Ready"}],
//     "screens": {"interstitial": [{"text": "Test Ad", "at": [135, 105], "size": [174, 60],
//                                   "fontSize": 40, "color": "#1b1b1b"}, ...], "consentForm": [...]},
//     "formats": {
//       "rewarded": {"fill": true, "latency": 0.5, "loadFailureRate": 0, "showFailureRate": 0,
//                    "paidMicros": 1500, "closeAfter": 5, "rewardAfter": 5,
//                    "unitId": "ca-app-pub-3940256099942544/5224354917"},
//       ...  (banner, interstitial, interstitialStatic, rewarded, rewardedInterstitial, appOpen)
//     }
//   }
//
// Every key is optional; what is left out keeps its default (network_behaviour.h).
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ads/network_behaviour.h"
#include "platform/log/log.h"

namespace pf::ads {

namespace {

using nlohmann::json;

// Turns the JSON text of a behaviour file into a NetworkBehaviour. parseNetworkBehaviour starts
// from a default-built struct and passes references to its fields down to Reader and the read
// functions, which assign only once a value has passed its checks. A bad value therefore costs one
// log line and leaves the field as it was, while reading goes on with the next key. Reader only
// borrows the source name and the log, so it must not outlive the call that makes it.
struct Reader {
  const std::string& source;
  Log& log;

  void bad(const std::string& key, const std::string& what) const {
    log.error("{}: '{}' {}; its default is kept", source, key, what);
  }
  // Both bounds are inclusive. `where` is the path prefix with its trailing dot, so a bad latency
  // is reported as 'formats.rewarded.latency'; for top-level keys it is empty.
  void number(const json& o, const char* key, const std::string& where, double& out, double lo, double hi) const {
    // Must come before the lookup below: operator[] on a const json object has undefined behaviour
    // for a missing key.
    if (!o.contains(key)) return;
    const json& v = o[key];
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
      bad(where + key, fmt::format("must be a number from {} to {}", lo, hi));
      return;
    }
    out = v.get<double>();
  }
  // Takes JSON true and false only; 1, 0 or "true" are logged and the old value stays.
  void flag(const json& o, const char* key, const std::string& where, bool& out) const {
    if (!o.contains(key)) return;
    if (!o[key].is_boolean()) {
      bad(where + key, "must be true or false");
      return;
    }
    out = o[key].get<bool>();
  }
  void text(const json& o, const char* key, const std::string& where, std::string& out) const {
    if (!o.contains(key)) return;
    if (!o[key].is_string()) {
      bad(where + key, "must be a text");
      return;
    }
    out = o[key].get<std::string>();
  }
  // Matches the text exactly, case included, against the names in the table. It takes no path
  // prefix, so it reports the bare key, which suits the top-level keys it is used for.
  template <class E, std::size_t N>
  void choice(const json& o, const char* key, const std::array<std::pair<const char*, E>, N>& names, E& out) const {
    if (!o.contains(key)) return;
    if (o[key].is_string())
      for (auto& [name, value] : names)
        if (o[key].get<std::string>() == name) {
          out = value;
          return;
        }
    // Reached both by a value that is not a text and by a text that matches no name; the message
    // lists the accepted names, such as "ok, fail, hang".
    std::string list;
    for (auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
    bad(key, "must be one of " + list);
  }
};

void readFormat(const Reader& r, const json& o, const std::string& where, FormatBehaviour& f) {
  if (!o.is_object()) {
    r.bad(where, "must be an object");
    return;
  }
  const std::string at = where + ".";
  r.flag(o, "fill", at, f.fill);
  // The upper bound is ten times kNeverSeconds so that a file can ask for a load that never
  // answers, for example 2e8. A negative latency, which would mean the same, is refused here.
  r.number(o, "latency", at, f.latencySeconds, 0, kNeverSeconds * 10);
  r.number(o, "loadFailureRate", at, f.loadFailureRate, 0, 1);
  r.number(o, "showFailureRate", at, f.showFailureRate, 0, 1);
  // Read through a double because number() writes one. Whole numbers up to 1e12 are exact in a
  // double, so the default survives when the key is absent; a fraction is cut off, 1500.7 becoming
  // 1500.
  double micros = static_cast<double>(f.paidMicros);
  r.number(o, "paidMicros", at, micros, 0, 1e12);
  f.paidMicros = static_cast<std::int64_t>(micros);
  r.number(o, "closeAfter", at, f.closeAfterSeconds, 0, 3600);
  r.number(o, "rewardAfter", at, f.rewardAfterSeconds, 0, 3600);
  r.text(o, "unitId", at, f.unitId);
}

// Accepts #rrggbb or #rrggbbaa. The label is written only after the last check, so a false return
// leaves its colour untouched.
bool readColor(const json& v, ScreenLabel& l) {
  if (!v.is_string()) return false;
  const std::string t = v.get<std::string>();
  if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return false;
  unsigned long n = 0;
  try {
    std::size_t used = 0;
    n = std::stoul(t.substr(1), &used, 16);
    // stoul stops quietly at the first character it cannot use, so "#12345g" would pass as 0x12345
    // without this comparison.
    if (used != t.size() - 1) return false;
  } catch (...) {
    return false;
  }
  // Six digits get an opaque alpha appended, so both forms unpack alike: "#1b1b1b" becomes
  // 0x1b1b1bff, giving r, g and b of 27/255 and a of 1.
  if (t.size() == 7) n = (n << 8) | 0xff;
  l.r = static_cast<float>((n >> 24) & 0xff) / 255;
  l.g = static_cast<float>((n >> 16) & 0xff) / 255;
  l.b = static_cast<float>((n >> 8) & 0xff) / 255;
  l.a = static_cast<float>(n & 0xff) / 255;
  return true;
}

// Screen names are not checked against the known ones; each list is stored under whatever key the
// file uses.
void readScreens(const Reader& r, const json& screens, NetworkBehaviour& b) {
  if (!screens.is_object()) {
    r.bad("screens", "must be an object of screens");
    return;
  }
  for (auto it = screens.begin(); it != screens.end(); ++it) {
    const std::string where = "screens." + it.key();
    if (!it.value().is_array()) {
      r.bad(where, "must be a list of labels");
      continue;
    }
    std::vector<ScreenLabel> labels;
    for (std::size_t i = 0; i < it.value().size(); ++i) {
      const json& o = it.value()[i];
      const std::string at = fmt::format("{}[{}]", where, i);
      ScreenLabel l;
      // True means absent or read, false means malformed. Both elements are checked before either
      // is written, so a half-valid pair changes nothing.
      auto pair = [&](const char* key, float& first, float& second) {
        if (!o.contains(key)) return true;
        const json& v = o[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
        first = v[0].get<float>();
        second = v[1].get<float>();
        return true;
      };
      // Without a text the whole label is dropped. A bad position, size, font size or colour
      // further down costs only that property, and the label is still added.
      if (!o.is_object() || !o.contains("text") || !o["text"].is_string()) {
        r.bad(at, "must be an object with a text 'text'");
        continue;
      }
      l.text = o["text"].get<std::string>();
      if (!pair("at", l.x, l.y)) r.bad(at + ".at", "must be two numbers");
      if (!pair("size", l.width, l.height)) r.bad(at + ".size", "must be two numbers");
      if (o.contains("fontSize")) {
        if (o["fontSize"].is_number_integer() && o["fontSize"].get<int>() > 0 && o["fontSize"].get<int>() < 1000)
          l.fontSize = o["fontSize"].get<int>();
        else
          r.bad(at + ".fontSize", "must be a whole number from 1 to 999");
      }
      if (o.contains("color") && !readColor(o["color"], l)) r.bad(at + ".color", "must be a colour like \"#1b1b1b\"");
      labels.push_back(std::move(l));
    }
    // Stored even when every entry was refused, so the screen then has an empty list.
    b.screens[it.key()] = std::move(labels);
  }
}

}  // namespace

NetworkBehaviour parseNetworkBehaviour(const std::string& text, const std::string& source, Log& log) {
  NetworkBehaviour b;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    log.error("{}: not JSON ({}); the network keeps its defaults", source, e.what());
    return b;
  }
  // Checked apart from the parse because contains() is false on anything but an object: a file
  // holding a list would otherwise yield defaults with no message.
  if (!doc.is_object()) {
    log.error("{}: must hold one JSON object; the network keeps its defaults", source);
    return b;
  }
  const Reader r{source, log};
  try {
    r.choice<InitAnswer, 3>(doc, "init", {{{"ok", InitAnswer::Ok}, {"fail", InitAnswer::Fail}, {"hang", InitAnswer::Hang}}},
                            b.init);
    r.number(doc, "initLatency", "", b.initLatencySeconds, 0, 3600);
    r.choice<ConsentAnswer, 3>(doc, "consent",
                               {{{"required", ConsentAnswer::Required},
                                 {"not-required", ConsentAnswer::NotRequired},
                                 {"error", ConsentAnswer::Error}}},
                               b.consent);
    r.number(doc, "consentLatency", "", b.consentLatencySeconds, 0, 3600);
    r.choice<RewardOrder, 2>(doc, "rewardOrder",
                             {{{"earned-first", RewardOrder::EarnedFirst}, {"closed-first", RewardOrder::ClosedFirst}}},
                             b.rewardOrder);
    if (doc.contains("adapters")) {
      if (!doc["adapters"].is_array()) {
        r.bad("adapters", "must be a list");
      } else {
        // The file's list replaces the default adapter rather than adding to it, so an empty list
        // means no adapters at all.
        b.adapters.clear();
        for (std::size_t i = 0; i < doc["adapters"].size(); ++i) {
          const json& a = doc["adapters"][i];
          const std::string where = fmt::format("adapters[{}].", i);
          AdapterBehaviour adapter;
          if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
            r.bad(fmt::format("adapters[{}]", i), "must be an object with a text 'name'");
            // Skips this entry only; later messages still use the position in the file, not in
            // b.adapters.
            continue;
          }
          r.text(a, "name", where, adapter.name);
          r.flag(a, "ready", where, adapter.ready);
          r.text(a, "description", where, adapter.description);
          b.adapters.push_back(std::move(adapter));
        }
      }
    }
    if (doc.contains("screens")) readScreens(r, doc["screens"], b);
    if (doc.contains("formats")) {
      const json& formats = doc["formats"];
      if (!formats.is_object()) {
        r.bad("formats", "must be an object of formats");
      } else {
        for (auto it = formats.begin(); it != formats.end(); ++it) {
          auto format = formatFromName(it.key());
          if (!format) {
            r.bad("formats." + it.key(), "is no ad format (banner, interstitial, interstitialStatic, rewarded, "
                                         "rewardedInterstitial, appOpen)");
            continue;
          }
          // Passes the format's own entry in b, so keys the file omits keep the values already
          // there.
          readFormat(r, it.value(), "formats." + it.key(), b.format(*format));
        }
      }
    }
  } catch (const json::exception& e) {
    log.error("{}: {}; the rest keeps its defaults", source, e.what());
  }
  return b;
}

NetworkBehaviour loadNetworkBehaviour(const std::filesystem::path& file, Log& log) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives the defaults without a log line. An empty file does open,
  // fails as JSON and is logged.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return parseNetworkBehaviour(text.str(), file.string(), log);
}

}  // namespace pf::ads
