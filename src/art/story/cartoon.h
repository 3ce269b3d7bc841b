#pragma once
// The look of the story characters: bold, friendly flat shapes with a dark ink outline and a
// soft light from above (each part a little lighter at its top than at its bottom), in the
// manner of the wooden pieces and the brass bolts.
//
// A Sketch collects parts in a character's own plane (see billboard.h) and draws them by
// groups: every part added since the last ink() gets its outline first and its fill after, so
// a group reads as one shape (a leg joins the body with no line between them), while a later
// group lies over it with an outline of its own. Details (eyes, stripes) are drawn at once,
// without outline.
#include <span>
#include <vector>

#include "art/art_namespace.h"
#include "platform/math/vec.h"
#include "platform/render/batch.h"
#include "platform/render/placement.h"
#include "platform/render/rgba.h"

namespace boltfall::art::cartoon {

class Sketch {
 public:
  /// Draws into `batch` through `at` (a character's plane to output pixels). `inkPixels`: the
  /// outline's width on the output; `alpha` fades everything.
  Sketch(Batch& batch, const Affine2& at, float inkPixels, Color ink, float alpha = 1);

  /// The plane drawn in; changing it moves the parts added after (a head turned on its neck).
  void setPlane(const Affine2& at) { at_ = at; }
  const Affine2& plane() const { return at_; }
  /// Output pixels per unit of the plane.
  float pixelsPerUnit() const { return px_; }

  // Parts of the current group, in plane units.
  void ellipse(Vec2 center, Vec2 radii, float radians, Color fill);
  void circle(Vec2 center, float radius, Color fill) { ellipse(center, {radius, radius}, 0, fill); }
  /// A rod of `width` with round ends from `a` to `b`.
  void limb(Vec2 a, Vec2 b, float width, Color fill);
  /// A rod tapering from `widthA` at `a` to `widthB` at `b`, ends round.
  void taper(Vec2 a, Vec2 b, float widthA, float widthB, Color fill);
  /// A convex polygon.
  void shape(std::span<const Vec2> convex, Color fill);
  /// A rectangle from `min` to `max` with corners rounded by `radius`, turned by `radians`
  /// about `pivot`.
  void box(Vec2 min, Vec2 max, float radius, Color fill, Vec2 pivot = {}, float radians = 0);
  /// Draws the group: all outlines, then all fills; starts the next group.
  void ink();

  // Details, drawn at once and never outlined (call after ink() to lie over the group).
  void spot(Vec2 center, Vec2 radii, float radians, Color fill);
  void line(std::span<const Vec2> points, float width, Color color, bool closed = false);
  void polygon(std::span<const Vec2> convex, Color fill);
  /// A mark tapering from `widthA` at `a` to `widthB` at `b` (a stripe).
  void sliver(Vec2 a, Vec2 b, float widthA, float widthB, Color fill);
  /// An eye looking forward: white, a dark pupil, a glint; shut (1) draws a lid line instead,
  /// dizzy (1) a spiral, knocked (1) a cross.
  void eye(Vec2 center, float radius, float shut, float dizzy, float knocked, Vec2 look = {0.25f, 0});
  /// A five-pointed star with a thin outline of its own darker colour (a badge).
  void star(Vec2 center, float radius, Color fill);
  /// Small stars circling round `center` (a dazed head), turning with `turn` (0..1).
  void stars(Vec2 center, Vec2 radii, float turn, float size);

  /// The outline's colour.
  Color inkColor() const { return ink_; }

 private:
  enum class Kind { Round, Poly };
  struct Part {
    Kind kind;
    std::vector<Vec2> points;  // output pixels, the outline before growing
    Vec2 center;               // output pixels, for the shading
    float reach = 1;           // output pixels from the centre to the top, for the shading
    Rgba8 light, dark;
  };
  std::vector<Vec2> ellipsePoints(Vec2 center, Vec2 radii, float radians, int segments) const;
  /// A rod's outline in output pixels (`a` and `b` apart).
  std::vector<Vec2> taperPoints(Vec2 a, Vec2 b, float widthA, float widthB) const;
  void add(Kind kind, std::vector<Vec2> points, Color fill);
  Rgba8 color(Color c) const;

  Batch& batch_;
  Affine2 at_;
  float px_;
  float inkPx_;
  Color ink_;
  float alpha_;
  std::vector<Part> parts_;
};

/// A lighter or darker tone of a colour for the parts on the far side of a body.
Color farSide(Color c);

}  // namespace boltfall::art::cartoon
