#pragma once
// A stand-in mediation ad network: no real network exists on this platform, so this plays the
// part of an ad SDK, locally, as the game's ad layer expects one to behave. It initialises
// (with per-adapter states), answers consent questions and shows a consent form, and loads,
// shows and destroys full-screen ads (interstitials, rewarded ads, rewarded interstitials),
// reporting their events: loaded, failed to load, opening, paid, earned reward, closed,
// failed to show. What it answers is data (network_behaviour.h), changeable at run time.
//
// Threads, as with a real SDK: requests are made on the main thread, and every answer comes
// on the network's own worker thread. The game carries what it must do on the main thread
// there through the MainThreadExecutor. To keep headless runs reproducible, the worker works
// only while the main thread waits for it: at the start of each frame the engine calls
// advance(now), and the worker answers everything due by `now` (in due-time order, requests in
// the order made) before the frame goes on. Random draws (fill and failure rates) come from the
// network's own seeded source, on the worker, in that order.
//
// The screen: a shown ad (or the consent form, or the ad inspector) is put up by a presenter
// (ad_screen.h) on the main thread and stays until the player closes it; while it is up the
// game is in the background, as a phone's game under an ad.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_format.h"
#include "platform/ads/network_behaviour.h"
#include "platform/process/forked.h"
#include "platform/time/ticks.h"

namespace pf {
class Log;
class MainThreadExecutor;
class Trace;
}  // namespace pf

namespace pf::ads {

struct AdError {
  int code = 0;
  std::string message;
};
/// What an ad earned: micros of the currency, as SDKs report it.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode = "USD";
  int precision = 1;  // 1: an estimate
};
struct Reward {
  std::string type = "reward";
  double amount = 1;
};
struct AdapterStatus {
  std::string name;
  bool ready = false;
  std::string description;
};
struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
/// What the game tells the consent service about the user and the test set-up.
struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  /// Debug settings: applied only on the listed test devices (hashed identifiers).
  bool debugGeographyEea = false;
  std::vector<std::string> testDeviceHashedIds;
};

class MediationNetwork;

/// One full-screen ad. Made by the network; the game sets `handlers`, then load()s and show()s
/// it. Handlers run on the network's worker thread, at most once per event and never after
/// destroy(). Owned by whoever holds it; the network keeps it alive while it works on it.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  struct Handlers {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const AdValue&)> paid;
    std::function<void(const Reward&)> earnedReward;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
  };
  /// Set on the main thread before load(); read by the worker afterwards.
  Handlers handlers;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  /// Whether it has content to show (any thread).
  bool isLoaded() const { return loaded_.load(); }
  bool isDestroyed() const { return destroyed_.load(); }
  /// Worker (inside a handler): whether this ad's reward was earned, so a closed handler knows
  /// whether the ad was watched to its end whatever the order of the two events.
  bool rewardEarned() const { return earned_; }
  /// Main thread: asks for content; answered later by loaded or failedToLoad.
  void load();
  /// Main thread: shows it; answered later by opening and paid, or failedToShow.
  void show();
  /// Any thread: no handler runs after this, and a show not yet answered never appears.
  void destroy() { destroyed_.store(true); }

  FullScreenAd(MediationNetwork& network, AdFormat format, std::string unitId)
      : network_(network), format_(format), unitId_(std::move(unitId)) {}

 private:
  friend class MediationNetwork;
  MediationNetwork& network_;
  const AdFormat format_;
  const std::string unitId_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};
  // Worker only.
  bool used_ = false;       // shown once: a full-screen ad shows once
  bool onScreen_ = false;
  bool closed_ = false;
  bool earned_ = false;
  bool rewardHeld_ = false;  // earned, waiting for the close (closed-first order)
};

/// What is up on the screen: an ad, the consent form or the ad inspector.
struct Presentation {
  enum class Kind { Ad, ConsentForm, Inspector };
  Kind kind = Kind::Ad;
  AdFormat format = AdFormat::Interstitial;
  /// Real time it went up, ticks since start.
  Ticks shownAt = 0;
  /// Seconds of real time before it may be closed (0: at once).
  double closeAfterSeconds = 0;
  /// Seconds of real time of watching that earn the reward; negative: no reward.
  double rewardAfterSeconds = -1;
  /// For the inspector: the adapters' states, one line each.
  std::vector<std::string> lines;
  /// The screen's words (behaviour data).
  std::vector<ScreenLabel> labels;
};

