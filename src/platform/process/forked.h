#pragma once
// Copies of the running program: memory shared with every copy made later, and copies made and
// waited for. A copy starts exactly where its parent stood (every object, every physics body),
// which is how a tool explores several futures of one moment without replaying the past.
// POSIX only; a copy must end with exitNow, never by returning through its parent's frames.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pf::forked {

/// Only the thread that makes a copy goes on in it: another thread of the program is not there,
/// and locks it held stay held. Whoever owns such a thread keeps one of these while it lives;
/// each copy runs `inCopy` right after it is made (in the order they were made), before
/// copyProcess returns 0, to start its thread again on fresh locks.
///
/// A thread that may be inside the memory allocator when the copy is made leaves the copy's
/// allocator locked for good (the sanitizers' allocators have no guard of their own around a
/// copy): its owner also gives `beforeCopy`, run in the original just before the copy is made (in
/// the order they were made), which brings the thread to a stop where it holds nothing and keeps
/// it there, and `afterCopy`, run in the original once the copy is made or refused (in the
/// reverse order), which lets it go on.
class InEveryCopy {
 public:
  explicit InEveryCopy(std::function<void()> inCopy);
  InEveryCopy(std::function<void()> beforeCopy, std::function<void()> inCopy, std::function<void()> afterCopy);
  ~InEveryCopy();
  InEveryCopy(const InEveryCopy&) = delete;
  InEveryCopy& operator=(const InEveryCopy&) = delete;

 private:
  int id_ = 0;
};

/// Zero-filled memory seen by this process and every copy forked after this call; nullptr when
/// the system refuses. Release it with unmapShared.
void* mapShared(std::size_t bytes);
void unmapShared(void* memory, std::size_t bytes);

/// Makes a copy of the running program: 0 in the copy, the copy's id in the original, -1 when
/// the system refuses (too many processes, no memory).
int copyProcess();

/// Waits for the copy `id` to end; its exit status, or -1 when it did not exit normally.
int waitCopy(int id);

/// Whether the copy `id` has ended, without waiting; sets `status` as waitCopy returns it.
bool copyEnded(int id, int& status);

/// A count that copies wait on and raise, kept in memory from mapShared (a process-shared
/// semaphore): construct it in place there before any copy is made.
class Gate {
 public:
  explicit Gate(unsigned count = 0);
  ~Gate();
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;
  void raise();
  /// Waits until the count is above zero and takes one.
  void pass();
  /// As pass, but gives up after `ms` milliseconds: false then.
  bool passWithin(int ms);

 private:
  alignas(8) unsigned char storage_[32];
};

/// From now on, copies of copies whose parents end are handed to this process (not to the
/// system's first process), so that it can wait for them; false where the system cannot.
bool adoptOrphans();

/// Waits for any copy of this process to end; its id, and `status` as waitCopy gives it; -1
/// once no copy is left.
int waitAnyCopy(int& status);

/// Whether the process `id` still runs.
bool processAlive(int id);

/// Starts the program `args[0]` afresh (not a copy of this one) with those arguments, its
/// standard output written to `outFile`; its id (wait for it with waitCopy or copyEnded), or
/// -1 when it could not be started.
int startProgram(const std::vector<std::string>& args, const std::string& outFile);

/// The path of the running program's file ("" when the system does not say).
std::string thisProgram();

/// Cores this process may run on (at least 1).
int coresAvailable();

/// This process's id.
int processId();

/// Sleeps this process for about `ms` milliseconds of wall time (tools only, never gameplay).
void sleepMilliseconds(int ms);

/// Ends this process at once with `status`: no destructors, no buffered output flushed.
[[noreturn]] void exitNow(int status);

}  // namespace pf::forked
