#pragma once
// What a character looks like this frame, as the renderer needs it: the clip it is in (a
// procedural pose such as "walk", "run", "jump"), how far through one pass of that clip it is,
// and, just after a change of clip, the clip it is blending away from.
#include <string_view>

namespace pf {

struct ClipPose {
  /// The clip being played ("" when there is none). Views the component's own text: valid until
  /// the component changes clip or goes.
  std::string_view clip;
  /// How far through the current pass of `clip`, 0..1 (1 once a play-once clip has ended).
  float phase = 0;
  /// The clip left at the last change ("" when none), held at `fromPhase`.
  std::string_view fromClip;
  float fromPhase = 0;
  /// Weight of `clip` against `fromClip`, 0..1; 1 when the blend is over or there is nothing to
  /// blend from.
  float blend = 1;
};

}  // namespace pf
