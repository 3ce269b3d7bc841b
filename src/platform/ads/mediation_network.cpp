/*
 * Simulates an ad network whose answers come from a worker thread but in step with the game's
 * frames. Requests become tasks that submit() stamps with the current behaviour and a due time;
 * advance() then wakes the worker and blocks until it has run what is due. The worker calls the
 * game's handlers itself, but hands screens to the main thread through the executor, and closing a
 * screen comes back to it as another task. mutex_ guards the inbox, the behaviour and the frame
 * handshake, and is free while a task runs, so handlers may make new requests.
 */
#include "platform/ads/mediation_network.h"

#include <algorithm>
#include <limits>
#include <new>
#include <fmt/format.h>
#include <utility>

#include "platform/log/log.h"
#include "platform/timing/main_thread_executor.h"
#include "platform/trace/trace.h"

namespace pf::ads {

namespace {
// BackupNetwork's kindOf() switches on these numbers, so a change here has to be made there too.
constexpr int kErrorInternal = 0;
constexpr int kErrorNetwork = 2;
constexpr int kErrorNoFill = 3;
constexpr int kErrorNotReady = 4;

// A negative delay and one of kNeverSeconds or more both mean that no answer comes.
bool never(double seconds) { return seconds < 0 || seconds >= kNeverSeconds; }
}  // namespace

void FullScreenAd::load() {
  // Traced when the game asks, on the calling thread, not when the worker gets to it.
  network_.trace_.line("ad").str("network", network_.name_).str("format", formatName(format_)).str("event", "request");
  // The task shares ownership, so the ad outlives the game's own pointer until it has been
  // answered; the ad must therefore already be held by a shared_ptr. The 0 is replaced by the
  // format's latency in submit().
  network_.submit({.op = MediationNetwork::Op::Load, .ad = shared_from_this()}, 0);
}

void FullScreenAd::show() { network_.submit({.op = MediationNetwork::Op::Show, .ad = shared_from_this()}, 0); }

MediationNetwork::MediationNetwork(std::string name, Log& log, Trace& trace, MainThreadExecutor& executor,
                                   std::uint64_t seed)
    : name_(std::move(name)), log_(log), trace_(trace), executor_(executor), rng_(seed * 0x9E3779B97F4A7C15ull + 7) {}

MediationNetwork::~MediationNetwork() {
  {
    // Changed under the lock so that the worker cannot check stop_ and then fall asleep after the
    // notification, which would leave join() waiting for good.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void MediationNetwork::holdWorkerForCopy() {
  // Held with the lock until the copy is made: the worker is then asleep in its wait (or not
  // started), never inside the allocator or on its way out of a wait.
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !worker_.joinable() || parked_; });
  // Gives up the lock object without unlocking: mutex_ stays locked on return. The same thread
  // must then call releaseWorkerAfterCopy() in the parent, while the copy calls
  // restartWorkerInCopy().
  lock.release();
}

void MediationNetwork::releaseWorkerAfterCopy() { mutex_.unlock(); }

void MediationNetwork::restartWorkerInCopy() {
  // The parent's worker is not in the copy and the lock was held for it: the locks and waits are
  // made afresh, and the old handle, which names no thread here, is written over rather than
  // joined. A new worker starts when the copy first has work for it, so a copy that never asks
  // the network for anything costs no thread.
  new (&mutex_) std::mutex;
  new (&wake_) std::condition_variable;
  new (&done_) std::condition_variable;
  // Built in place without destroying the old handle: destroying or assigning over a joinable
  // std::thread ends the process.
  new (&worker_) std::thread;
  parked_ = false;
}

// ---- Behaviour ----

