/*
 * Replaces a file by writing a temporary file beside it and renaming that over the target, which
 * swaps the content in one step. The rename happens only once writing, any flush and closing have
 * succeeded, and the first failure is the one reported. Temporary names carry the writer's process
 * id, which is how the search for leftovers tells a dead writer's file from one still in use.
 */
#include "platform/prefs/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace pf {

namespace {

std::string failure(std::string_view step, const std::filesystem::path& path, int error) {
  return fmt::format("cannot {} '{}': {}", step, path.string(), std::strerror(error));
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write() may take only part of the bytes, so the loop goes on with the rest.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; without it a power cut can bring the old name back.
std::string syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failure("open the folder", folder, errno);
  std::string result;
  // EINVAL means the filesystem cannot flush a folder, which counts as success.
  if (::fsync(fd) != 0 && errno != EINVAL) result = failure("flush the folder", folder, errno);
  ::close(fd);
  return result;
}

}  // namespace

std::filesystem::path atomicTempPath(const std::filesystem::path& file) {
  // Shared by all threads of the process, so two writes at once still get different numbers.
  static std::atomic<unsigned long> writes{0};
  std::filesystem::path temp = file;
  temp += fmt::format(".tmp-{}-{}", ::getpid(), writes.fetch_add(1));
  return temp;
}

std::vector<std::filesystem::path> staleTempFiles(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> out;
  const std::string plain = file.filename().string() + ".tmp";
  const std::string prefix = plain + "-";
  std::error_code ec;
  // A bare file name has no parent path; its folder is the current one.
  std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name == plain) {
      out.push_back(entry.path());
      continue;
    }
    if (!name.starts_with(prefix)) continue;
    // "<pid>-<n>": the file is stale once no process of that id runs.
    long pid = 0;
    auto digits = name.substr(prefix.size());
    // Parsing stops at the second dash: for ".tmp-812-3" pid becomes 812.
    auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (err != std::errc{} || end == digits.data() || pid <= 0) continue;  // not one of ours
    // Signal 0 sends nothing and only tests for the process. Another error than ESRCH, such as
    // EPERM for another user's process, does not show that it is gone, so the file is left alone.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) out.push_back(entry.path());
  }
  return out;
}

std::string writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, bool durable) {
  const std::filesystem::path temp = atomicTempPath(file);
  // O_EXCL: a name in use is never opened, let alone truncated.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return failure("create the temporary file of", file, errno);

  std::string result;
  if (!writeAll(fd, bytes)) {
    result = failure("write the temporary file of", file, errno);
  } else if (durable && ::fsync(fd) != 0) {
    result = failure("flush the temporary file of", file, errno);
  }
  // close() can be the first to report a delayed write error (network filesystems).
  if (::close(fd) != 0 && result.empty()) result = failure("close the temporary file of", file, errno);
  if (result.empty() && ::rename(temp.c_str(), file.c_str()) != 0) {
    result = failure("rename the temporary file over", file, errno);
  }
  if (!result.empty()) {
    ::unlink(temp.c_str());
    return result;
  }
  if (!durable) return result;
  std::filesystem::path folder = file.parent_path();
  return syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

}  // namespace pf
