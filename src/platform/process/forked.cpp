#include "platform/process/forked.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace pf::forked {

void* mapShared(std::size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void unmapShared(void* memory, std::size_t bytes) {
  if (memory) munmap(memory, bytes);
}

namespace {
struct Mender {
  int id;
  std::function<void()> inCopy;
};
std::vector<Mender>& menders() {
  static std::vector<Mender> list;
  return list;
}
// Held across the fork, so that the copy never inherits it locked by a thread it lacks.
std::mutex mendersLock;
int nextMenderId = 0;
}  // namespace

InEveryCopy::InEveryCopy(std::function<void()> inCopy) {
  std::lock_guard lock(mendersLock);
  id_ = ++nextMenderId;
  menders().push_back({id_, std::move(inCopy)});
}

InEveryCopy::~InEveryCopy() {
  std::lock_guard lock(mendersLock);
  auto& list = menders();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Mender& m) { return m.id == id_; }), list.end());
}

int copyProcess() {
  std::unique_lock lock(mendersLock);
  const pid_t id = fork();
  if (id == 0)
    for (const Mender& m : menders()) m.inCopy();
  return static_cast<int>(id);
}

namespace {
int exitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }
}  // namespace

int waitCopy(int id) {
  int raw = 0;
  for (;;) {
    if (waitpid(id, &raw, 0) == id) return exitStatus(raw);
    if (errno != EINTR) return -1;
  }
}

bool copyEnded(int id, int& status) {
  int raw = 0;
  pid_t r = waitpid(id, &raw, WNOHANG);
  if (r == 0) return false;
  status = r == id ? exitStatus(raw) : -1;
  return true;
}

void sleepMilliseconds(int ms) {
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

void exitNow(int status) { _exit(status); }

}  // namespace pf::forked
