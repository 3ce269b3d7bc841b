/*
 * Turns a level number and the rules into solver options, runs a first-win search in widening
 * steps, and words what the resulting figures fail to prove. proofOptions and proofProblems apply
 * the same range test to decide whether a level may have dead ends. The two must stay in step, or
 * a level would be judged strictly on a search that was told to stop at its first win.
 */
#include "app/level_proof.h"

#include <algorithm>
#include <fmt/format.h>

#include "puzzle/solver/move_play.h"

namespace boltfall {

SolveOptions proofOptions(int levelNumber, const ProofRules& rules, int jobs) {
  SolveOptions o;
  o.jobs = jobs;
  // With noDeadEndsThrough at 10, level 10 gets a full search and level 11 stops at its first win;
  // so does level 0, and every level when the limit is 0.
  o.firstWin = !(levelNumber >= 1 && levelNumber <= rules.noDeadEndsThrough);
  o.playouts = o.firstWin ? 0 : 200;
  o.maxStates = rules.maxStates;
  o.maxSeconds = kProofSafetySeconds;
  return o;
}

LevelFigures firstWinProof(const std::function<LevelFigures(const SolveOptions&)>& solveWith, SolveOptions options) {
  options.firstWin = true;
  options.playouts = 0;
  if (options.maxSeconds <= 0) options.maxSeconds = kProofSafetySeconds;
  LevelFigures proof;
  for (int slack : kProofSlacks) {
    SolveOptions bounded = options;
    bounded.boundSlack = slack;
    bounded.maxStates = std::min(options.maxStates, kBoundedProofStates);
    proof = solveWith(bounded);
    // An error ends the series too: a wider bound is tried only after a search that ran without
    // one and did not win.
    if (proof.wonAt >= 0 || proof.collect || !proof.error.empty()) return proof;
  }
  // The caller's own boundSlack and full maxStates apply again here.
  return solveWith(options);
}

std::vector<std::string> proofProblems(const LevelFigures& f, const ProofRules& rules) {
  std::vector<std::string> out;
  const solver::Analysis& a = f.analysis;
  // This does not return, so an error can stand beside the problems found below.
  if (!f.error.empty()) out.push_back(f.error);
  if (f.collect) return out;  // proved by its stored solution alone
  if (!a.winnable) {
    out.push_back(fmt::format("the solver found no way to clear the board ({} positions searched, {} where no move "
                              "is left)",
                              a.states, a.deadNoMove));
    return out;
  }
  if (!f.lineReplayed || f.wonAt < 0) {
    out.push_back("the solver's winning line, played again with the countdown, did not win");
    return out;
  }
  // Strictly less: exactly 10 s left passes a margin of 10.
  if (f.timeLeft < rules.marginSeconds)
    out.push_back(fmt::format("the solver's winning line of {} moves leaves {:.1f} s of the {:.0f} s countdown, "
                              "less than the {:.0f} s a player needs to spare",
                              f.lineMoves(), f.timeLeft, f.budget, rules.marginSeconds));
  if (f.startRestless)
    out.push_back("the board never comes to rest at the start: a piece keeps moving");
  if (a.restless > 0)
    out.push_back(fmt::format("{} of the {} positions reached never came to rest within {:.0f} s of the move "
                              "(a piece jammed or rocking for ever)",
                              a.restless, a.states, solver::kRestLimitSeconds));
  const bool strict = f.number >= 1 && f.number <= rules.noDeadEndsThrough;
  if (strict && !f.complete())
    out.push_back(fmt::format("the search was cut off after {} positions: levels 1 to {} must be searched to the end "
                              "to show they have no dead end",
                              a.states, rules.noDeadEndsThrough));
  // Dead ends met before a cut-off count too, so one level can get both messages.
  if (strict && a.deadEnds > 0)
    out.push_back(fmt::format("{} dead ends can be reached ({} with no move left, {} silent; the nearest after {} "
                              "moves): levels 1 to {} may have none",
                              a.deadEnds, a.deadNoMove, a.deadSilent, a.nearestDeadEnd, rules.noDeadEndsThrough));
  return out;
}

}  // namespace boltfall
