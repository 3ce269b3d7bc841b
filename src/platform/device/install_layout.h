#pragma once
// Where a program's own files are, found from where its binary is rather than from any path
// compiled into it, so that the same binary runs from its build folder, from an install prefix
// or from an unpacked package.
#include <filesystem>
#include <string_view>

namespace pf {

/// The folder of the running binary (read from the system), or empty when it cannot be told.
std::filesystem::path executableDir();

/// The first folder that exists of, in this order: `<binary's folder>/../share/<program>/<name>`
/// (an installed program), `<binary's folder>/<name>` (a build folder). Empty when neither does.
std::filesystem::path installedDataDir(std::string_view program, std::string_view name);

}  // namespace pf