/// Puts a presentation on the screen and takes it down (main thread).
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void present(const Presentation& p) = 0;
  virtual void takeDown() = 0;
};

class MediationNetwork {
 public:
  using InitDone = std::function<void(const InitializationStatus* status)>;
  using FormDone = std::function<void(const AdError* error)>;
  using RewardedInterstitialDone = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;

  /// `name` is the network's name in the trace ("mediation"). Everything borrowed must outlive
  /// the network. The worker starts at once and stops with the destructor.
  MediationNetwork(std::string name, Log& log, Trace& trace, MainThreadExecutor& executor, std::uint64_t seed);
  ~MediationNetwork();
  MediationNetwork(const MediationNetwork&) = delete;
  MediationNetwork& operator=(const MediationNetwork&) = delete;

  const std::string& name() const { return name_; }

  // ---- Behaviour (main thread; takes effect for later requests) ----
  void setBehaviour(const NetworkBehaviour& b);
  NetworkBehaviour behaviour() const;
  void setFill(AdFormat f, bool fill);
  void setLatency(AdFormat f, double seconds);
  void failNextLoad(AdFormat f);
  void failNextShow(AdFormat f);
  void setInitAnswer(InitAnswer a);
  void setConsentAnswer(ConsentAnswer a);
  void setRewardOrder(RewardOrder o);

  // ---- The SDK (main thread; answers on the worker) ----
  /// Answers after the initialisation latency with the adapters' states, or with null (failed),
  /// or never (hang).
  void initialize(InitDone done);
  /// A new interstitial for the unit; the static interstitial's unit identifier (behaviour data)
  /// makes an interstitialStatic.
  std::shared_ptr<FullScreenAd> createInterstitial(std::string unitId);
  std::shared_ptr<FullScreenAd> createRewarded(std::string unitId);
  /// An app-open ad for the unit (load, then show; its closed event is the dismissal).
  std::shared_ptr<FullScreenAd> createAppOpen(std::string unitId);
  /// The content of a banner (banner_view.h loads its content through one of these; it is never
  /// shown full screen).
  std::shared_ptr<FullScreenAd> createBannerContent(std::string unitId);
  /// Loads a rewarded interstitial; `done` gets it loaded, or null and the error.
  void loadRewardedInterstitial(std::string unitId, RewardedInterstitialDone done);

  /// The consent service: updates what it knows (error, or null), then says whether a form is
  /// available and what the status is (any thread after the update's answer).
  void requestConsentInfoUpdate(const ConsentRequest& request, FormDone done);
  bool isConsentFormAvailable() const { return formAvailable_.load(); }
  ConsentStatus consentStatus() const { return consentStatus_.load(); }
  /// Loads the consent form (error or null), then showConsentForm puts it up; `dismissed`
  /// answers when the player closes it.
  void loadConsentForm(FormDone done);
  void showConsentForm(FormDone dismissed);
  /// Opens the ad inspector, a plain panel of the adapters; `closed` answers when it is closed.
  void openAdInspector(FormDone closed);

  /// Main thread: writes an `ad` trace line of this network (a banner's shown and hidden).
  void traceAd(AdFormat format, std::string_view event) { traceEvent(format, event); }

  // ---- The screen (main thread) ----
  void setPresenter(Presenter* presenter) { presenter_ = presenter; }
  /// What is up, if anything.
  const std::optional<Presentation>& onScreen() const { return screen_; }
  /// Whether the presentation up has been watched to its end at real time `now` (its close may
  /// be pressed and a reward has been earned).
  bool watchedToEnd(Ticks now) const;
  /// Whether its close button is there at `now`.
  bool closeAvailable(Ticks now) const;
  /// The player closes what is up (at once, whatever the time): it is taken down now, and the
  /// network answers at the next frame. False when nothing is up.
  bool closeOnScreen(Ticks now);

