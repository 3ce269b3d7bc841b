#include "puzzle/solver/search.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <tuple>
#include <vector>

#include "platform/process/forked.h"
#include "puzzle/solver/move_play.h"

namespace solver {
namespace {

namespace fk = pf::forked;

/// What the copy that played a move found.
enum Outcome : std::uint8_t {
  kPending = 0,
  kRefused,  // the board did not take the move
  kKnown,    // it led to a position numbered in an earlier round; the copy ended
  kLost,     // it led to a new position that a move earlier in the order reached too; ended
  kHeld,     // it holds a new position and waits
  kNoRoom,   // no room in the tables for it; ended
  kFailed,   // no copy could be made for it
};

/// What the leading process tells a waiting copy.
enum Command : int { kWait = 0, kExpand = 1, kEnd = 2 };

/// Moves a whole search may play (its records are kept to the end, as the copies that hold
/// positions wait in theirs); a round that goes past them ends the search.
constexpr std::uint32_t kBankSize = 1u << 21;
/// Positions a first-win search explores in one round: the most promising ones; and the
/// positions it keeps waiting for later rounds (each is a process): the less promising ones
/// beyond these end, unexplored.
constexpr std::size_t kFirstWinBatch = 8;
constexpr std::size_t kFirstWinOpen = 400;
/// A waiting copy looks whether the leading process still lives this often.
constexpr int kWaitMilliseconds = 1000;

/// One move of a round, played by a copy of its own.
struct Record {
  std::uint32_t parent = 0;           // the position the move leaves
  std::uint32_t index = 0;            // the move's place among that position's moves
  std::uint32_t number = UINT32_MAX;  // the position this copy holds, once numbered
  std::int16_t from = 0, to = 0, bolt = 0;
  std::uint8_t outcome = kPending;
  std::uint8_t restless = 0, cleared = 0, hanging = 0;
  float seconds = 0;
  std::int64_t entry = -1;
  std::atomic<int> command{kWait};
  fk::Gate go;
};

struct Round {
  /// Where the round's records begin.
  std::uint32_t base = 0;
  /// Moves entered by the positions of the round, records made for them, moves reported,
  /// positions that have handed out all their moves, new positions reached.
  std::atomic<std::uint32_t> reserved{0}, made{0}, reported{0}, dispatched{0}, fresh{0};
  std::atomic<int> overflow{0};
};

struct Control {
  explicit Control(int jobs) : ownJobs(static_cast<unsigned>(jobs)) {}
  fk::Gate ownJobs;  // one pass for each move that may be played at once
  fk::Gate* jobs = &ownJobs;
  fk::Gate events;  // raised at each move reported and each position done handing out moves
  Round round;
  int leader = 0;
  /// Set when the search is given up in the middle of a round: every copy ends.
  std::atomic<int> abort{0};
};

/// The order of a round's moves: by the position left, then by the move; the record's place
/// in its bank in the low bits.
std::uint64_t orderOf(const Record& r, std::uint32_t at) {
  return static_cast<std::uint64_t>(r.parent) << 40 | static_cast<std::uint64_t>(r.index) << 24 | at;
}
constexpr std::uint64_t kPlaceMask = (1u << 24) - 1;

class Explorer {
 public:
  Explorer(pf::ScriptRunner& runner, const Layout& layout, StateGraph& graph, const SearchLimits& limits,
           Control& control, Record* bank)
      : runner_(runner), layout_(layout), graph_(graph), limits_(limits), control_(control), bank_(bank) {}

  /// In a copy standing on position `id` at rest: hand out its moves to copies of its own, then
  /// end.
  [[noreturn]] void expand(std::uint32_t id) {
    Round& round = control_.round;
    Record* bank = bank_;
    const BoardRead board = readBoard(layout_);
    const std::vector<Move> moves = legalMoves(layout_, board);
    const auto n = static_cast<std::uint32_t>(moves.size());
    const std::uint32_t base = round.base + round.reserved.fetch_add(n);
    const std::uint32_t room = base >= kBankSize ? 0 : std::min(n, kBankSize - base);
    for (std::uint32_t i = 0; i < room; ++i) {
      Record* r = new (&bank[base + i]) Record;
      r->parent = id;
      r->index = i;
      r->from = static_cast<std::int16_t>(moves[i].from);
      r->to = static_cast<std::int16_t>(moves[i].to);
      r->bolt = static_cast<std::int16_t>(moves[i].bolt);
      if (room < n) r->outcome = kNoRoom;
    }
    round.made.fetch_add(room);
    if (room < n) {
      // The round is too large: it is dropped as a whole, so nothing of it is played.
      round.overflow = 1;
      round.reported.fetch_add(n);
    } else {
      for (std::uint32_t i = 0; i < n; ++i) {
        while (!control_.jobs->passWithin(kWaitMilliseconds))
          if (control_.abort.load() || !fk::processAlive(control_.leader)) fk::exitNow(0);
        std::fflush(nullptr);
        const int child = fk::copyProcess();
        if (child == 0) play(bank, base + i);
        if (child < 0) {
          bank[base + i].outcome = kFailed;
          graph_.failures().fetch_add(1);
          control_.jobs->raise();
          report(round);
        }
      }
    }
    round.dispatched.fetch_add(1);
    control_.events.raise();
    fk::exitNow(0);
  }

