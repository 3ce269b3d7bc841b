// Reading the store file at open(): the only place that parses it, so the JSON parser is
// included here alone.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include "platform/data/json_read.h"
#include <unistd.h>
#include <vector>
#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/prefs/atomic_file.h"
#include "platform/prefs/prefs.h"

namespace pf {

namespace {

// Reads the whole file; 0 on success, otherwise the operating system's error number.
int readWhole(const std::filesystem::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buffer[16384];
  int error = 0;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      error = errno;
      break;
    }
  }
  ::close(fd);
  return error;
}

// Why an entry is not an integer or a text, or empty when it is one.
std::string entryProblem(const nlohmann::json& value) {
  using Limits = std::numeric_limits<int>;
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())) return {};
    return "a number out of the 32-bit integer range (" + value.dump() + ")";
  }
  if (value.is_number_integer()) {
    auto n = value.get<std::int64_t>();
    if (n >= Limits::min() && n <= Limits::max()) return {};
    return "a number out of the 32-bit integer range (" + value.dump() + ")";
  }
  if (value.is_string()) return {};
  if (value.is_number_float()) return "a number that is not a whole 32-bit integer (" + value.dump() + ")";
  return std::string("a value of type ") + value.type_name() + ", not an integer or a text";
}

}  // namespace

void Prefs::load() {
  values_.clear();
  warnedKeys_.clear();
  textCopyKept_ = false;
  dirty_ = false;
  lastFailure_.clear();

  std::error_code ec;
  std::filesystem::path folder = file_.parent_path();
  if (!folder.empty() && !std::filesystem::create_directories(folder, ec) && ec) {
    log_.error("prefs: cannot create the folder '{}' of '{}': {}", folder.string(), file_.string(),
               ec.message());
  }
  // A temporary file whose writer is gone means a run died before its rename: the real file
  // holds the last complete write, and the temporary is at best a part of a newer one.
  for (const std::filesystem::path& temp : staleTempFiles(file_)) {
    if (std::filesystem::remove(temp, ec))
      log_.info("prefs: removed '{}', the unfinished write of an earlier run", temp.string());
  }

  std::string bytes;
  if (int error = readWhole(file_, bytes); error != 0) {
    if (error == ENOENT) return;  // fresh install
    log_.error("prefs: cannot read '{}': {}; {}", file_.string(), std::strerror(error), moveAside());
    return;
  }
  loadEntries(bytes);
}

void Prefs::loadEntries(const std::string& bytes) {
  if (bytes.empty()) {
    log_.error("prefs: '{}' is empty (0 bytes), not a JSON object; {}", file_.string(), moveAside());
    return;
  }
  // Any failure of the parser (bad syntax, a number beyond a double such as 1e400) is damage.
  jsonread::ParseFailure failure;
  std::optional<nlohmann::json> doc = jsonread::parse(bytes, failure);
  if (!doc) {
    log_.error("prefs: '{}' is not valid JSON: {}: {}; {}", file_.string(), failure.where, failure.what, moveAside());
    return;
  }
  if (!doc->is_object()) {
    log_.error("prefs: '{}' holds a JSON {} where an object of keys was expected; {}", file_.string(),
               doc->type_name(), moveAside());
    return;
  }
  std::vector<std::string> skipped;
  for (const auto& [key, value] : doc->items()) {
    if (std::string problem = entryProblem(value); !problem.empty()) {
      skipped.push_back(fmt::format("key '{}' holds {}", key, problem));
    } else if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else {
      values_.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    }
  }
  if (skipped.empty()) return;
  // The next write drops what could not be read: the file as it is now is kept first.
  const std::string kept = keepCopy(bytes);
  for (const std::string& s : skipped) log_.warning("prefs: '{}': {}; that key is skipped ({})", file_.string(), s, kept);
}

std::string Prefs::keepCopy(std::string_view bytes) const {
  constexpr int kMaxTries = 10000;
  for (int n = 1; n <= kMaxTries; ++n) {
    std::filesystem::path aside = file_;
    aside += ".damaged-" + std::to_string(n);
    // O_EXCL: an earlier copy is never overwritten.
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::string("no copy could be kept: ") + std::strerror(errno);
    }
    bool ok = true;
    for (std::string_view rest = bytes; ok && !rest.empty();) {
      ssize_t w = ::write(fd, rest.data(), rest.size());
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else rest.remove_prefix(static_cast<std::size_t>(w));
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    const int error = errno;
    ::close(fd);
    if (!ok) {
      ::unlink(aside.c_str());
      return std::string("no copy could be kept: ") + std::strerror(error);
    }
    return "the file as it was is kept as '" + aside.string() + "'";
  }
  return "no copy could be kept: no free name";
}

void Prefs::keepUnreadableText(std::string_view key, const std::string& text) const {
  if (!warnedKeys_.insert(std::string(key)).second) return;  // once a key, not every frame
  std::string kept = "the store file is kept as it is";
  if (!textCopyKept_ && !file_.empty()) {
    std::string bytes;
    if (int error = readWhole(file_, bytes); error == 0) {
      kept = keepCopy(bytes);
      textCopyKept_ = true;
    } else if (error != ENOENT) {
      kept = std::string("no copy could be kept: ") + std::strerror(error);
    }
  }
  log_.warning("prefs: key '{}' holds the text '{}' where a whole number is expected; the default is used ({})", key,
               text.size() > 40 ? text.substr(0, 37) + "..." : text, kept);
}

std::string Prefs::moveAside() {
  // The damaged file is the player's only copy of their progress: keep it under a name that no
  // later run will write to, for a person to look at.
  constexpr int kMaxTries = 10000;
  for (int n = 1; n <= kMaxTries; ++n) {
    std::filesystem::path aside = file_;
    aside += ".damaged-" + std::to_string(n);
    // RENAME_NOREPLACE: an earlier damaged copy is never overwritten, even by a racing run.
    if (::renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return "kept it as '" + aside.string() + "' and started with an empty store";
    }
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {  // a filesystem without RENAME_NOREPLACE
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
      if (::rename(file_.c_str(), aside.c_str()) == 0) {
        return "kept it as '" + aside.string() + "' and started with an empty store";
      }
    }
    return std::string("could not move it aside (") + std::strerror(errno) + ") and started with an empty store";
  }
  return "could not move it aside (no free name) and started with an empty store";
}

}  // namespace pf