void MediationNetwork::setBehaviour(const NetworkBehaviour& b) {
  std::lock_guard lock(mutex_);
  behaviour_ = b;
}
// Returns a copy, so the caller can read it without the lock while setters change the original.
NetworkBehaviour MediationNetwork::behaviour() const {
  std::lock_guard lock(mutex_);
  return behaviour_;
}
void MediationNetwork::setFill(AdFormat f, bool fill) {
  std::lock_guard lock(mutex_);
  behaviour_.format(f).fill = fill;
}
void MediationNetwork::setLatency(AdFormat f, double seconds) {
  std::lock_guard lock(mutex_);
  behaviour_.format(f).latencySeconds = seconds;
}
// One-shot: the next load request of this format takes the flag in submit() and clears it, even if
// that request is never answered.
void MediationNetwork::failNextLoad(AdFormat f) {
  std::lock_guard lock(mutex_);
  behaviour_.format(f).failNextLoad = true;
}
void MediationNetwork::failNextShow(AdFormat f) {
  std::lock_guard lock(mutex_);
  behaviour_.format(f).failNextShow = true;
}
void MediationNetwork::setInitAnswer(InitAnswer a) {
  std::lock_guard lock(mutex_);
  behaviour_.init = a;
}
void MediationNetwork::setConsentAnswer(ConsentAnswer a) {
  std::lock_guard lock(mutex_);
  behaviour_.consent = a;
}
void MediationNetwork::setRewardOrder(RewardOrder o) {
  std::lock_guard lock(mutex_);
  behaviour_.rewardOrder = o;
}

// ---- Requests ----

void MediationNetwork::submit(Task task, double delaySeconds) {
  std::lock_guard lock(mutex_);
  // A request made inside a handler counts from the frame being answered, one from the main thread
  // from the last advance(). A reward due 5 s after a show that ran at 10 s falls due at 15 s.
  const bool onWorker = std::this_thread::get_id() == workerId_;
  const Ticks base = onWorker ? frameNow_ : mainNow_;
  // The request takes the behaviour as it stands now: "later loads" see a change, earlier ones
  // keep what they were asked under.
  if (task.op == Op::Load || task.op == Op::LoadRewardedInterstitial) {
    FormatBehaviour& f = behaviour_.format(task.ad->format());
    task.fill = f.fill;
    task.forcedFail = std::exchange(f.failNextLoad, false);
    task.failureRate = f.loadFailureRate;
    // The configured latency overrides the delay passed in. Show, Close and Earn keep the caller's
    // delay.
    delaySeconds = f.latencySeconds;
  } else if (task.op == Op::Show) {
    FormatBehaviour& f = behaviour_.format(task.ad->format());
    if (auto it = behaviour_.screens.find(formatName(task.ad->format())); it != behaviour_.screens.end())
      task.labels = it->second;
    task.forcedFail = std::exchange(f.failNextShow, false);
    task.failureRate = f.showFailureRate;
    task.paidMicros = f.paidMicros;
    task.closeAfter = f.closeAfterSeconds;
    // -1 marks a format that earns nothing; runShow() and closeAvailable() test for 0 or more.
    task.rewardAfter = isRewarding(task.ad->format()) ? f.rewardAfterSeconds : -1;
    task.order = behaviour_.rewardOrder;
  } else if (task.op == Op::Init) {
    task.init = behaviour_.init;
    task.adapters = behaviour_.adapters;
    delaySeconds = behaviour_.initLatencySeconds;
  } else if (task.op == Op::ConsentUpdate || task.op == Op::ConsentLoad) {
    task.consent = behaviour_.consent;
    delaySeconds = behaviour_.consentLatencySeconds;
  } else if (task.op == Op::Inspector) {
    task.adapters = behaviour_.adapters;
  }
  if (task.op == Op::Inspector || task.op == Op::ConsentShow)
    if (auto it = behaviour_.screens.find(task.op == Op::Inspector ? "inspector" : "consentForm");
        it != behaviour_.screens.end())
      task.labels = it->second;
  // The task is dropped along with its callbacks, after any one-shot failure flag has been used
  // up.
  if (never(delaySeconds)) return;  // never answers
  // Tasks due at the same tick run in the order they were asked.
  task.seq = nextSeq_++;
  task.due = base + secondsToTicks(delaySeconds);
  inbox_.push_back(std::move(task));
}

void MediationNetwork::initialize(InitDone done) {
  submit({.op = Op::Init, .initDone = std::move(done)}, 0);
}

