/*
 * Wraps the Linux and POSIX calls for forking, waiting, shared semaphores and program start.
 * InEveryCopy objects register hooks in one list guarded by mendersLock, and copyProcess holds
 * that lock while it runs them around the fork. The wait functions turn the raw wait status into
 * one number through exitStatus, with -1 for anything but a normal exit. Shared memory and the
 * gates in it have to be set up before copyProcess, because a mapping made later is not seen by
 * copies that already run.
 */
#include "platform/process/forked.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace pf::forked {

// mmap reports failure as MAP_FAILED, which is not null, so it is turned into nullptr for callers
// to test.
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
  std::function<void()> beforeCopy;
  std::function<void()> inCopy;
  std::function<void()> afterCopy;
};
// Built on first use, so an InEveryCopy that is itself a static object can register whatever the
// order of initialisation.
std::vector<Mender>& menders() {
  static std::vector<Mender> list;
  return list;
}
// Held across the fork, so that the copy never inherits it locked by a thread it lacks.
std::mutex mendersLock;
// Ids rather than positions identify entries, since erasing one shifts those behind it.
int nextMenderId = 0;
}  // namespace

InEveryCopy::InEveryCopy(std::function<void()> inCopy) : InEveryCopy({}, std::move(inCopy), {}) {}

InEveryCopy::InEveryCopy(std::function<void()> beforeCopy, std::function<void()> inCopy,
                         std::function<void()> afterCopy) {
  std::lock_guard lock(mendersLock);
  id_ = ++nextMenderId;
  menders().push_back({id_, std::move(beforeCopy), std::move(inCopy), std::move(afterCopy)});
}

InEveryCopy::~InEveryCopy() {
  std::lock_guard lock(mendersLock);
  auto& list = menders();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const Mender& m) { return m.id == id_; }), list.end());
}

// The hooks run with mendersLock held, and it is not recursive: a hook must not create or destroy
// an InEveryCopy or call copyProcess. The thread that took the lock is the one that goes on in the
// copy, so both processes release their own on return.
int copyProcess() {
  std::unique_lock lock(mendersLock);
  auto& list = menders();
  for (const Mender& m : list)
    if (m.beforeCopy) m.beforeCopy();
  const pid_t id = fork();
  if (id == 0) {
    for (const Mender& m : list)
      if (m.inCopy) m.inCopy();
  } else {
    // A refused fork (-1) comes here too, so threads halted by beforeCopy are released either way.
    for (auto m = list.rbegin(); m != list.rend(); ++m)
      if (m->afterCopy) m->afterCopy();
  }
  return static_cast<int>(id);
}

namespace {
// A normal exit gives 0 to 255, so -1 cannot be mistaken for one.
int exitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }
}  // namespace

int waitCopy(int id) {
  int raw = 0;
  for (;;) {
    // A successful wait uses up the child's status: a second wait for the same id returns -1.
    if (waitpid(id, &raw, 0) == id) return exitStatus(raw);
    if (errno != EINTR) return -1;
  }
}

bool copyEnded(int id, int& status) {
  int raw = 0;
  pid_t r = waitpid(id, &raw, WNOHANG);
  if (r == 0) return false;
  // An error, such as an id already waited for, counts as ended with -1, so a polling loop stops.
  status = r == id ? exitStatus(raw) : -1;
  return true;
}

static_assert(sizeof(sem_t) <= 32, "a gate holds a semaphore");

// The 1 makes the semaphore work between processes, not just between threads.
Gate::Gate(unsigned count) { sem_init(reinterpret_cast<sem_t*>(storage_), 1, count); }
Gate::~Gate() { sem_destroy(reinterpret_cast<sem_t*>(storage_)); }
void Gate::raise() { sem_post(reinterpret_cast<sem_t*>(storage_)); }
void Gate::pass() {
  while (sem_wait(reinterpret_cast<sem_t*>(storage_)) != 0 && errno == EINTR) {
  }
}
bool Gate::passWithin(int ms) {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  t.tv_sec += ms / 1000;
  t.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  // sem_timedwait takes an absolute deadline, so retries after a signal do not lengthen the wait.
  // One carry is enough: 1500 ms from 10.7 s gives 11 s plus 1.2e9 ns, which becomes 12.2 s.
  if (t.tv_nsec >= 1000000000L) {
    t.tv_nsec -= 1000000000L;
    ++t.tv_sec;
  }
  for (;;) {
    if (sem_timedwait(reinterpret_cast<sem_t*>(storage_), &t) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool adoptOrphans() { return prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0; }

int waitAnyCopy(int& status) {
  int raw = 0;
  for (;;) {
    // Takes programs begun with startProgram as well, and with them the status that a waitCopy on
    // that id would need.
    const pid_t id = waitpid(-1, &raw, 0);
    if (id > 0) {
      status = exitStatus(raw);
      return static_cast<int>(id);
    }
    if (errno != EINTR) return -1;
  }
}

// Signal 0 delivers nothing and only checks the id; EPERM means the process exists but may not be
// signalled.
bool processAlive(int id) { return kill(id, 0) == 0 || errno == EPERM; }

int startProgram(const std::vector<std::string>& args, const std::string& outFile) {
  if (args.empty()) return -1;
  std::vector<char*> argv;
  // The pointers borrow from `args`, which outlives the call; the list must end in a null pointer.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Carried out in the new process, so this one's own standard output stays as it is.
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t id = -1;
  // `args[0]` must be a path, as PATH is not searched. Failure comes back as the return value, not
  // through errno.
  const int failed = posix_spawn(&id, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : static_cast<int>(id);
}

std::string thisProgram() {
  char path[4096];
  // readlink adds no terminating zero, hence the string built from its length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

int coresAvailable() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

int processId() { return static_cast<int>(getpid()); }

void sleepMilliseconds(int ms) {
  timespec t{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  // nanosleep writes the time left back into `t`, so an interrupted sleep resumes instead of
  // starting over.
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

void exitNow(int status) { _exit(status); }

}  // namespace pf::forked
