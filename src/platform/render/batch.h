#pragma once
// Triangles waiting to be drawn: the shape builders (shapes.h) add to one batch and the screen
// draws it in one go, which is far cheaper than a call per shape.
#include <cstddef>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/rgba.h"

namespace pf {

/// One corner: a position in output pixels (top-left origin, y down) and its colour; colours
/// blend across the triangle.
struct DrawVertex {
  Vec2 pos;
  Rgba8 color;
};

class Batch {
 public:
  /// Adds a corner; returns its index for triangle().
  int vertex(Vec2 pos, Rgba8 color) {
    vertices_.push_back({pos, color});
    return static_cast<int>(vertices_.size()) - 1;
  }
  void triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  /// Two triangles a-b-c and a-c-d.
  void quad(int a, int b, int c, int d) { indices_.insert(indices_.end(), {a, b, c, a, c, d}); }

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  bool empty() const { return indices_.empty(); }
  /// Forgets everything (the memory is kept for the next frame).
  void clear() {
    vertices_.clear();
    indices_.clear();
  }

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace pf
