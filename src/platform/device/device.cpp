#include "platform/device/device.h"

#include <chrono>

#include "platform/trace/trace.h"

namespace pf {

namespace {

double wallClockUnixSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Device::Device(Log& log, Trace& trace)
    : log_(log), trace_(trace), constructionUnixSeconds_(wallClockUnixSeconds()) {}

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
  // same dates on every run up to the moment of start.
  if (headless_) return constructionUnixSeconds_ + realSecondsSinceStart + clockOffset_;
  return wallClockUnixSeconds() + clockOffset_;
}

void Device::setLocalClockBase(double unixSeconds) { clockBase_ = unixSeconds; }

}  // namespace pf
