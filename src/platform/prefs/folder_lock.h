#pragma once
// One game per data folder. Two copies of the game writing one store would each replace the
// other's writes and remove the other's temporary files; the first copy to start holds a lock on
// the folder (an advisory lock on "<folder>/boltfall.lock") for as long as it runs, and a second
// copy learns that the folder is in use before it reads or writes anything in it. The operating
// system drops the lock when the holder ends, however it ends (even killed).
#include <filesystem>
#include <memory>
#include <string>

namespace pf {

class DataFolderLock {
 public:
  /// Takes the lock, creating the folder and the lock file when missing. Nothing, with `why`
  /// saying so in one sentence ("the data folder '/x' is in use by another copy of the game
  /// (process 1234)"), when another process holds it or the lock cannot be taken.
  static std::unique_ptr<DataFolderLock> acquire(const std::filesystem::path& folder, std::string& why);
  /// Releases the lock.
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// The lock file's name in the folder.
  static constexpr const char* kFileName = "boltfall.lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace pf
