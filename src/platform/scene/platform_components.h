#pragma once

namespace pf {
class ComponentRegistry;
/// Registers the engine's own components (camera, sound source, colliders, ...) under the names
/// scene files use.
void registerPlatformComponents(ComponentRegistry& registry);
}  // namespace pf
