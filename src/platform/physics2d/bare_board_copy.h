#pragma once
// The simulation library on its own, holding a copy of the board physics' bodies as they are now
// (fixtures, masses, speeds, sleep), with the service's collision rule and nothing else: what the
// service costs over the library is measured by stepping both (see bench/). Nothing of the game
// uses it.
#include <memory>

namespace pf {

class Physics2D;

class BareBoardCopy {
 public:
  explicit BareBoardCopy(const Physics2D& physics);
  ~BareBoardCopy();
  BareBoardCopy(const BareBoardCopy&) = delete;
  BareBoardCopy& operator=(const BareBoardCopy&) = delete;

  /// One step of dt seconds, with the service's solver passes.
  void step(float dt);
  /// Bodies in the copy, and those of them awake.
  int bodyCount() const;
  int awakeCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pf
