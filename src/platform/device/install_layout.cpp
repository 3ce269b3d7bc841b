/*
 * Follows Linux's /proc link to the running binary and probes folders relative to it, with
 * filesystem errors giving an empty path instead of an exception.
 */
#include "platform/device/install_layout.h"

#include <string>
#include <system_error>

namespace pf {

std::filesystem::path executableDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path();
}

std::filesystem::path installedDataDir(std::string_view program, std::string_view name) {
  const std::filesystem::path bin = executableDir();
  // An empty bin would make both candidates relative to the current directory.
  if (bin.empty()) return {};
  // For /opt/x/bin/app, program p and name n: /opt/x/share/p/n, then /opt/x/bin/n.
  const std::filesystem::path candidates[] = {
      bin.parent_path() / "share" / std::string(program) / std::string(name),
      bin / std::string(name),
  };
  std::error_code ec;
  for (const auto& dir : candidates)
    if (std::filesystem::is_directory(dir, ec)) return dir.lexically_normal();
  return {};
}

}  // namespace pf
