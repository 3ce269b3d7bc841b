#pragma once
// The story scene of a story level (content/stories/NAME.json): the stage the camera opens on
// and flies back to for the ending, with the objects standing on it and how the level
// controller and the camera mover are wired to them.
//
// {
//   "name": "The Pig",
//   "view": {"position": [0, 0.6, -9.2], "rotation": [15, 0, 0]},   // the story view
//   "board": [24, 0, 0],            // where the board stands, from where an ordinary level has it
//   "objects": [ {"name": "Animal", "position": [1, -1.7, 1.6], "components": [...]}, ... ],
//   "GameManager": {"Animal": "@Animal", "cagedoor": "@cagedoor", "policeMan": "@policeMan"},
//   "Cameramove": {"FailCam": "@FailCam"}
// }
//
// Everything is in world units. The endings move their characters to fixed world places near
// the origin, so the stage stands there and the board, with its catch zone, is moved aside by
// "board" (the camera's board view moves with it: the board is framed exactly as in an ordinary
// level). "objects" are scene-file objects (no includes), added at the root of the level scene,
// so an object's local position is its world position. The two field sets are the story fields
// of the level controller and of the camera mover, in the scene file's form; their references
// name objects of the stage. The level adds the camera mover's two views itself, named after
// its fields: "originalpos" (the story view, where the camera opens) and "changePos" (the board
// view). A stage object whose name the level uses too ("Hand", "Board", ...) is reached by an
// "id" of its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace level {

struct Problem;

struct Story {
  std::string file;  // as given, for messages
  /// The story view: where the camera opens and where the ending plays (world units, Euler degrees).
  pf::Vec3 viewPosition;
  pf::Vec3 viewRotation;
  /// How far the board (with its catch zone and the camera's board view) is moved aside.
  pf::Vec3 board;
  /// The stage's objects, the controller's and the camera mover's fields: JSON texts in the
  /// scene file's form, checked.
  std::string objects = "[]";
  std::string gameManager = "{}";
  std::string cameramove = "{}";
};

/// Whether the level scene the stage joins has an object of that name (empty: not known).
using LevelNames = std::function<bool(const std::string& name)>;

/// Reads a story scene from its text for a level of story mode `mode` ("Tiger", ...). Problems
/// are named "file: key": syntax and type errors, unknown keys, fields that are not story fields,
/// references to objects the stage does not have, and what the mode's ending needs but the
/// stage lacks. Given the level's names, also references that would be ambiguous (a name both
/// the stage and the level use; an "id" resolves it) or that name nothing in either. Returns
/// nothing when the file cannot be used at all.
std::optional<Story> parseStory(const std::string& text, const std::string& file, const std::string& mode,
                                std::vector<Problem>& problems, const LevelNames& levelHas = {});

}  // namespace level
