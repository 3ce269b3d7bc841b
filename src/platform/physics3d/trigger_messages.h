#pragma once
// Delivery of trigger events to the components of the objects involved.
#include <vector>

#include "platform/physics3d/trigger_pairs.h"

namespace pf {

/// Calls onTriggerEnter / Stay / Exit on every live component of each object of each event, with
/// the other object. Objects gone by then are skipped. Handlers may destroy objects, switch
/// components off or add new ones; each component is looked up again before it is called.
void deliverTriggerEvents(const std::vector<TriggerPairs::Event>& events);

}  // namespace pf
