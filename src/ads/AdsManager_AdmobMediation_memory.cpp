// The memory gate and the ad analytics.
#include "ads/AdsManager_AdmobMediation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/analytics/analytics.h"
#include "platform/device/device.h"
#include "platform/engine.h"

// Kilobytes from the latest memory report, 0 until one is read; the checks below divide it by
// 1024, since thresholds are in megabytes.
int AdsManager_AdmobMediation::memoryAvailable = 0;

namespace {
constexpr const char* kMemoryEvent = "MemoryInfo";
constexpr const char* kMemoryParam = "lowMemory";
}  // namespace

// Compares whole megabytes, rounded down: with a threshold of 200, 205823 KB gives 200 and is low,
// 205824 KB gives 201 and is not. With the gate switched off or no readable figure the answer is
// not low, while an exception counts as low.
bool AdsManager_AdmobMediation::IsLowMemory(int threshold) {
  try {
    if (!isMemoryThreshold) return false;
    if (isLowMemoryAnalytics) return LowMemoryAndEventSend(threshold);
    if (threshold == -1) threshold = memoryThreshHold;
    if (!LoadMemoryInfo()) return false;
    return threshold >= memoryAvailable / 1024;
  } catch (...) {
    return true;
  }
}

// Spaces are dropped and letters folded before the search, so "MemAvailable: 1536000 kB" becomes
// "memavailable:1536000kb" and yields 1536000. The scan runs on to the end, so a later matching
// line replaces an earlier one.
bool AdsManager_AdmobMediation::LoadMemoryInfo() {
  try {
    const pf::Device& device = pf::device();
    if (!device.hasMemoryReport()) return false;
    std::istringstream report(device.memoryReport());
    bool found = false;
    for (std::string line; std::getline(report, line);) {
      std::string folded;
      for (char c : line)
        if (c != ' ') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (folded.find("memavailable") == std::string::npos) continue;
      auto digits = std::find_if(folded.begin(), folded.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (digits == folded.end()) continue;
      int kb = 0;
      const char* first = folded.data() + (digits - folded.begin());
      auto [end, error] = std::from_chars(first, folded.data() + folded.size(), kb);
      if (error != std::errc()) return false;  // beyond a 32-bit number: unreadable
      (void)end;
      memoryAvailable = kb;
      found = true;
    }
    // A report without the figure says nothing about memory: not low, as an unreadable one.
    return found;
  } catch (...) {
    return false;
  }
}

// Each step is an exclusive upper bound: 51199 KB is "less than 50", 51200 KB already "less than
// 100", and from 512000 KB on the last text is returned.
std::string AdsManager_AdmobMediation::memoryBucket(long long availableKb) {
  static constexpr int kSteps[] = {50, 100, 150, 200, 250, 300, 350, 400, 450, 500};
  for (int step : kSteps)
    if (availableKb < static_cast<long long>(step) * 1024) return "less than " + std::to_string(step);
  return "greater than 500";
}

bool AdsManager_AdmobMediation::LowMemoryAndEventSend(int threshold) {
  try {
    // Without a readable figure the event still carries this text, and the answer stays not low.
    std::string value = "defaultValue";
    bool low = false;
    if (LoadMemoryInfo()) {
      if (threshold == -1) threshold = memoryThreshHold;
      // Same rule as in IsLowMemory: equality counts as low.
      low = !(static_cast<double>(memoryAvailable / 1024) > static_cast<double>(threshold));
      // The bucket of what is really available, whichever way the answer goes.
      value = memoryBucket(memoryAvailable);
    }
    if (isLowMemoryAnalytics) pf::analytics().logEvent(kMemoryEvent, kMemoryParam, value);
    return low;
  } catch (...) {
    return true;
  }
}

void AdsManager_AdmobMediation::SendAnalytics(EventName eventName, ParameterKey parameterKey,
                                              ParameterValue parameterValue) const {
  if (!isAdsAnalytics) return;
  // A failure in the analytics call is swallowed, so reporting cannot interrupt the ad flow that
  // sends it.
  try {
    pf::analytics().logEvent(enumName(eventName), enumName(parameterKey), enumName(parameterValue));
  } catch (...) {
  }
}

void AdsManager_AdmobMediation::SendAnalytics(EventName eventName, ParameterKey parameterKey,
                                              double parameterValue) const {
  if (!isAdsAnalytics) return;
  try {
    pf::analytics().logEvent(enumName(eventName), enumName(parameterKey), parameterValue);
  } catch (...) {
  }
}