std::shared_ptr<FullScreenAd> MediationNetwork::createInterstitial(std::string unitId) {
  const std::string staticUnit = behaviour().format(AdFormat::InterstitialStatic).unitId;
  // An ad of the static format is chosen by unit alone; an empty unit makes an ordinary
  // interstitial even when no static unit is configured.
  const AdFormat f = !unitId.empty() && unitId == staticUnit ? AdFormat::InterstitialStatic : AdFormat::Interstitial;
  return std::make_shared<FullScreenAd>(*this, f, std::move(unitId));
}

std::shared_ptr<FullScreenAd> MediationNetwork::createRewarded(std::string unitId) {
  return std::make_shared<FullScreenAd>(*this, AdFormat::Rewarded, std::move(unitId));
}

std::shared_ptr<FullScreenAd> MediationNetwork::createAppOpen(std::string unitId) {
  return std::make_shared<FullScreenAd>(*this, AdFormat::AppOpen, std::move(unitId));
}

std::shared_ptr<FullScreenAd> MediationNetwork::createBannerContent(std::string unitId) {
  return std::make_shared<FullScreenAd>(*this, AdFormat::Banner, std::move(unitId));
}

void MediationNetwork::loadRewardedInterstitial(std::string unitId, RewardedInterstitialDone done) {
  auto ad = std::make_shared<FullScreenAd>(*this, AdFormat::RewardedInterstitial, std::move(unitId));
  // This request bypasses FullScreenAd::load(), so it writes the same trace line itself. The ad
  // reaches the game only through `done`, once loaded.
  trace_.line("ad").str("network", name_).str("format", formatName(ad->format())).str("event", "request");
  submit({.op = Op::LoadRewardedInterstitial, .ad = std::move(ad), .riDone = std::move(done)}, 0);
}

void MediationNetwork::requestConsentInfoUpdate(const ConsentRequest& request, FormDone done) {
  // No device of this platform is a listed test device: the debug settings change nothing.
  (void)request;
  submit({.op = Op::ConsentUpdate, .formDone = std::move(done)}, 0);
}
void MediationNetwork::loadConsentForm(FormDone done) { submit({.op = Op::ConsentLoad, .formDone = std::move(done)}, 0); }
void MediationNetwork::showConsentForm(FormDone dismissed) {
  submit({.op = Op::ConsentShow, .formDone = std::move(dismissed)}, 0);
}
void MediationNetwork::openAdInspector(FormDone closed) { submit({.op = Op::Inspector, .formDone = std::move(closed)}, 0); }

// ---- The screen ----

bool MediationNetwork::watchedToEnd(Ticks now) const {
  if (!screen_) return false;
  // The later of the two times counts: closable at 5 s with a reward at 3 s means watched at 5 s.
  // With a reward time of -1 the close time decides.
  const double end = std::max(screen_->closeAfterSeconds, screen_->rewardAfterSeconds);
  return now - screen_->shownAt >= secondsToTicks(end);
}

bool MediationNetwork::closeAvailable(Ticks now) const {
  if (!screen_) return false;
  if (screen_->rewardAfterSeconds >= 0) return true;  // a rewarded ad may be left early
  return now - screen_->shownAt >= secondsToTicks(screen_->closeAfterSeconds);
}

bool MediationNetwork::closeOnScreen(Ticks now) {
  if (!screen_) return false;
  (void)now;
  // Emptied first, so a second close of the same screen finds nothing and returns false.
  screen_.reset();
  Task close{.op = Op::Close, .ad = std::move(screenAd_), .formDone = std::move(screenDone_)};
  screenAd_.reset();
  // A moved-from std::function may still hold something, so it is cleared explicitly.
  screenDone_ = nullptr;
  if (presenter_) presenter_->takeDown();
  // The game hears of the close from the worker, at a later advance(). A show requested right
  // after this gets a higher sequence number, so runClose() has freed the screen by the time it
  // runs.
  submit(std::move(close), 0);
  return true;
}

