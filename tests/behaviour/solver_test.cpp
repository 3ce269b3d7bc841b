// The solver over the real board: small boards whose answers are known, a board with dead ends,
// one that cannot be won, and the rules check-levels proves the levels by.
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/level_proof.h"
#include "app/solve_level.h"
#include "app/solve_output.h"
#include "support/test_engine.h"
#include "support/test_game.h"

using testing_support::fixturePath;

namespace {

boltfall::LevelFigures solveFixture(const char* name, bool firstWin = false, int jobs = 4, bool finePoses = false) {
  boltfall::SolveOptions o;
  o.jobs = jobs;
  o.finePoses = finePoses;
  o.playouts = 200;
  o.firstWin = firstWin;
  return boltfall::solveLevelFile(testing_support::testContentDir(), fixturePath(std::string("levels/") + name), o);
}

TEST(Solver, TwoHangersNeedTwoMovesAndHaveNoDeadEnd) {
  // Two pieces on one bolt each, two free holes: each bolt must move once, and any order wins.
  auto f = solveFixture("two_hangers.json");
  ASSERT_TRUE(f.error.empty()) << f.error;
  EXPECT_TRUE(f.analysis.winnable);
  EXPECT_EQ(f.analysis.minMoves, 2);
  EXPECT_EQ(f.lowerBound, 2);
  EXPECT_EQ(f.analysis.deadEnds, 0);
  EXPECT_EQ(f.analysis.unexplored, 0);
  EXPECT_DOUBLE_EQ(f.analysis.randomWinShare(), 1.0);
  // The line is played again with the countdown running and wins: 2 pieces, 60 s.
  EXPECT_TRUE(f.lineReplayed);
  EXPECT_EQ(f.lineMoves(), 2);
  EXPECT_GT(f.wonAt, 0);
  EXPECT_GT(f.timeLeft, 50);
  EXPECT_EQ(f.taps.size(), 4u);
}

TEST(Solver, LevelOneIsOneMove) {
  boltfall::SolveOptions o;
  o.jobs = 2;
  auto f = boltfall::solveBuildLevel(testing_support::testContentDir(), 1, o);
  ASSERT_TRUE(f.error.empty()) << f.error;
  EXPECT_EQ(f.analysis.minMoves, 1);
  EXPECT_EQ(f.lineMoves(), 1);
  EXPECT_EQ(f.analysis.deadEnds, 0);
}

TEST(Solver, CrossedBeamsAsShippedHasDeadEndsWithNoMoveLeft) {
  // The crossed beams as they first shipped: a plank left unpinned comes to rest over the only
  // free holes, and the board offers no move at all.
  auto f = solveFixture("crossed_beams_as_shipped.json");
  ASSERT_TRUE(f.error.empty()) << f.error;
  EXPECT_TRUE(f.analysis.winnable);
  EXPECT_GT(f.analysis.deadEnds, 0);
  EXPECT_GT(f.analysis.deadNoMove, 0);
  EXPECT_GT(f.analysis.nearestDeadEnd, 0);
  EXPECT_LT(f.analysis.randomWinShare(), 1.0);
  EXPECT_GE(f.analysis.minMoves, f.lowerBound);
  EXPECT_EQ(f.lineMoves(), f.analysis.minMoves);
  boltfall::ProofRules strict;
  strict.noDeadEndsThrough = 10;
  // As a file outside the build it has no number: give it the place it shipped at.
  f.number = 4;
  auto problems = boltfall::proofProblems(f, strict);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.back().find("dead ends"), std::string::npos) << problems.back();
  // Where dead ends are allowed, the same figures prove it.
  boltfall::ProofRules lenient;
  lenient.noDeadEndsThrough = 0;
  EXPECT_TRUE(boltfall::proofProblems(f, lenient).empty());
  // A later level may have them under the default rules too.
  f.number = 11;
  EXPECT_TRUE(boltfall::proofProblems(f, boltfall::ProofRules{}).empty());
}

TEST(Solver, ABoardThatNeverRestsOrASearchCutShortIsNotAProof) {
  auto proved = solveFixture("two_hangers.json");
  ASSERT_TRUE(boltfall::proofProblems(proved, boltfall::ProofRules{}).empty());
  struct Case {
    const char* what;
    void (*spoil)(boltfall::LevelFigures&);
    const char* expected;
  };
  const Case cases[] = {
      {"restless at the start", [](boltfall::LevelFigures& f) { f.startRestless = true; }, "never comes to rest"},
      {"a restless position", [](boltfall::LevelFigures& f) { f.analysis.restless = 1; }, "never came to rest"},
      {"level 3 cut off",
       [](boltfall::LevelFigures& f) {
         f.number = 3;
         f.cutOff = 1;
       },
       "searched to the end"},
  };
  for (const Case& c : cases) {
    auto f = proved;
    c.spoil(f);
    auto problems = boltfall::proofProblems(f, boltfall::ProofRules{});
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ": " << problems[0];
  }
}

