#include "platform/device/device.h"

#include <chrono>

#include "platform/time/date_time.h"
#include "platform/trace/trace.h"

namespace pf {

namespace {

// Where a headless run's local clock starts (2026-06-01 09:00:00 UTC): a replay must read the
// same dates on every run and every machine, whatever the wall clock says.
constexpr double kHeadlessClockStart = 1780304400;

double wallClockUnixSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Device::Device(Log& log, Trace& trace)
    : log_(log), trace_(trace) {}

void Device::setHeadless(bool headless) { headless_ = headless; }

void Device::vibrate(int milliseconds) { trace_.line("vibrate").integer("ms", milliseconds); }

void Device::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  trace_.line("quit");
}

double Device::localClockSeconds(double realSecondsSinceStart) const {
  if (clockBase_) return *clockBase_ + realSecondsSinceStart + clockOffset_;
  // Headless: the simulated real clock runs faster than the wall, and a replay must see the
  // same dates on every run.
  if (headless_) return kHeadlessClockStart + realSecondsSinceStart + clockOffset_;
  return wallClockUnixSeconds() + clockOffset_;
}

void Device::setLocalClockBase(double unixSeconds) { clockBase_ = unixSeconds; }

int Device::utcOffsetSeconds(double unixSeconds) const {
  return headless_ ? 0 : localDateTime(unixSeconds).utcOffsetSeconds;
}

}  // namespace pf
