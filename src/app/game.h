#pragma once
// Starting the game on an engine: its components, its scene list and the objects that live for
// the whole run.
#include <filesystem>

namespace pf {
class ComponentRegistry;
class Engine;
class ScriptRunner;
}  // namespace pf

namespace boltfall {

/// Registers every gameplay component under the name scene files use.
void registerGameComponents(pf::ComponentRegistry& registry);

/// Registers every component, reads the build's scene list, creates the objects that live for the
/// whole run (when not starting from the splash, which makes them itself) and loads the first
/// scene. Returns false, having logged why, when the content cannot be read.
bool startGame(pf::Engine& engine, int startScene);

/// The two halves of startGame, for tools and tests that change the scene list in between:
/// the game's class-wide fields reset, components, scene list and level expansion; then the
/// run's objects and the first scene.
bool prepareGame(pf::Engine& engine);
bool enterFirstScene(pf::Engine& engine, int startScene);

/// Gives a script runner what the game provides to it (the stored solutions of the levels).
void configureRunner(pf::ScriptRunner& runner);

/// The content folder: $BOLTFALL_CONTENT when set, else the one installed with the binary
/// (`share/boltfall/content` beside its `bin`, or `content` beside it in a build folder); empty
/// when there is none.
std::filesystem::path defaultContentDir();

}  // namespace boltfall