TEST(Solver, NoFreeHoleCannotBeWon) {
  for (bool firstWin : {false, true}) {
    auto f = solveFixture("no_free_hole.json", firstWin);
    EXPECT_FALSE(f.analysis.winnable);
    EXPECT_EQ(f.analysis.states, 1);
    EXPECT_EQ(f.analysis.deadNoMove, 1);
    auto problems = boltfall::proofProblems(f, boltfall::ProofRules{});
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("no way to clear"), std::string::npos) << problems.front();
  }
}

TEST(Solver, FirstWinStopsEarlyWithAWinningLine) {
  // Stopped after the round that first clears the board, the search has a shortest line.
  auto f = solveFixture("crossed_beams_as_shipped.json", true);
  EXPECT_TRUE(f.analysis.winnable);
  EXPECT_EQ(f.lineMoves(), f.analysis.minMoves);
  EXPECT_GE(f.analysis.minMoves, f.lowerBound);
  EXPECT_TRUE(f.lineReplayed);
  EXPECT_GT(f.timeLeft, 10);
  EXPECT_TRUE(boltfall::proofProblems(f, boltfall::ProofRules{}).empty());
}

/// The figures as JSON, less the wall time the solve took (the one figure that may differ).
std::string figuresWithoutWallTime(boltfall::LevelFigures f) {
  f.wallSeconds = 0;
  return boltfall::solveJson({f});
}

TEST(Solver, TheSameSearchGivesTheSameFiguresWhateverTheMovesAtOnce) {
  // Many lines of these boards reach the same positions: whichever copy gets there first, the
  // graph, its figures and its line are the same with one move at a time, four, or four again.
  for (const char* name : {"three_plugs.json", "plank_two_ways.json"}) {
    const std::string one = figuresWithoutWallTime(solveFixture(name, false, 1));
    EXPECT_EQ(figuresWithoutWallTime(solveFixture(name, false, 4)), one) << name;
    EXPECT_EQ(figuresWithoutWallTime(solveFixture(name, false, 4)), one) << name;
    EXPECT_EQ(figuresWithoutWallTime(solveFixture(name, true, 3)), figuresWithoutWallTime(solveFixture(name, true, 1)))
        << name;
  }
}

TEST(Solver, APlankOnOneBoltThatLiesTwoWaysIsTwoPositions) {
  // Freed at one end, the plank swings onto the bolt below it; with that bolt moved away
  // first, it hangs straight, and the bolt can come back under it: the same bolts, the plank
  // lying otherwise. The positions are told apart on the coarse grid as on the fine one (which
  // also tells apart the few degrees each history leaves), and the fewest moves are the lower
  // bound's.
  auto coarse = solveFixture("plank_two_ways.json");
  auto fine = solveFixture("plank_two_ways.json", false, 4, true);
  for (const auto* f : {&coarse, &fine}) {
    ASSERT_TRUE(f->error.empty()) << f->error;
    EXPECT_GT(f->analysis.poseSplit, 0);
    EXPECT_EQ(f->lowerBound, 2);
    EXPECT_EQ(f->analysis.minMoves, 2);
    EXPECT_TRUE(f->lineReplayed);
    EXPECT_EQ(f->analysis.hanging, 0);
  }
  EXPECT_LE(coarse.analysis.states, fine.analysis.states);
}

TEST(Solver, TheFewestMovesNeverUndercutTheLowerBoundAndTheirLineReplays) {
  for (const char* name : {"two_hangers.json", "three_plugs.json", "covered_hole.json", "key_lock.json",
                           "plank_two_ways.json"}) {
    auto f = solveFixture(name);
    ASSERT_TRUE(f.error.empty()) << name << ": " << f.error;
    ASSERT_TRUE(f.analysis.winnable) << name;
    EXPECT_GE(f.analysis.minMoves, f.lowerBound) << name;
    // The line reported is the fewest moves, played again from the start to the win.
    EXPECT_EQ(f.lineMoves(), f.analysis.minMoves) << name;
    EXPECT_TRUE(f.lineReplayed) << name;
    EXPECT_EQ(f.divergences, 0) << name;
    EXPECT_GT(f.wonAt, 0) << name;
  }
}

TEST(Solver, TooLittleTimeLeftIsRejected) {
  auto f = solveFixture("two_hangers.json", true);
  boltfall::ProofRules tight;
  tight.marginSeconds = 59;
  auto problems = boltfall::proofProblems(f, tight);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("leaves"), std::string::npos);
}

}  // namespace
