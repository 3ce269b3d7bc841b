#include "puzzle/level/level_scene.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include "platform/data/json.h"

#include "platform/geometry/holed_polygon.h"
#include "platform/math/quat.h"

namespace level {
namespace {

using json = pf::Json;

// Depths in the board's space (toward the camera is negative): the board plate at 0, each layer
// of pieces a little nearer, the plugs and their bolts in front of every layer.
constexpr float kLayerStep = 0.06f;
constexpr float kPlugDepth = -0.55f;
constexpr float kBoltTapRadius = 0.34f;
constexpr float kSensorRadius = 0.3f;
constexpr float kMarkerRadius = 0.05f;
constexpr float kPieceThickness = 0.1f;
constexpr int kIgnoreRaycast = 2;

float layerDepth(int layer) { return -kLayerStep * static_cast<float>(layer + 1); }

json vec(float x, float y, float z = 0) { return json::array({x, y, z}); }
json vec(pf::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// The camera of an ordinary level: its rig stands here, and the board's anchoring (Board::onAwake)
// puts the camera at kCameraUnderRig under it, unturned. That is the board view.
constexpr pf::Vec3 kRigPosition{0, 0.9f, -1.6f};
constexpr pf::Vec3 kCameraUnderRig{0, -1, -11};

/// The camera and its rig. In a story level the rig is placed so that, once the board has
/// anchored the camera under it, the camera stands on the story view; the camera mover then
/// flies it between its views.
json cameraRig(const Story* story) {
  json camera = {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}, {"fieldOfView", 65}}}}};
  json rig = {{"name", "CameraRig"}, {"position", vec(kRigPosition)}};
  if (story) {
    const pf::Quat turn = pf::Quat::euler(story->viewRotation);
    rig["position"] = vec(story->viewPosition - turn.rotate(kCameraUnderRig));
    rig["rotation"] = vec(story->viewRotation);
    json mover = {{"type", "Cameramove"}, {"originalpos", "@originalpos"}, {"changePos", "@changePos"}};
    mover.update(json::parse(story->cameramove));
    camera["components"].push_back(mover);
  }
  rig["children"] = json::array({camera});
  return rig;
}

std::string hex(pf::Color c) {
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return fmt::format("#{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b));
}

pf::Vec2 centroid(const std::vector<pf::Vec2>& poly) {
  float a = 0, cx = 0, cy = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    auto p = poly[i], q = poly[(i + 1) % poly.size()];
    float cross = p.x * q.y - q.x * p.y;
    a += cross;
    cx += (p.x + q.x) * cross;
    cy += (p.y + q.y) * cross;
  }
  if (std::fabs(a) < 1e-6f) return poly.empty() ? pf::Vec2{} : poly[0];
  return {cx / (3 * a), cy / (3 * a)};
}

