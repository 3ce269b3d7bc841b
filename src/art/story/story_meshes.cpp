#include "art/story/story_meshes.h"

namespace boltfall::art {

void registerStoryPainters(Painters& painters) {
  struct Entry {
    const char* name;
    MeshPainter painter;
  };
  // The ground and the far hills lie under everything else that stands on the stage. The cage
  // is 1.6 units deep (local z from -0.8 to 0.8): drawn in halves.
  const Entry entries[] = {
      {"ground", {drawGround, 0, true}}, {"backdrop-hills", {drawHills, 0, true, hillsCover}},
      {"tree", {drawTree}},              {"bush", {drawBush}},
      {"cage", {drawCage, 0.8f}},        {"cagedoor", {drawCageDoor}},
      {"chain", {drawChain}},            {"sleep", {drawSleep}},
      {"policeman", {drawPerson}},       {"thief", {drawPerson}},
      {"girl", {drawPerson}},            {"hero", {drawPerson}},
      {"kid", {drawPerson}},             {"tiger", {drawAnimal}},
      {"elephant", {drawAnimal}},        {"pig", {drawAnimal}},
      {"cat", {drawAnimal}},             {"dog", {drawAnimal}},
      {"rabbit", {drawAnimal}},          {"zebra", {drawAnimal}},
      {"fox", {drawAnimal}},             {"deer", {drawAnimal}},
      {"bird", {drawWinged}},            {"flamingo", {drawWinged}},
      {"ape", {drawApe}},
  };
  for (const Entry& e : entries) painters.addMesh(e.name, e.painter);
}

}  // namespace boltfall::art