void MediationNetwork::postPresent(Presentation p, std::shared_ptr<FullScreenAd> ad, FormDone closedDone) {
  // Set here on the worker, before the main thread has put anything up, so another show in the
  // same pass is already refused.
  screenBusy_ = true;
  executor_.post(0, [this, p = std::move(p), ad = std::move(ad), done = std::move(closedDone)]() mutable {
    screen_ = std::move(p);
    screenAd_ = std::move(ad);
    screenDone_ = std::move(done);
    // Without a presenter nothing is drawn, but the screen still counts as up and has to be
    // closed.
    if (presenter_) presenter_->present(*screen_);
  });
}

// ---- The engine ----

void MediationNetwork::advance(Ticks realNow) {
  std::unique_lock lock(mutex_);
  mainNow_ = realNow;
  // Idle (nothing asked, nothing due yet): the worker would answer nothing, so it is not woken.
  if (inbox_.empty() && nextDue_ > realNow) return;
  target_ = realNow;
  if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
  const std::uint64_t generation = ++generation_;
  wake_.notify_one();
  // The wait releases mutex_ so that the worker can take it. The main thread stands still here
  // until the handlers have run, so a handler must not wait for the main thread.
  done_.wait(lock, [&] { return answered_ == generation; });
}

// ---- The worker ----

void MediationNetwork::workerLoop() {
  {
    std::lock_guard lock(mutex_);
    // Lets submit() tell a request made by a handler from one made on the main thread.
    workerId_ = std::this_thread::get_id();
  }
  auto byDue = [](const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; };
  for (;;) {
    std::uint64_t generation = 0;
    {
      std::unique_lock lock(mutex_);
      // Tells holdWorkerForCopy() that the worker is about to sleep; the lock is not released
      // until the wait below begins.
      parked_ = true;
      done_.notify_all();
      // Compares generations rather than trusting the notification: a first advance() may notify
      // before this new thread gets here, and the numbers then already differ.
      wake_.wait(lock, [&] { return stop_ || generation_ != answered_; });
      parked_ = false;
      if (stop_) return;
      generation = generation_;
      frameNow_ = target_;
    }
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        // The inbox is merged again before each task, so a request with no delay made by a handler
        // is still answered in this frame.
        for (Task& t : inbox_) schedule_.insert(std::upper_bound(schedule_.begin(), schedule_.end(), t, byDue), std::move(t));
        inbox_.clear();
      }
      // A load asked at 10 s with a latency of 0.5 s is due at 10.5 s: advance() to 10.4 leaves it
      // in the schedule, advance() to 10.5 runs it.
      if (schedule_.empty() || schedule_.front().due > frameNow_) break;
      Task task = std::move(schedule_.front());
      schedule_.erase(schedule_.begin());
      try {
        // Run without mutex_, which is not recursive: a handler that calls load() or show() locks
        // it again in submit().
        runTask(task);
      } catch (const std::exception& e) {
        // A handler of the game threw on the network's thread: a real SDK would crash the app;
        // the stand-in says so and goes on.
        log_.error("An ad network handler failed on the network's thread: {}", e.what());
      }
    }
    {
      std::lock_guard lock(mutex_);
      answered_ = generation;
      // With an empty schedule the maximum lets advance() return early until something new is
      // asked.
      nextDue_ = schedule_.empty() ? std::numeric_limits<Ticks>::max() : schedule_.front().due;
    }
    done_.notify_all();
  }
}

bool MediationNetwork::draw(double rate) {
  // Rates of 0 and 1 take no number from the generator, so such requests do not shift the results
  // of later draws.
  if (rate <= 0) return false;
  if (rate >= 1) return true;
  // splitmix64: small, and the same on every machine.
  std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them to the range from 0
  // up to but not including 1. A draw of 0.5 fails a rate of 0.75 but not one of 0.25.
  return static_cast<double>(z >> 11) * 0x1.0p-53 < rate;
}

void MediationNetwork::traceEvent(AdFormat format, std::string_view event, const AdValue* value) {
  TraceLine line = trace_.line("ad");
  line.str("network", name_).str("format", formatName(format)).str("event", event);
  if (value) line.num("value", static_cast<double>(value->valueMicros));
}