json holeObject(const Level& lvl, std::size_t i) {
  pf::Vec2 p = lvl.holes[i];
  return {{"name", fmt::format("Hole{}", i + 1)},
          {"position", vec(p.x, p.y, 0)},
          {"components",
           {{{"type", "maskcheck"}},
            {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", kSensorRadius}},
            {{"type", "MeshRenderer"}, {"mesh", "hole"}}}},
          {"children",
           {{{"name", "Mask"},
             {"tag", "MASk"},
             {"components",
              {{{"type", "SphereCollider"}, {"radius", kMarkerRadius}, {"layer", kIgnoreRaycast}},
               {{"type", "HoleMask"}}}}}}}};
}

json pieceObject(const Level& lvl, std::size_t i) {
  const Piece& piece = lvl.pieces[i];
  pf::Vec2 c = centroid(piece.outline);
  json points = json::array(), holes = json::array();
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (auto p : piece.outline) {
    points.push_back(vec(p.x - c.x, p.y - c.y));
    minX = std::min(minX, p.x - c.x);
    maxX = std::max(maxX, p.x - c.x);
    minY = std::min(minY, p.y - c.y);
    maxY = std::max(maxY, p.y - c.y);
  }
  for (int h : piece.over) {
    pf::Vec2 p = lvl.holes[h - 1];
    holes.push_back({{"center", vec(p.x - c.x, p.y - c.y)}, {"radius", kPieceHoleRadius}});
  }
  json components = {{{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}, {"angularDamping", 4}},
                     {{"type", "PolygonCollider2D"}, {"points", points}, {"holes", holes}, {"layer", piece.layer}},
                     {{"type", "Rigidbody"}, {"isKinematic", true}}};
  // What the piece touches in 3D (keys, and the ground once it has fallen) is its wood: one slab
  // per convex part of its outline. The small round holes are left solid.
  std::vector<pf::Vec2> local;
  for (auto p : piece.outline) local.push_back({p.x - c.x, p.y - c.y});
  std::vector<std::vector<pf::Vec2>> parts = pf::convexPartsOf(std::span<const pf::Vec2>(local), {});
  if (parts.empty()) {
    // No area to speak of: the box around it stands in.
    components.push_back({{"type", "BoxCollider"},
                          {"size", vec(maxX - minX, maxY - minY, kPieceThickness)},
                          {"center", vec((maxX + minX) / 2, (maxY + minY) / 2, 0)},
                          {"layer", kIgnoreRaycast}});
  }
  for (const auto& part : parts) {
    json corners = json::array();
    for (auto p : part) corners.push_back(vec(p.x, p.y));
    components.push_back(
        {{"type", "ConvexCollider"}, {"points", corners}, {"thickness", kPieceThickness}, {"layer", kIgnoreRaycast}});
  }
  // The same outline and holes again for the drawing, which outlives the collider.
  components.push_back(
      {{"type", "MeshRenderer"}, {"mesh", "piece"}, {"color", hex(piece.color)}, {"points", points}, {"holes", holes}});
  if (lvl.collect) {
    // Hung on its bolts by joints: a free body from the start, held until its last joint breaks;
    // no board physics.
    json hung = json::array({{{"type", "Rigidbody"}, {"isKinematic", false}}});
    for (std::size_t k = 3; k < components.size(); ++k) hung.push_back(components[k]);
    components = hung;
  }
  return {{"name", fmt::format("Piece{}", i + 1)},
          {"tag", "CUBE"},
          {"position", vec(c.x, c.y, layerDepth(piece.layer))},
          {"components", components}};
}

json boltObject(std::size_t b, bool guarded) {
  return {{"name", fmt::format("Bolt{}", b + 1)},
          {"tag", guarded ? "Untagged" : "BOLT"},
          {"components",
           {{{"type", "SphereCollider"}, {"radius", kBoltTapRadius}}, {{"type", "MeshRenderer"}, {"mesh", "bolt"}}}}};
}

json lockObject(std::size_t k) {
  return {{"name", fmt::format("Lock{}", k + 1)},
          {"position", vec(0, 0, -0.15f)},
          {"components",
           {{{"type", "Rigidbody"}, {"isKinematic", true}},
            {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(0.5f, 0.5f, 0.2f)}, {"layer", kIgnoreRaycast}},
            {{"type", "TweenAnimation"},
             {"kind", "scale"},
             {"to", vec(1.35f, 1.35f, 1.35f)},
             {"duration", 0.6f},
             {"ease", "OutQuad"},
             {"onCompleteTarget", fmt::format("@Key{}", k + 1)},
             {"onCompleteMethod", "Locked"}},
            {{"type", "ParticleSystem"}, {"style", "sparks"}, {"duration", 0.8f}},
            {{"type", "MeshRenderer"}, {"mesh", "lock"}}}}};
}

/// A bolt of a collect board: its plug, the bolt that is tapped (or picked), its head that flies,
/// and a hanger per piece it holds (a still body whose joint holds the piece).
json collectPlugObject(const Level& lvl, std::size_t b, int& hangers) {
  pf::Vec2 p = lvl.holes[lvl.bolts[b] - 1];
  const bool picked = std::find(lvl.pick.begin(), lvl.pick.end(), static_cast<int>(b + 1)) != lvl.pick.end();
  json joints = json::array(), hangerObjects = json::array();
  for (std::size_t i = 0; i < lvl.pieces.size() && !picked; ++i) {
    const auto& over = lvl.pieces[i].over;
    if (std::find(over.begin(), over.end(), lvl.bolts[b]) == over.end()) continue;
    const std::string name = fmt::format("Hanger{}", ++hangers);
    joints.push_back("@" + name);
    hangerObjects.push_back({{"name", name},
                             {"components",
                              {{{"type", "Rigidbody"}, {"isKinematic", true}},
                               {{"type", "FixedJoint"}, {"connectedBody", fmt::format("@Piece{}", i + 1)}}}}});
  }
  json bolt = {{"name", fmt::format("Bolt{}", b + 1)},
               {"tag", picked ? "Untagged" : "BOLT"},
               {"components",
                {{{"type", "SphereCollider"}, {"radius", kBoltTapRadius}},
                 {{"type", "Bolt"}, {"connectedJoints", joints}}}},
               {"children", {{{"name", fmt::format("BoltHead{}", b + 1)}, {"components", {{{"type", "MeshRenderer"}, {"mesh", "bolt"}}}}}}}};
  if (picked) bolt["components"].push_back({{"type", "BoltPick"}});
  json children = json::array({bolt});
  for (auto& h : hangerObjects) children.push_back(h);
  return {{"name", fmt::format("Plug{}", b + 1)}, {"position", vec(p.x, p.y, kPlugDepth)}, {"children", children}};
}

json plugObject(const Level& lvl, std::size_t b) {
  pf::Vec2 p = lvl.holes[lvl.bolts[b] - 1];
  json children = json::array();
  bool guarded = false;
  for (std::size_t k = 0; k < lvl.keys.size(); ++k)
    if (lvl.keys[k].bolt == static_cast<int>(b + 1)) {
      children.push_back(lockObject(k));  // the lock first: the guarded bolt is its parent's second child
      guarded = true;
      break;
    }
  children.push_back(boltObject(b, guarded));
  return {{"name", fmt::format("Plug{}", b + 1)},
          {"position", vec(p.x, p.y, kPlugDepth)},
          {"components", {{{"type", "CircleCollider2D"}, {"radius", kPinRadius}}}},
          {"children", children}};
}