  // ---- The engine ----
  /// Main thread, once a frame: the real time of the frame. Returns when the worker has
  /// answered everything due by then.
  void advance(Ticks realNow);
  /// Main thread: the clock of requests (the last advance's time).
  Ticks now() const { return mainNow_; }

 private:
  friend class FullScreenAd;
  enum class Op { Init, Load, LoadRewardedInterstitial, Show, Close, ConsentUpdate, ConsentLoad, ConsentShow,
                  Inspector, Earn };
  struct Task {
    Op op = Op::Init;
    Ticks due = 0;
    std::uint64_t seq = 0;
    std::shared_ptr<FullScreenAd> ad;
    // What the behaviour said when the request was made.
    bool fill = true;
    bool forcedFail = false;
    double failureRate = 0;
    std::int64_t paidMicros = 0;
    double closeAfter = 0;
    double rewardAfter = -1;
    RewardOrder order = RewardOrder::EarnedFirst;
    InitAnswer init = InitAnswer::Ok;
    std::vector<AdapterBehaviour> adapters;
    std::vector<ScreenLabel> labels;
    ConsentAnswer consent = ConsentAnswer::NotRequired;
    InitDone initDone;
    FormDone formDone;
    RewardedInterstitialDone riDone;
  };

  /// Queues `task` to fall due `delaySeconds` of real time after now (the main thread's frame
  /// time, or on the worker the time being answered up to); a load takes its delay from the
  /// behaviour. A delay that never falls due drops the task: that answer never comes.
  void submit(Task task, double delaySeconds);
  Presentation presentationFor(const Task& task) const;
  void workerLoop();
  /// In a copy of the process (forked.h): the worker did not come along; a new one takes its
  /// place, on fresh locks, where it stood (waiting for the next frame).
  /// Copies of the process (forked): the worker is held where it holds nothing while a copy is
  /// made, and the copy starts without one.
  void holdWorkerForCopy();
  void releaseWorkerAfterCopy();
  void restartWorkerInCopy();
  void runTask(Task& task);
  void runLoad(Task& task);
  void runShow(Task& task);
  void runClose(Task& task);
  void runEarn(Task& task);
  void traceEvent(AdFormat format, std::string_view event, const AdValue* value = nullptr);
  bool draw(double rate);
  /// Posts a presentation to the main thread (worker).
  void postPresent(Presentation p, std::shared_ptr<FullScreenAd> ad, FormDone closedDone);

  std::string name_;
  Log& log_;
  Trace& trace_;
  MainThreadExecutor& executor_;

  mutable std::mutex mutex_;  // guards everything down to `workerOnly_`
  std::condition_variable wake_;
  std::condition_variable done_;
  NetworkBehaviour behaviour_;
  std::vector<Task> inbox_;
  std::uint64_t nextSeq_ = 1;
  Ticks target_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t answered_ = 0;
  Ticks nextDue_ = std::numeric_limits<Ticks>::max();  // the earliest task the worker holds
  bool stop_ = false;
  bool parked_ = false;  // the worker waits to be woken, holding nothing

  // Worker only.
  std::vector<Task> schedule_;  // kept sorted by (due, seq)
  std::uint64_t rng_;
  Ticks frameNow_ = 0;    // the time being answered up to
  bool screenBusy_ = false;  // something is up, or on its way up
  std::thread::id workerId_;

  std::atomic<bool> formAvailable_{false};
  std::atomic<ConsentStatus> consentStatus_{ConsentStatus::Unknown};

  // Main thread only.
  Ticks mainNow_ = 0;
  Presenter* presenter_ = nullptr;
  std::optional<Presentation> screen_;
  std::shared_ptr<FullScreenAd> screenAd_;
  FormDone screenDone_;

  std::thread worker_;  // started by the first advance that has work for it
  forked::InEveryCopy copies_{[this] { holdWorkerForCopy(); }, [this] { restartWorkerInCopy(); },
                              [this] { releaseWorkerAfterCopy(); }};
};

}  // namespace pf::ads
