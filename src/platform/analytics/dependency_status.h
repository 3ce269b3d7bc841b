#pragma once
// What the analytics layer's dependency check found: everything it needs is there, or why not.
#include <string_view>

namespace pf {

enum class DependencyStatus {
  /// Everything the layer needs is there: events are recorded.
  Available,
  /// Turned off on this device.
  UnavailableDisabled,
  /// Present but broken.
  UnavailableInvalid,
  /// Not installed.
  UnavailableMissing,
  /// The layer may not write where it must (the data folder).
  UnavailablePermission,
  /// Too old; an update is needed first.
  UnavailableUpdateRequired,
  /// Being updated right now.
  UnavailableUpdating,
  /// Any other reason.
  UnavailableOther,
};

/// The value's own name, as logs show it ("UnavailableMissing").
std::string_view dependencyStatusName(DependencyStatus status);

}  // namespace pf