 private:
  void report(Round& round) {
    round.reported.fetch_add(1);
    control_.events.raise();
  }

  [[noreturn]] void end(Round&) { fk::exitNow(0); }

  /// In a fresh copy standing on the record's position: play its move, say where it led, and
  /// wait there when it is a new position this copy may be asked to go on from.
  [[noreturn]] void play(Record* bank, std::uint32_t at) {
    Round& round = control_.round;
    Record& r = bank[at];
    const Move m{r.from, r.to, r.bolt, false};
    const MovePlayed played = playMove(runner_, m);
    if (!played.taken) {
      control_.jobs->raise();
      r.outcome = kRefused;
      report(round);
      end(round);
    }
    const BoardRead after = readBoard(layout_);
    control_.jobs->raise();
    r.seconds = static_cast<float>(played.seconds);
    r.restless = played.restless ? 1 : 0;
    r.cleared = after.cleared ? 1 : 0;
    r.hanging = static_cast<std::uint8_t>(after.hangingPieces);
    bool fresh = false;
    r.entry = graph_.enter(after.key, fresh);
    if (r.entry < 0 || (fresh && round.fresh.fetch_add(1) + 1 > static_cast<std::uint32_t>(limits_.maxWidth))) {
      round.overflow = 1;
      r.outcome = kNoRoom;
      report(round);
      end(round);
    }
    if (graph_.numberAt(r.entry) != UINT32_MAX) {
      r.outcome = kKnown;
      report(round);
      end(round);
    }
    // Of the copies that reached this new position, the one whose move comes first holds it.
    std::atomic<std::uint64_t>& holder = graph_.holderAt(r.entry);
    const std::uint64_t mine = orderOf(r, at);
    std::uint64_t held = holder.load();
    for (;;) {
      if (held != UINT64_MAX && held < mine) {
        r.outcome = kLost;
        report(round);
        end(round);
      }
      if (holder.compare_exchange_weak(held, mine)) break;
    }
    if (held != UINT64_MAX) {
      Record& other = bank[held & kPlaceMask];
      other.command = kEnd;
      other.go.raise();
    }
    r.outcome = kHeld;
    report(round);
    for (;;) {
      if (!r.go.passWithin(kWaitMilliseconds)) {
        if (control_.abort.load() || !fk::processAlive(control_.leader)) end(round);
        continue;
      }
      const int command = r.command.load();
      if (command == kExpand) expand(r.number);
      if (command == kEnd) fk::exitNow(0);
    }
  }

  pf::ScriptRunner& runner_;
  const Layout& layout_;
  StateGraph& graph_;
  const SearchLimits& limits_;
  Control& control_;
  Record* bank_;
};

/// Shared memory for the search's control and its records of moves (touched only as far as
/// they are used).
class SharedRounds {
 public:
  explicit SharedRounds(int jobs) {
    bytes_ = sizeof(Control) + sizeof(Record) * kBankSize + 64;
    memory_ = fk::mapShared(bytes_);
    if (!memory_) return;
    control_ = new (memory_) Control(jobs);
    auto* base = static_cast<unsigned char*>(memory_) + (sizeof(Control) + 63) / 64 * 64;
    bank_ = reinterpret_cast<Record*>(base);
  }
  ~SharedRounds() { fk::unmapShared(memory_, bytes_); }
  SharedRounds(const SharedRounds&) = delete;
  SharedRounds& operator=(const SharedRounds&) = delete;
  bool ok() const { return control_ != nullptr; }
  Control& control() { return *control_; }
  Record* bank() { return bank_; }

