#pragma once
// Starting the `boltfall` binary as a child process that a test can wait for or kill.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace cli_support {

/// The game running as a child, its output going to files.
class Child {
 public:
  /// Starts BOLTFALL_EXE with `args`; standard output and error go to `out` and `err`, standard
  /// input comes from `in` (nothing when empty); environment variables whose names start with
  /// one of `unset` are left out of the child's environment.
  Child(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err,
        const std::filesystem::path& in = {}, const std::vector<std::string>& unset = {}) {
    std::vector<std::string> all{BOLTFALL_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool drop = false;
      for (const std::string& u : unset) drop = drop || entry.rfind(u, 0) == 0;
      if (!drop) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string input = in.empty() ? std::string("/dev/null") : in.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, all[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0 && !done_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  /// Waits for the end: the exit status, or minus the signal that ended it.
  int wait() {
    if (done_) return status_;
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    done_ = true;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    return status_;
  }
  /// Kills it at once, as a crash or a power cut would end it, and waits; the status as wait().
  int kill() {
    if (!done_) ::kill(pid_, SIGKILL);
    return wait();
  }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  int status_ = 0;
};

}  // namespace cli_support
