#include "platform/analytics/line_log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <system_error>

#include "platform/log/log.h"

namespace pf {

LineLogFile::~LineLogFile() {
  if (fd_ >= 0) ::close(fd_);
}

void LineLogFile::setPath(std::filesystem::path path) {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  path_ = std::move(path);
  failureLogged_ = false;
}

bool LineLogFile::open() {
  std::string message;
  bool ok = false;
  {
    std::lock_guard lock(mutex_);
    ok = openLocked();
    if (!ok && !path_.empty()) failLocked(fmt::format("cannot open {}: {}", path_.string(), std::strerror(errno)), message);
  }
  report(message);
  return ok;
}

bool LineLogFile::openLocked() {
  if (fd_ >= 0) return true;
  if (path_.empty()) return false;
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

bool LineLogFile::append(std::string_view line) {
  std::string text;
  text.reserve(line.size() + 1);
  text += line;
  text += '\n';
  std::string message;
  bool ok = true;
  {
    std::lock_guard lock(mutex_);
    if (!openLocked()) {
      if (path_.empty()) return false;
      failLocked(fmt::format("cannot open {}: {}", path_.string(), std::strerror(errno)), message);
      ok = false;
    } else {
      // One write() is one line; a short write (a full disk) is finished while the lock is held,
      // so even then no other line of this process gets into the middle.
      const char* at = text.data();
      std::size_t left = text.size();
      while (left > 0) {
        ssize_t n = ::write(fd_, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          failLocked(fmt::format("cannot write to {}: {}", path_.string(), n < 0 ? std::strerror(errno) : "nothing written"),
                     message);
          ok = false;
          break;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
      }
    }
  }
  report(message);
  return ok;
}

void LineLogFile::failLocked(std::string message, std::string& report) {
  if (failureLogged_) return;
  failureLogged_ = true;
  report = std::move(message);
}

void LineLogFile::report(const std::string& message) {
  // Outside the lock: the log may be slow, and another sender should not wait for it.
  if (!message.empty()) log_.error("analytics: {} (events are still traced; later failures are not logged)", message);
}

}  // namespace pf
