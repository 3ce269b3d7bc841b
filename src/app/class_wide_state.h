#pragma once
// The game's class-wide fields (the countdown, the level screens' counters, every class's
// reference to its live object) outlive the scenes that set them, and in one process they would
// outlive an engine too. A game that starts puts them all back to their first values here, the
// one place that knows them all, so that no caller or test resets them by hand.

namespace boltfall {

/// Every class-wide field of the game at its initial value.
void resetClassWideState();

}  // namespace boltfall
