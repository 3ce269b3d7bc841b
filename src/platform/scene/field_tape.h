#pragma once
// Copying a component's editor fields onto another component of the same type, as a template
// copy does: the fields are read off the original in declaration order and replayed onto the copy.
#include <unordered_map>

#include "platform/scene/component.h"

namespace pf {

/// Copies every editor field of `from` onto `to` (same type). References whose target is a key of
/// `remap` are pointed at the mapped id (so a copied tree refers to its own copies).
void copyFields(Component& from, Component& to, const std::unordered_map<InstanceId, InstanceId>& remap);

}  // namespace pf
