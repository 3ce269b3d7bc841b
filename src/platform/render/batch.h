#pragma once
// Shapes waiting to be drawn: the shape builders (shapes.h) add to one batch and the screen
// draws it in one go, in the order the shapes were added.
//
// Two kinds of pieces: triangles with a colour per corner (blended inside), and edge quads,
// which smooth a straight edge or line by its distance from the line (one pass for a whole
// line, where triangles would need six).
#include <cstddef>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/rgba.h"

namespace pf {

/// One corner: a position in output pixels (top-left origin, y down) and its colour.
struct DrawVertex {
  Vec2 pos;
  Rgba8 color;
};

/// A convex quadrilateral whose pixels take `color` faded by their distance t from a line
/// (t = dot(pixel - origin, normal), `normal` of unit length): full between `low` and `high`,
/// fading to nothing over `feather` pixels centred on each of them. Feather 0: hard edges.
struct EdgeQuad {
  Vec2 corners[4];
  Vec2 origin;
  Vec2 normal;
  float low = 0, high = 0;
  float feather = 1;
  Rgba8 color;
};

class Batch {
 public:
  /// Adds a corner; returns its index for triangle().
  int vertex(Vec2 pos, Rgba8 color) {
    vertices_.push_back({pos, color});
    return static_cast<int>(vertices_.size()) - 1;
  }
  void triangle(int a, int b, int c) {
    extend(false);
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  /// Two triangles a-b-c and a-c-d.
  void quad(int a, int b, int c, int d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  void edgeQuad(const EdgeQuad& q) {
    extend(true);
    quads_.push_back(q);
  }

  /// A stretch of pieces of one kind, in drawing order: triangles [begin, end) of indices()/3,
  /// or quads [begin, end) of quads().
  struct Run {
    bool quads;
    std::size_t begin, end;
  };
  const std::vector<Run>& runs() const { return runs_; }
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<EdgeQuad>& quads() const { return quads_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  bool empty() const { return runs_.empty(); }
  /// Every piece taken to offset + p * k (k > 0): a uniform scale, so edge quads keep their
  /// normals and their distances, fades included, grow with it.
  void scale(float k, Vec2 offset) {
    for (DrawVertex& v : vertices_) v.pos = offset + v.pos * k;
    for (EdgeQuad& q : quads_) {
      for (Vec2& c : q.corners) c = offset + c * k;
      q.origin = offset + q.origin * k;
      q.low *= k;
      q.high *= k;
      q.feather *= k;
    }
  }
  /// Forgets everything (the memory is kept for the next frame).
  void clear() {
    vertices_.clear();
    indices_.clear();
    quads_.clear();
    runs_.clear();
  }

 private:
  void extend(bool quads) {
    const std::size_t at = quads ? quads_.size() : indices_.size() / 3;
    if (runs_.empty() || runs_.back().quads != quads) runs_.push_back({quads, at, at});
    ++runs_.back().end;
  }
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<EdgeQuad> quads_;
  std::vector<Run> runs_;
};

}  // namespace pf