json keyObject(const Level& lvl, std::size_t k) {
  pf::Vec2 p = lvl.keys[k].at;
  return {{"name", fmt::format("Key{}", k + 1)},
          {"position", vec(p.x, p.y, layerDepth(2))},
          {"components",
           {{{"type", "Key"}, {"locking", fmt::format("@Lock{}", k + 1)}},
            {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", kKeyRadius}},
            {{"type", "TweenAnimation"},
             {"kind", "scale"},
             {"to", vec(1.15f, 1.15f, 1.15f)},
             {"duration", 0.5f},
             {"loops", -1},
             {"loopType", "Yoyo"},
             {"autoPlay", true}},
            {{"type", "MeshRenderer"}, {"mesh", "key"}}}}};
}

}  // namespace

std::string sceneNameForFile(const std::string& file) {
  std::string stem = std::filesystem::path(file).stem().string();
  std::string digits;
  for (char c : stem)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  if (digits.empty()) return stem;
  return "Level" + std::to_string(std::stoi(digits));
}

bool isBuiltName(const std::string& name) {
  static const char* const fixed[] = {"CameraRig", "Main Camera", "originalpos", "changePos", "BoardSpace",
                                      "Board",     "GameManager", "dupcolider",  "Mask",      "TouchBolt"};
  for (const char* f : fixed)
    if (name == f) return true;
  // Numbered parts of the board: Hole1, Plug2, Bolt3, Piece4, Key1, Lock1.
  for (const char* prefix : {"Hole", "Plug", "Bolt", "BoltHead", "Piece", "Key", "Lock", "Hanger"}) {
    const std::string_view p(prefix);
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0 &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(p.size()), name.end(),
                    [](unsigned char c) { return std::isdigit(c); }))
      return true;
  }
  return false;
}

std::string buildLevelScene(const Level& lvl, const std::string& sceneName) {
  const Story* story = lvl.stage ? &*lvl.stage : nullptr;
  json objects = json::array();
  objects.push_back(cameraRig(story));
  if (story) {
    // The two views the camera mover flies between, named after its fields.
    objects.push_back({{"name", "originalpos"},
                       {"position", vec(story->viewPosition)},
                       {"rotation", vec(story->viewRotation)}});
    objects.push_back({{"name", "changePos"}, {"position", vec(kRigPosition + kCameraUnderRig + story->board)}});
  }
  objects.push_back({{"include", kLevelBaseScene}});

  json board = {{"name", "Board"}, {"components", {{{"type", "Board"}}, {{"type", "MeshRenderer"}, {"mesh", "board"}}}}};
  json children = json::array();
  for (std::size_t i = 0; i < lvl.holes.size(); ++i) children.push_back(holeObject(lvl, i));
  for (std::size_t i = 0; i < lvl.pieces.size(); ++i) children.push_back(pieceObject(lvl, i));
  int hangers = 0;
  for (std::size_t b = 0; b < lvl.bolts.size(); ++b)
    if (lvl.bolts[b] > 0) children.push_back(lvl.collect ? collectPlugObject(lvl, b, hangers) : plugObject(lvl, b));
  children.push_back({{"name", "dupcolider"},
                      {"position", vec(0, 0, kPlugDepth)},
                      {"components", {{{"type", "CircleCollider2D"}, {"radius", kPinRadius}}}}});
  for (std::size_t k = 0; k < lvl.keys.size(); ++k) children.push_back(keyObject(lvl, k));
  board["children"] = children;

  // The board and its catch zone stand together: moved aside as one in a story level, so that
  // the pieces fall into the zone and the coins fly to the counter as they do anywhere.
  objects.push_back({{"name", "BoardSpace"},
                     {"position", vec(story ? story->board : pf::Vec3{})},
                     {"children", {{{"include", kCatchZoneScene}}, board}}});
  if (story)
    for (const json& o : json::parse(story->objects)) objects.push_back(o);

  json solution = json::array();
  for (auto& m : lvl.solution) solution.push_back(m);
  json manager = {{"type", "GameManager"},
                  {"gamemodes", lvl.mode},
                  {"totalcount", static_cast<int>(lvl.pieces.size())},
                  {"dupcolider", "@dupcolider"},
                  {"fillPartical", "@FillSparks"},
                  {"BgCanvas", "@BgCanvas"}};
  if (story) manager.update(json::parse(story->gameManager));
  if (lvl.collect) {
    // Collected bolts fly to the coin counter.
    manager["uiimage"] = "@TargetObj";
    objects.push_back({{"name", "TouchBolt"}, {"components", {{{"type", "TouchBolt"}}}}});
  }
  objects.push_back({{"name", "GameManager"},
                     {"components",
                      {manager,
                       {{"type", "LevelInfo"},
                        {"levelName", lvl.name},
                        {"tutorial", lvl.tutorial},
                        {"file", lvl.file},
                        {"solution", solution}}}}});
  json scene = {{"name", sceneName}, {"objects", objects}};
  return scene.dump(1);
}

}  // namespace level
