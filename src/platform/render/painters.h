#pragma once
// What the game draws, registered by name at start-up as its components are: a painter for each
// mesh name a MeshRenderer may carry, a painter for each interface picture name (or family of
// names), and the still backdrop under everything. The frame drawer looks painters up here and
// draws what it is handed; it knows nothing of what they show. A name nobody registered is
// logged once by the frame drawer and drawn as nothing (a mesh) or a plain rounded box (a picture).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/picture_style.h"
#include "platform/render/placement.h"
#include "platform/render/shapes.h"

namespace pf {

class MeshRenderer;
class SceneView;
class Surface;
struct WorldPaint;

/// Which part of a mesh one pass draws.
enum class MeshPart {
  Whole,
  /// The half away from the camera (drawn before what stands inside it).
  Back,
  /// The half nearer the camera (drawn after).
  Front,
};

/// Adds one object's shapes to the surface's batch, in output pixels.
using MeshPaint = void (*)(WorldPaint& paint, const MeshRenderer& renderer, MeshPart part);
using MeshCovers = bool (*)(const SceneView& view, const MeshRenderer& renderer, Vec2 output);

struct MeshPainter {
  /// Null: the mesh belongs to the backdrop, which its painter draws (see BackdropPainter); it is
  /// not drawn among the things sorted by depth.
  MeshPaint draw = nullptr;
  /// Split in a back and a front half: the local z (units before the object's scale) of the
  /// points whose depths sort each half (the back half at +splitZ, the front half at -splitZ).
  /// 0: drawn whole, sorted by the object's origin.
  float splitZ = 0;
  /// Lies under everything else (a floor, far scenery): drawn before every other thing of the
  /// world, far to near among its kind, even where its origin is behind the camera.
  bool underlay = false;
  /// Optional, for an underlay: whether its drawing this frame paints every pixel of an output of
  /// `output` pixels opaquely (whatever lies under it then never shows, and is not drawn).
  /// It must be sure: a false "yes" leaves the frame before showing through.
  MeshCovers covers = nullptr;
};

/// One mesh of the frame, as the backdrop painter is told of it (active and enabled, outside the
/// interface).
struct SeenMesh {
  const MeshRenderer* renderer;
  /// Drawn this frame: its origin (for a mesh drawn in halves, either half) lies within the
  /// camera's depth range. Meshes of the backdrop are always false.
  bool visible = false;
};

/// What the backdrop is drawn from each frame.
struct BackdropScene {
  /// Output size in pixels and where the game's screen sits in it.
  Vec2 output;
  Letterbox box;
  /// The main camera's view; null when no camera sees the world.
  const SceneView* view = nullptr;
  /// Every mesh the frame holds, in creation order (empty without a camera).
  std::span<const SeenMesh> meshes;
};

/// The still picture under everything else. It is drawn into a kept picture that is laid again,
/// undrawn, while its key stays the same. A frame drawer makes its own (it may keep what it
/// works out, from one frame to the next).
class BackdropPainter {
 public:
  virtual ~BackdropPainter() = default;
  /// Works out this frame's backdrop; returns its key, which changes whenever the drawing does.
  virtual std::uint64_t prepare(const BackdropScene& scene) = 0;
  /// Draws the backdrop last prepared over the whole output (nothing is cleared before).
  virtual void draw(Surface& surface) = 0;
  /// World z of the plane shadows fall on this frame, if the backdrop has one.
  virtual std::optional<float> shadowPlane() const { return std::nullopt; }
  /// The colour of the letterbox's bars, outside the game screen: painted again over whatever the
  /// world drew there, so the world stays on the game screen.
  virtual Rgba8 barsColor() const { return {0, 0, 0, 255}; }
};

/// Draws picture `name` to fill `rect` (output pixels).
using PicturePaint = void (*)(Surface& surface, std::string_view name, shapes::Rect rect, const PictureStyle& style);
/// Whether a picture name belongs to a family.
using PictureFamilyTest = bool (*)(std::string_view name);

class Painters {
 public:
  /// Adds the painter of mesh `name`, or replaces the one registered before.
  void addMesh(std::string name, MeshPainter painter);
  /// The painter of mesh `name`, or null.
  const MeshPainter* mesh(std::string_view name) const;

  /// Adds the painter of picture `name`, or replaces the one registered before.
  void addPicture(std::string name, PicturePaint paint);
  /// A family of pictures told by their names ("tile-1" to "tile-9"), asked after the pictures
  /// registered by exact name, in the order the families were added.
  void addPictureFamily(PictureFamilyTest knows, PicturePaint paint);
  /// The painter of picture `name`, or null.
  PicturePaint picture(std::string_view name) const;

  /// The backdrop: `make` gives each frame drawer its own painter. Replaces an earlier one.
  void setBackdrop(std::function<std::unique_ptr<BackdropPainter>()> make);
  /// A new backdrop painter, or null when none is registered.
  std::unique_ptr<BackdropPainter> makeBackdrop() const;

 private:
  struct Family {
    PictureFamilyTest knows;
    PicturePaint paint;
  };
  std::map<std::string, MeshPainter, std::less<>> meshes_;
  std::map<std::string, PicturePaint, std::less<>> pictures_;
  std::vector<Family> families_;
  std::function<std::unique_ptr<BackdropPainter>()> makeBackdrop_;
};

}  // namespace pf
