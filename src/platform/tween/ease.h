#pragma once
// Ease curves: how a tween's progress (0 at its start, 1 at its end) maps to how far the value
// has gone. Every curve meets 0 and 1 exactly, so a finished tween lands on its end value.
namespace pf {

enum class Ease {
  Linear,
  /// Fast at first, slowing into the end (the curve most of the game's motion uses).
  OutQuad,
  /// Slow at first, speeding up into the end.
  InQuad,
  /// What a tween uses when none is given.
  Default = OutQuad,
};

/// The eased progress for linear progress `t01` (clamped to 0..1).
float applyEase(Ease ease, float t01);

}  // namespace pf
