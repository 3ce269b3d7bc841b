/*
 * Guards a data folder with a non-blocking flock() on a file inside it. The open descriptor
 * carries the lock: acquire() hands it to the returned object, whose destructor closes it and so
 * releases the folder. The process id written in the file only serves the message a second copy
 * shows and plays no part in the locking.
 */
#include "platform/prefs/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace pf {

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path& folder, std::string& why) {
  std::error_code ec;
  // Errors are not checked here; a folder that is still missing makes the open() below fail, and
  // that is reported.
  if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / kFileName;
  // No O_TRUNC: opening the file must not change what the holder wrote in it.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = fmt::format("cannot lock the data folder '{}': cannot open '{}': {}", folder.string(), file.string(),
                      std::strerror(errno));
    return nullptr;
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Saved now, since the calls below can change errno.
    const int error = errno;
    std::string holder;
    if (error == EWOULDBLOCK) {
      char buffer[32] = {};
      const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
      std::string_view text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
      while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
      // Only digits are quoted: "1234\n" gives " (process 1234)", while a file the holder has not
      // filled in yet gives no number.
      if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos)
        holder = fmt::format(" (process {})", text);
      why = fmt::format("the data folder '{}' is in use by another copy of the game{}; close it first, or give "
                        "this one a folder of its own with --data-dir",
                        folder.string(), holder);
    } else {
      why = fmt::format("cannot lock the data folder '{}': {}", folder.string(), std::strerror(error));
    }
    ::close(fd);
    return nullptr;
  }
  // Who holds it, for the message of a second copy.
  const std::string pid = fmt::format("{}\n", ::getpid());
  // Done only with the lock held, so a second copy cannot wipe the holder's id. A failure is
  // ignored because the lock holds without it.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace pf