 private:
  void* memory_ = nullptr;
  std::size_t bytes_ = 0;
  Control* control_ = nullptr;
  Record* bank_ = nullptr;
};

void tell(Record& r, Command c) {
  r.command = c;
  r.go.raise();
}

}  // namespace

SearchOutcome explore(pf::ScriptRunner& runner, const Layout& layout, StateGraph& graph, const SearchLimits& limits) {
  SearchOutcome outcome;
  const BoardRead start = readBoard(layout);
  bool fresh = false;
  const std::int64_t entry = graph.enter(start.key, fresh);
  if (entry < 0 || graph.number(entry) != 0) return outcome;
  StateInfo& info = graph.info(0);
  info.cleared = start.cleared ? 1 : 0;
  info.hanging = static_cast<std::uint8_t>(start.hangingPieces);
  if (start.cleared) {
    info.expanded = 1;
    return outcome;
  }
  SharedRounds shared(std::max(1, limits.jobs));
  if (!shared.ok()) {
    graph.failures().fetch_add(1);
    return outcome;
  }
  Control& control = shared.control();
  control.leader = fk::processId();
  if (limits.sharedJobs) control.jobs = limits.sharedJobs;
  Record* bank = shared.bank();

  // The first copy takes in every copy whose parent ends, and waits for them all; its own
  // copy explores the start.
  std::fflush(nullptr);
  const int root = fk::copyProcess();
  if (root == 0) {
    fk::adoptOrphans();
    const int first = fk::copyProcess();
    if (first == 0) Explorer(runner, layout, graph, limits, control, bank).expand(0);
    if (first < 0) {
      graph.failures().fetch_add(1);
      control.round.dispatched.fetch_add(1);
      control.events.raise();
    }
    int status = 0;
    while (fk::waitAnyCopy(status) > 0)
      if (status != 0) graph.failures().fetch_add(1);
    fk::exitNow(0);
  }
  if (root < 0) {
    graph.failures().fetch_add(1);
    return outcome;
  }

  // Positions found and not explored yet, with the records of the copies standing on them.
  struct Open {
    std::uint32_t id = 0, depth = 0;
    Record* holder = nullptr;
  };
  std::vector<Open> open{{0, 0, nullptr}};
  auto endAll = [&] {
    for (const Open& o : open)
      if (o.holder) tell(*o.holder, kEnd);
    open.clear();
  };
  Round& round = control.round;
  for (std::uint32_t number = 0; !open.empty(); ++number) {
    // The positions this round explores: every one found in the last round (breadth first);
    // for a first win only, the most promising few (fewest moves so far plus still needed,
    // then fewest still needed, then the first numbered).
    std::vector<Open> batch;
    if (limits.firstWin && open.size() > kFirstWinBatch) {
      auto promise = [&](const Open& o) {
        const int left = movesLowerBound(layout, graph.key(o.id));
        return std::tuple<int, int, std::uint32_t>(static_cast<int>(o.depth) + left, left, o.id);
      };
      std::stable_sort(open.begin(), open.end(), [&](const Open& a, const Open& b) { return promise(a) < promise(b); });
      batch.assign(open.begin(), open.begin() + kFirstWinBatch);
      open.erase(open.begin(), open.begin() + kFirstWinBatch);
      if (open.size() > kFirstWinOpen) {
        for (std::size_t i = kFirstWinOpen; i < open.size(); ++i) tell(*open[i].holder, kEnd);
        graph.cutOff().fetch_add(static_cast<std::uint32_t>(open.size() - kFirstWinOpen));
        open.resize(kFirstWinOpen);
      }
    } else {
      batch.swap(open);
    }
    if (number > 0) {
      round.base = std::min(kBankSize, round.base + round.reserved.load());
      round.reserved = 0;
      round.made = 0;
      round.reported = 0;
      round.dispatched = 0;
      round.fresh = 0;
      round.overflow = 0;
      for (const Open& o : batch) tell(*o.holder, kExpand);
    }
    const auto positions = static_cast<std::uint32_t>(batch.size());
    bool given = false;
    while (round.dispatched.load() < positions || round.reported.load() < round.reserved.load()) {
      if (control.events.passWithin(kWaitMilliseconds)) continue;
      int status = 0;
      if (fk::copyEnded(root, status)) {
        // Every copy has ended, and the round with them.
        graph.failures().fetch_add(1);
        return outcome;
      }
      // A copy that ended abnormally never reports; a round past the safety limit is given up.
      const bool late = limits.overTime && limits.overTime();
      if (late || graph.failures().load() > 0) {
        outcome.timedOut = late;
        given = true;
        break;
      }
    }
    if (given) {
      graph.cutOff().fetch_add(positions);
      control.abort = 1;
      break;
    }
    outcome.rounds = static_cast<int>(number) + 1;
    const std::uint32_t count = round.made.load();
    std::vector<std::uint32_t> order(count);
    for (std::uint32_t i = 0; i < count; ++i) order[i] = round.base + i;
    std::sort(order.begin(), order.end(), [bank](std::uint32_t a, std::uint32_t b) {
      return bank[a].parent != bank[b].parent ? bank[a].parent < bank[b].parent : bank[a].index < bank[b].index;
    });
    if (round.overflow.load()) {
      // Too many moves or new positions for the limits: the round is dropped whole, and the
      // positions it was to explore stay unexplored.
      outcome.tooWide = true;
      graph.cutOff().fetch_add(positions + static_cast<std::uint32_t>(open.size()));
      for (std::uint32_t i : order)
        if (bank[i].outcome == kHeld) tell(bank[i], kEnd);
      endAll();
      break;
    }
    bool full = false, won = false;
    for (std::uint32_t i : order) {
      Record& r = bank[i];
      if (r.outcome == kRefused || r.outcome == kFailed || r.outcome == kNoRoom || r.outcome == kPending) continue;
      graph.info(r.parent).moves.fetch_add(1);
      std::uint32_t to = graph.numberAt(r.entry);
      const bool first = to == UINT32_MAX;
      if (first) {
        // The first move in the order to reach it: its copy holds it (it won every contest).
        const std::int64_t id = graph.number(r.entry);
        if (id < 0) {
          graph.cutOff().fetch_add(1);
          full = true;
          if ((graph.holderAt(r.entry).load() & kPlaceMask) == i && r.outcome == kHeld) tell(r, kEnd);
          continue;
        }
        to = static_cast<std::uint32_t>(id);
      }
      Edge e;
      e.from = r.parent;
      e.to = to;
      e.fromHole = r.from;
      e.toHole = r.to;
      e.bolt = r.bolt;
      e.restless = r.restless;
      e.seconds = r.seconds;
      const std::int64_t edge = graph.addEdge(e);
      if (edge < 0) {
        graph.cutOff().fetch_add(1);
        full = true;
      }
      if (!first) continue;
      const std::uint32_t depth = graph.info(r.parent).depth.load() + 1;
      StateInfo& s = graph.info(to);
      s.depth = depth;
      s.parentEdge = edge < 0 ? UINT32_MAX : static_cast<std::uint32_t>(edge);
      s.cleared = r.cleared;
      s.restless = r.restless;
      s.hanging = r.hanging;
      r.number = to;
      const bool holds = r.outcome == kHeld && (graph.holderAt(r.entry).load() & kPlaceMask) == i;
      if (r.cleared) {
        s.expanded = 1;
        won = true;
        if (holds) tell(r, kEnd);
        continue;
      }
      const bool beyondBound =
          limits.moveBound > 0 && static_cast<int>(depth) + movesLowerBound(layout, graph.key(to)) > limits.moveBound;
      const bool tooDeep = static_cast<int>(depth) >= limits.maxDepth;
      if (beyondBound || tooDeep || !holds) {
        // Left unexplored: the analysis gives it the benefit of the doubt.
        graph.cutOff().fetch_add(1);
        if (tooDeep) s.tooDeep = 1;
        if (holds) tell(r, kEnd);
        continue;
      }
      open.push_back({to, depth, &r});
    }
    for (const Open& o : batch) graph.info(o.id).expanded = 1;
    if (full) {
      outcome.tooWide = true;
      graph.cutOff().fetch_add(static_cast<std::uint32_t>(open.size()));
      endAll();
    } else if (won && limits.firstWin) {
      graph.cutOff().fetch_add(static_cast<std::uint32_t>(open.size()));
      endAll();
    } else if (!open.empty() && limits.overTime && limits.overTime()) {
      outcome.timedOut = true;
      graph.cutOff().fetch_add(static_cast<std::uint32_t>(open.size()));
      endAll();
    }
  }
  endAll();
  if (fk::waitCopy(root) != 0) graph.failures().fetch_add(1);
  return outcome;
}

}  // namespace solver
