#include "puzzle/solver/analysis.h"

#include <deque>
#include <limits>
#include <map>
#include <tuple>
#include <queue>
#include <random>

namespace solver {

Analysis analyse(StateGraph& graph, int playouts, int playoutMoves, std::uint64_t seed) {
  Analysis a;
  const std::uint32_t n = graph.stateCount();
  a.states = static_cast<int>(n);
  a.moves = static_cast<int>(graph.edgeCount());
  if (n == 0) return a;
  std::vector<std::vector<std::uint32_t>> out(n), in(n);
  for (std::uint32_t i = 0; i < graph.edgeCount(); ++i) {
    const Edge& e = graph.edge(i);
    if (e.from >= n || e.to >= n) continue;
    out[e.from].push_back(i);
    in[e.to].push_back(i);
  }
  // Fewest moves first, then fewest seconds: a search over (moves, seconds).
  using Cost = std::pair<int, double>;
  std::vector<Cost> best(n, {std::numeric_limits<int>::max(), 0});
  std::vector<std::int64_t> via(n, -1);
  std::priority_queue<std::pair<Cost, std::uint32_t>, std::vector<std::pair<Cost, std::uint32_t>>, std::greater<>> open;
  best[0] = {0, 0};
  open.push({best[0], 0});
  while (!open.empty()) {
    auto [cost, s] = open.top();
    open.pop();
    if (cost != best[s]) continue;
    if (graph.info(s).cleared) continue;
    for (std::uint32_t ei : out[s]) {
      const Edge& e = graph.edge(ei);
      Cost next{cost.first + 1, cost.second + e.seconds};
      if (next < best[e.to]) {
        best[e.to] = next;
        via[e.to] = ei;
        open.push({next, e.to});
      }
    }
  }
  std::map<std::tuple<std::uint64_t, std::uint64_t, std::uint32_t>, int> sameBolts;
  for (std::uint32_t s = 0; s < n; ++s) {
    const StateKey& k = graph.key(s);
    ++sameBolts[{k.filledHoles, k.fallenPieces, k.takenKeys}];
  }
  for (const auto& [bolts, count] : sameBolts)
    if (count > 1) a.poseSplit += count;
  std::int64_t goal = -1;
  for (std::uint32_t s = 0; s < n; ++s) {
    const StateInfo& info = graph.info(s);
    if (info.restless) ++a.restless;
    if (info.hanging) ++a.hanging;
    if (!info.expanded) ++a.unexplored;
    if (!info.cleared) continue;
    ++a.clearedStates;
    if (best[s].first == std::numeric_limits<int>::max()) continue;
    // Fewest moves; among those the first position numbered (the search numbers in a fixed
    // order), never the quicker seconds of a line joined from moves of different copies.
    if (goal < 0 || best[s].first < best[static_cast<std::size_t>(goal)].first) goal = s;
  }
  if (goal >= 0) {
    a.winnable = true;
    a.minMoves = best[static_cast<std::size_t>(goal)].first;
    // The line is the search's own to that position (each move played from its parent's very
    // board), so that it replays as it was played.
    bool whole = true;
    for (std::uint32_t s = static_cast<std::uint32_t>(goal); s != 0;) {
      const std::uint32_t ei = graph.info(s).parentEdge.load();
      if (ei == UINT32_MAX || ei >= graph.edgeCount() || a.line.size() > n) {
        whole = false;
        break;
      }
      a.line.insert(a.line.begin(), graph.edge(ei));
      s = graph.edge(ei).from;
    }
    if (!whole) {
      a.line.clear();
      for (std::int64_t s = goal; via[static_cast<std::size_t>(s)] >= 0;) {
        const Edge& e = graph.edge(static_cast<std::uint32_t>(via[static_cast<std::size_t>(s)]));
        a.line.insert(a.line.begin(), e);
        s = e.from;
      }
    }
    a.lineSeconds = 0;
    for (const Edge& e : a.line) a.lineSeconds += e.seconds;
  }
  // Positions that lead to a cleared board, walking the moves backwards.
  std::vector<char> canWin(n, 0);
  std::deque<std::uint32_t> queue;
  for (std::uint32_t s = 0; s < n; ++s)
    if (graph.info(s).cleared || !graph.info(s).expanded) {
      // A position not fully explored is given the benefit of the doubt.
      canWin[s] = 1;
      queue.push_back(s);
    }
  while (!queue.empty()) {
    const std::uint32_t s = queue.front();
    queue.pop_front();
    for (std::uint32_t ei : in[s]) {
      const std::uint32_t f = graph.edge(ei).from;
      if (!canWin[f]) {
        canWin[f] = 1;
        queue.push_back(f);
      }
    }
  }
  for (std::uint32_t s = 0; s < n; ++s) {
    if (canWin[s]) continue;
    ++a.deadEnds;
    if (graph.info(s).moves.load() == 0) ++a.deadNoMove;
    else ++a.deadSilent;
    if (best[s].first != std::numeric_limits<int>::max() && (a.nearestDeadEnd < 0 || best[s].first < a.nearestDeadEnd))
      a.nearestDeadEnd = best[s].first;
  }
  // Fewest moves to a cleared board from every position, walking the moves backwards.
  a.toWin.assign(n, -1);
  for (std::uint32_t s = 0; s < n; ++s)
    if (graph.info(s).cleared) {
      a.toWin[s] = 0;
      queue.push_back(s);
    }
  while (!queue.empty()) {
    const std::uint32_t s = queue.front();
    queue.pop_front();
    for (std::uint32_t ei : in[s]) {
      const std::uint32_t f = graph.edge(ei).from;
      if (a.toWin[f] < 0 && !graph.info(f).cleared) {
        a.toWin[f] = a.toWin[s] + 1;
        queue.push_back(f);
      }
    }
  }
  std::mt19937_64 random(seed);
  for (int p = 0; p < playouts; ++p) {
    std::uint32_t s = 0;
    for (int m = 0; m < playoutMoves && !graph.info(s).cleared && !out[s].empty(); ++m) {
      std::uniform_int_distribution<std::size_t> pick(0, out[s].size() - 1);
      s = graph.edge(out[s][pick(random)]).to;
    }
    ++a.playouts;
    if (graph.info(s).cleared) ++a.playoutWins;
  }
  a.out = std::move(out);
  return a;
}

}  // namespace solver
