#pragma once
// What the game asks of the device it runs on: the vibration motor, the network, memory figures,
// the link opener, quitting and the local clock. On a desktop most of these are stand-ins that
// the headless harness can set, so that a script can play a phone with little memory or no
// network.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

class Log;
class Trace;

class Device {
 public:
  /// Both are borrowed and must outlive the device.
  Device(Log& log, Trace& trace);

  /// Headless runs never start external programs (the link opener) and keep the local clock's
  /// base fixed at the moment of construction, so a run replays the same way.
  void setHeadless(bool headless);
  bool headless() const { return headless_; }

  /// Gets the haptics ready before the first vibration. Nothing to do on a desktop; the
  /// calls are counted so that tests can see the level asked.
  void prepareVibration() { ++vibrationPreparations_; }
  int vibrationPreparations() const { return vibrationPreparations_; }
  /// One vibration of `milliseconds` (real time). A desktop has no motor: only traced.
  void vibrate(int milliseconds);

  /// Whether the device reports any network (carrier data or local network); true by default.
  bool networkReachable() const { return networkReachable_; }
  void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }

  /// Total memory in MB (1 MB = 1024 kB): the set value, else MemTotal of the memory report
  /// file, read once; 0 when that cannot be read.
  int totalMemoryMB() const;
  void setTotalMemoryMB(int megabytes) { totalMemorySet_ = megabytes; }

  /// The operating system's memory report text: the report file's contents, with its
  /// MemAvailable line replaced by the override (in kB, as the kernel writes it) or removed for
  /// "none". Empty when there is no report (see hasMemoryReport()). Reads the file on every call.
  std::string memoryReport() const;
  /// Whether the device has a memory report: the file exists, or an available figure was set.
  bool hasMemoryReport() const;
  /// The report file; "/proc/meminfo" unless a test points elsewhere. Forgets the cached total.
  void setMemoryReportPath(std::filesystem::path path);
  /// From now on the report says `megabytes` MB available; nullopt removes its MemAvailable line.
  void overrideMemAvailableMB(std::optional<int> megabytes);
  /// The report shows the file's own MemAvailable line again.
  void clearMemAvailableOverride();

  /// Opens a link with the system's opener. Only http:// and https:// links (scheme in any
  /// case) without spaces or control characters are accepted; others are refused with a
  /// warning. An accepted link is traced as "open-url" and, unless headless, handed to the
  /// opener as a single argument, never through a shell; the game does not wait for it.
  /// Returns whether the link was accepted (a failure to start the opener is only logged).
  bool openUrl(std::string_view url);
  /// The program that opens links; "xdg-open" unless a test replaces it.
  void setLinkOpener(std::string program) { linkOpener_ = std::move(program); }

  /// The application asked to quit: traced once, and quitRequested() turns true.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  /// The device's local clock in seconds since the Unix epoch, plus every advanceLocalClock().
  /// `realSecondsSinceStart` is the engine's real clock; it counts only when the base is fixed
  /// (headless, or set by setLocalClockBase()): otherwise the wall clock is read. A headless run
  /// without a base starts on 2026-06-01 09:00:00 UTC, in UTC (see utcOffsetSeconds).
  double localClockSeconds(double realSecondsSinceStart) const;
  /// Moves the local clock by `seconds` (negative goes back), as the harness's `clock +S`.
  void advanceLocalClock(double seconds) { clockOffset_ += seconds; }
  /// Fixes the clock's base: at real time 0 the local clock reads `unixSeconds`.
  void setLocalClockBase(double unixSeconds);
  /// The device's offset from UTC at that moment, seconds: the system time zone's, or 0
  /// headless (so that a replay writes the same date texts on every machine).
  int utcOffsetSeconds(double unixSeconds) const;

 private:
  enum class MemAvailable { FromFile, Replaced, Removed };

  Log& log_;
  Trace& trace_;
  bool headless_ = false;
  int vibrationPreparations_ = 0;
  bool networkReachable_ = true;
  std::optional<int> totalMemorySet_;
  mutable std::optional<int> totalMemoryRead_;  // MemTotal of the report, read on first use
  std::filesystem::path memoryReportPath_ = "/proc/meminfo";
  MemAvailable memAvailable_ = MemAvailable::FromFile;
  int memAvailableMB_ = 0;
  std::string linkOpener_ = "xdg-open";
  bool quitRequested_ = false;
  std::optional<double> clockBase_;  // fixed base, unix seconds at real time 0
  double clockOffset_ = 0;
};

}  // namespace pf