Presentation MediationNetwork::presentationFor(const Task& task) const {
  Presentation p;
  p.labels = task.labels;
  // The ad's time runs from the frame that answered the request, not from when the main thread
  // draws it.
  p.shownAt = frameNow_;
  if (task.op == Op::Show) {
    p.kind = Presentation::Kind::Ad;
    p.format = task.ad->format();
    p.closeAfterSeconds = task.closeAfter;
    p.rewardAfterSeconds = task.rewardAfter;
  } else if (task.op == Op::ConsentShow) {
    p.kind = Presentation::Kind::ConsentForm;
  } else {
    p.kind = Presentation::Kind::Inspector;
    for (const AdapterBehaviour& a : task.adapters)
      p.lines.push_back(fmt::format("{}: {}", a.name, a.ready ? "ready" : "not ready"));
  }
  return p;
}

void MediationNetwork::runTask(Task& task) {
  switch (task.op) {
    case Op::Init: {
      if (task.init == InitAnswer::Hang) return;
      if (task.init == InitAnswer::Fail) {
        // A null status is how failure is told; BackupNetwork::initialize() relies on it.
        if (task.initDone) task.initDone(nullptr);
        return;
      }
      // Lives only for the call, so a handler must copy what it wants to keep.
      InitializationStatus status;
      for (const AdapterBehaviour& a : task.adapters) status.adapters.push_back({a.name, a.ready, a.description});
      if (task.initDone) task.initDone(&status);
      return;
    }
    case Op::Load:
    case Op::LoadRewardedInterstitial:
      runLoad(task);
      return;
    case Op::Show:
      runShow(task);
      return;
    case Op::Close:
      runClose(task);
      return;
    case Op::Earn:
      runEarn(task);
      return;
    case Op::ConsentUpdate: {
      if (task.consent == ConsentAnswer::Error) {
        const AdError error{kErrorNetwork, "Error requesting consent info update: the consent service cannot be reached"};
        if (task.formDone) task.formDone(&error);
        return;
      }
      const bool required = task.consent == ConsentAnswer::Required;
      // Status and availability are stored before the callback, so a handler that reads them or
      // loads the form sees the new answer.
      consentStatus_.store(required ? ConsentStatus::Required : ConsentStatus::NotRequired);
      formAvailable_.store(required);
      if (task.formDone) task.formDone(nullptr);
      return;
    }
    case Op::ConsentLoad: {
      // True only while the latest successful update said that consent is required.
      if (!formAvailable_.load()) {
        const AdError error{kErrorNotReady, "No consent form is available"};
        if (task.formDone) task.formDone(&error);
        return;
      }
      if (task.formDone) task.formDone(nullptr);
      return;
    }
    case Op::ConsentShow:
    case Op::Inspector: {
      if (screenBusy_) {
        const AdError error{kErrorInternal, "Another screen of the ad network is up"};
        if (task.formDone) task.formDone(&error);
        return;
      }
      // The callback travels with the screen and is called by runClose() once it is closed.
      postPresent(presentationFor(task), nullptr, std::move(task.formDone));
      return;
    }
  }
}

void MediationNetwork::runLoad(Task& task) {
  FullScreenAd& ad = *task.ad;
  if (ad.isDestroyed()) return;
  const bool rewardedInterstitial = task.op == Op::LoadRewardedInterstitial;
  std::optional<AdError> error;
  // The first cause that applies is reported, and the random draw is reached only when the request
  // was not already forced to fail or left unfilled.
  if (task.forcedFail) {
    error = AdError{kErrorNetwork, "Request failed (as the harness asked)"};
  } else if (!task.fill) {
    error = AdError{kErrorNoFill, "No fill."};
  } else if (draw(task.failureRate)) {
    error = AdError{kErrorNetwork, "Network error."};
  } else if (ad.used_) {
    error = AdError{kErrorInternal, "The ad has already been shown"};
  }
  if (error) {
    traceEvent(ad.format(), "load-failed");
    if (rewardedInterstitial) {
      if (task.riDone) task.riDone(nullptr, &*error);
    } else if (ad.handlers.failedToLoad) {
      ad.handlers.failedToLoad(*error);
    }
    return;
  }
  // Set before the handler, which may check isLoaded() or show the ad at once.
  ad.loaded_.store(true);
  traceEvent(ad.format(), "loaded");
  if (rewardedInterstitial) {
    if (task.riDone) task.riDone(task.ad, nullptr);
  } else if (ad.handlers.loaded) {
    ad.handlers.loaded();
  }
}

