#pragma once
// The engine's JSON value, for the game's readers of its own data files (levels, stories, the
// analytics log). The engine reads scenes and the preference store with the same library; a
// reader above the engine layer names only `pf::Json`, never the library behind it.
#include <nlohmann/json.hpp>

namespace pf {

using Json = nlohmann::json;

}  // namespace pf
