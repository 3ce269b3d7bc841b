#pragma once
// Replacing a small file so that a crash or a power cut at any moment leaves either the old
// content or the new one, never a mix.
#include <filesystem>
#include <string>
#include <string_view>

namespace pf {

/// The temporary file that writeFileAtomically() uses beside `file` ("<file>.tmp"). One that is
/// still there when the game starts is the remains of a crash before its rename: never complete
/// data, safe to delete.
std::filesystem::path atomicTempPath(const std::filesystem::path& file);

/// Writes `bytes` to the temporary file, flushes it to the device, renames it over `file` and
/// flushes the folder, so the new content survives a power cut once this returns. Returns an
/// empty string on success, otherwise one sentence naming the step, the file and the operating
/// system's reason; `file` then still holds its previous content and the temporary is removed.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pf
