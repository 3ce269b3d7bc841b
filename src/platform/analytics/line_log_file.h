#pragma once
// A log file that whole lines are appended to from any thread. Each line goes out as one write()
// on a descriptor opened with O_APPEND, under a lock: lines of concurrent senders never
// interleave or tear, and another program appending to the same file cannot split one either.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace pf {

class Log;

class LineLogFile {
 public:
  /// `log` gets the one message of a failure; it must outlive this file.
  explicit LineLogFile(Log& log) : log_(log) {}
  ~LineLogFile();
  LineLogFile(const LineLogFile&) = delete;
  LineLogFile& operator=(const LineLogFile&) = delete;

  /// Where lines go; its folder is created when the file is first opened. Set it before any
  /// thread appends. An empty path: nothing is written and every call answers false.
  void setPath(std::filesystem::path path);
  const std::filesystem::path& path() const { return path_; }

  /// Opens the file now if it is not open yet. False when it cannot be opened.
  bool open();
  /// Appends `line` and a newline. False when it could not be written. Any thread.
  /// The first failure is logged as an error; later ones are not, so a full disk cannot flood
  /// the log. The game goes on either way.
  bool append(std::string_view line);

 private:
  bool openLocked();
  void failLocked(std::string message, std::string& report);
  void report(const std::string& message);
  Log& log_;
  std::filesystem::path path_;
  std::mutex mutex_;
  int fd_ = -1;
  bool failureLogged_ = false;
};

}  // namespace pf
