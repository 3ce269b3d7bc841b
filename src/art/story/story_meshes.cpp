#include "platform/render/story_meshes.h"

namespace pf {

const StoryMesh* storyMesh(std::string_view mesh) {
  // The cage is 1.6 units deep (local z from -0.8 to 0.8).
  static const StoryMesh meshes[] = {
      {"ground", drawGround, 0, true},     {"backdrop-hills", drawHills, 0, true},
      {"tree", drawTree},                  {"bush", drawBush},
      {"cage", drawCage, 0.8f},            {"cagedoor", drawCageDoor},
      {"chain", drawChain},                {"sleep", drawSleep},
      {"policeman", drawPerson},           {"thief", drawPerson},
      {"girl", drawPerson},                {"hero", drawPerson},
      {"kid", drawPerson},                 {"tiger", drawAnimal},
      {"elephant", drawAnimal},            {"pig", drawAnimal},
      {"cat", drawAnimal},                 {"dog", drawAnimal},
      {"rabbit", drawAnimal},              {"zebra", drawAnimal},
      {"fox", drawAnimal},                 {"deer", drawAnimal},
      {"bird", drawWinged},                {"flamingo", drawWinged},
      {"ape", drawApe},
  };
  for (const StoryMesh& m : meshes)
    if (m.name == mesh) return &m;
  return nullptr;
}

}  // namespace pf
