#pragma once
// A level as its author writes it (content/levels/levelN.json): the board's holes, the pieces
// laid over them, the bolts and the holes they start in, keys and locks, the story mode and its
// story scene, the tutorial flag and the stored solution.
//
// {
//   "name": "First Steps", "mode": "Null", "tutorial": true,
//   // "mode": "Tiger", "story": "stories/tiger.json",     // a story level and its stage (below)
//   "holes": [[-1.2, 1.5], [1.2, 1.5], [0, -1]],           // board holes Hole1, Hole2, ...
//   "pieces": [ { "plank": [1, 2], "width": 0.9, "layer": 0, "color": "#d19a5a" },
//               { "points": [[-2, 0], [2, 0], [0, 2]], "over": [3], "layer": 1 } ],
//   "bolts": [1, 2],                                       // Bolt1 starts in hole 1, Bolt2 in hole 2
//   "keys": [ { "at": [0, -2.5], "bolt": 2 } ],            // a key, and a lock on bolt 2
//   "solution": ["Bolt1", "Hole3"]                         // taps, in order
// }
//
// Positions are in board units (x right, y up, the board's centre at 0, 0). A piece has a hole
// over every board hole it lists ("over"; a plank has them at both ends).
//
// A collect board ("collect": true) hangs its pieces on the bolts by 3D joints instead of
// pinning them: a tap collects a bolt (its head flies to the coin counter), the joints it holds
// break, and a piece with no joint left falls. Its solution is a list of bolt taps. Bolts
// listed under "pick" hold no piece: they are chosen one at a time and dragged (the
// select-by-list pick-up) instead of being collected.
//
// A story level ("mode" other than "Null") names its story scene, a file in content/stories/
// given relative to the content folder (its format is in story_file.h): the stage the camera
// opens on and flies back to once the board is cleared, for the ending. The stage's objects are
// added to the level scene, the level controller's and the camera mover's story fields are
// wired to them, the camera opens on the story view and the board stands aside, framed from its
// board view exactly as an ordinary level is. An ordinary level has no story scene.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "puzzle/level/story_file.h"

namespace level {

struct Piece {
  /// Outline in board units (counter-clockwise), made from "points" or from a plank's ends.
  std::vector<pf::Vec2> outline;
  /// Board holes (1-based) the piece has holes over.
  std::vector<int> over;
  int layer = 0;
  pf::Color color{0.80f, 0.58f, 0.36f, 1};
};

struct KeyLock {
  pf::Vec2 at;
  /// The bolt (1-based) whose plug carries the lock.
  int bolt = 0;
};

struct Level {
  std::string file;  // as given, for messages
  std::string name;
  std::string mode = "Null";
  bool tutorial = false;
  std::vector<pf::Vec2> holes;
  std::vector<Piece> pieces;
  std::vector<int> bolts;  // bolt i (0-based) starts in hole bolts[i] (1-based)
  std::vector<KeyLock> keys;
  std::vector<std::string> solution;
  /// A collect board: pieces hang on their bolts by joints, and a tap collects a bolt.
  bool collect = false;
  /// Bolts (1-based) of a collect board picked and dragged instead of collected.
  std::vector<int> pick;
  /// The story scene file of a story level, relative to the content folder; "" for none.
  std::string story;
  /// That scene once read (loadLevel in level_source.h reads it); empty for an ordinary level.
  std::optional<Story> stage;
};

/// Sizes shared by the builder and the checks, in board units.
inline constexpr float kHoleRadius = 0.26f;       // the hole drawn in the board
inline constexpr float kPieceHoleRadius = 0.22f;  // the hole cut in a piece
inline constexpr float kPinRadius = 0.15f;        // the bolt's shaft that pins the pieces
inline constexpr float kPlankEndMargin = 0.45f;   // wood beyond a plank's end holes
inline constexpr float kKeyRadius = 0.3f;         // how far a key reaches: its touch zone
/// Room a key keeps from every piece's wood at the start: a piece settling on its pins (its holes
/// are wider than the pins) or swaying must not reach it before a move sends it.
inline constexpr float kKeyClearance = 0.25f;

/// What a level may hold at most, and how far from the board's centre its positions may lie
/// (board units). Beyond them a level is refused: each hole, piece and outline point costs every
/// frame, and nothing a person lays out comes near these.
inline constexpr std::size_t kMostHoles = 100;  // holes, and bolts
inline constexpr std::size_t kMostPieces = 60;
inline constexpr std::size_t kMostHolesInPiece = 16;
inline constexpr std::size_t kMostOutlinePoints = 64;
inline constexpr std::size_t kMostKeys = 20;
inline constexpr std::size_t kMostMoves = 500;
inline constexpr float kBoardReach = 50.0f;
inline constexpr double kNarrowestPlank = 0.1, kWidestPlank = 5.0;

struct Problem {
  std::string where;  // "file: entry"
  std::string what;
  /// The level cannot be built at all, or would make a frame unbounded (overlapping holes,
  /// counts beyond the ceilings above): it is refused, not played with the problem.
  bool refuses = false;
};

/// Whether any of the problems refuses the level.
bool refusesLevel(const std::vector<Problem>& problems);

/// Reads a level file from its text. Syntax, type and range errors are problems, each naming
/// the file and the entry ("levels/level04.json: pieces[2].width: expected a number, got \"\"");
/// so are the mistakes a level author makes (see checkLevel). Returns nothing when the file
/// cannot be used at all (then a refusing problem says why). Never throws.
std::optional<Level> parseLevel(const std::string& text, const std::string& file, std::vector<Problem>& problems);

/// The mistakes a level author makes: a bolt outside any hole (or two in one), an unknown hole,
/// overlapping holes (which refuse the level: pieces pile up on them without bound), a piece with no bolt through it at the start, a key under a piece or
/// closer to one than kKeyClearance, a solution move that names nothing.
void checkLevel(const Level& level, std::vector<Problem>& problems);

/// Whether a board point is on the solid wood of a piece (inside its outline, not in one of its holes).
bool onWood(const Level& level, const Piece& piece, pf::Vec2 p);

}  // namespace level