void MediationNetwork::runShow(Task& task) {
  FullScreenAd& ad = *task.ad;
  if (ad.isDestroyed()) return;
  std::optional<AdError> error;
  // Checked before readiness: showing clears loaded_, so a second show would otherwise be reported
  // as not ready.
  if (ad.used_) {
    error = AdError{kErrorInternal, "The ad has already been shown"};
  } else if (!ad.isLoaded()) {
    error = AdError{kErrorNotReady, "The ad is not ready to be shown"};
  } else if (screenBusy_) {
    error = AdError{kErrorInternal, "Another ad is on screen"};
  } else if (task.forcedFail) {
    error = AdError{kErrorInternal, "Show failed (as the harness asked)"};
  } else if (draw(task.failureRate)) {
    error = AdError{kErrorInternal, "The ad failed to show"};
  }
  if (error) {
    traceEvent(ad.format(), "show-failed");
    if (ad.handlers.failedToShow) ad.handlers.failedToShow(*error);
    return;
  }
  // An ad is good for one show: from here on runLoad() refuses it as well.
  ad.used_ = true;
  ad.onScreen_ = true;
  ad.loaded_.store(false);
  postPresent(presentationFor(task), task.ad, nullptr);
  traceEvent(ad.format(), "opened");
  if (ad.handlers.opening && !ad.isDestroyed()) ad.handlers.opening();
  const AdValue value{task.paidMicros, "USD", 1};
  traceEvent(ad.format(), "paid", &value);
  // Tested again because the opening handler may have destroyed the ad.
  if (ad.handlers.paid && !ad.isDestroyed()) ad.handlers.paid(value);
  if (task.rewardAfter >= 0) {
    Task earn{.op = Op::Earn, .ad = task.ad, .order = task.order};
    submit(std::move(earn), task.rewardAfter);
  }
}

void MediationNetwork::runEarn(Task& task) {
  FullScreenAd& ad = *task.ad;
  if (ad.closed_ || ad.earned_) return;  // closed before the reward: forfeited
  ad.earned_ = true;
  // The reward counts as earned now, which the closed handler can already see, but runClose()
  // delivers it after that handler.
  if (task.order == RewardOrder::ClosedFirst) {
    ad.rewardHeld_ = true;
    return;
  }
  if (ad.isDestroyed()) return;
  traceEvent(ad.format(), "earned");
  if (ad.handlers.earnedReward) ad.handlers.earnedReward(Reward{});
}

void MediationNetwork::runClose(Task& task) {
  // Cleared before the returns below, even for a destroyed ad, or later screens would keep being
  // refused.
  screenBusy_ = false;
  if (!task.ad) {
    if (task.formDone) task.formDone(nullptr);
    return;
  }
  FullScreenAd& ad = *task.ad;
  ad.onScreen_ = false;
  // Makes an Earn task still in the schedule do nothing when it comes due.
  ad.closed_ = true;
  if (ad.isDestroyed()) return;
  traceEvent(ad.format(), "closed");
  if (ad.handlers.closed) ad.handlers.closed();
  // With ClosedFirst, a reward reached at 5 s in an ad closed at 8 s is traced and delivered at 8
  // s, after "closed". If the closed handler destroys the ad, it is not delivered.
  if (ad.rewardHeld_ && !ad.isDestroyed()) {
    ad.rewardHeld_ = false;
    traceEvent(ad.format(), "earned");
    if (ad.handlers.earnedReward) ad.handlers.earnedReward(Reward{});
  }
}

}  // namespace pf::ads
