#pragma once
// Replacing a small file so that a crash or a power cut at any moment leaves either the old
// content or the new one, never a mix.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

/// The temporary file that writeFileAtomically() uses beside `file`: "<file>.tmp-<pid>-<n>",
/// unique to the writing process and to each write, so that two writers never share one. One
/// that is still there when its process is gone is the remains of a crash before its rename:
/// never complete data, safe to delete.
std::filesystem::path atomicTempPath(const std::filesystem::path& file);

/// The temporary files beside `file` whose writer is gone (a crashed run's, or "<file>.tmp" of
/// older versions); the files of live processes are never listed.
std::vector<std::filesystem::path> staleTempFiles(const std::filesystem::path& file);

/// Writes `bytes` to the temporary file, flushes it to the device, renames it over `file` and
/// flushes the folder, so the new content survives a power cut once this returns (not `durable`:
/// without the two flushes, for a scratch file nobody keeps; a crash still leaves old or new). Returns an
/// empty string on success, otherwise one sentence naming the step, the file (not its temporary,
/// whose name changes with every write) and the operating
/// system's reason; `file` then still holds its previous content and the temporary is removed.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, bool durable = true);

}  // namespace pf
