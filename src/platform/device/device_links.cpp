// Opening links (a rate-us or privacy button's) with the desktop's opener.
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/trace/json_text.h"
#include "platform/trace/trace.h"

extern char** environ;

namespace pf {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Why the link must not be opened, or empty when it may. The opener decides by scheme what to
// start, so anything but web links (file:, javascript:, custom handlers) could run things.
std::string refusal(std::string_view url) {
  if (url.empty()) return "the link is empty";
  for (std::size_t i = 0; i < url.size(); ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    if (c == ' ') return "it contains a space";
    if (c < 0x20 || c == 0x7F) return "it contains a control character";
    // U+0080..U+009F, the UTF-8 form of the C1 control characters.
    if (c == 0xC2 && i + 1 < url.size() && static_cast<unsigned char>(url[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(url[i + 1]) >= 0x80) {
      return "it contains a control character";
    }
  }
  std::size_t schemeLength = startsWithNoCase(url, "http://")    ? 7
                             : startsWithNoCase(url, "https://") ? 8
                                                                 : 0;
  if (schemeLength == 0) return "only http:// and https:// links are opened";
  if (url.size() == schemeLength || url[schemeLength] == '/') return "it names no host";
  return {};
}

std::string quoted(std::string_view text) {
  std::string out;
  jsontext::appendQuoted(out, text);
  return out;
}

}  // namespace

bool Device::openUrl(std::string_view url) {
  if (std::string why = refusal(url); !why.empty()) {
    log_.warning("device: refused to open the link {}: {}", quoted(url), why);
    return false;
  }
  trace_.line("open-url").str("url", url);
  if (headless_) return true;

  // One argument vector, no shell: whatever the link holds reaches the opener as one word.
  std::string program = linkOpener_;
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    log_.warning("device: cannot start '{}' to open the link {}: {}", program, quoted(url), std::strerror(error));
    return true;
  }
  // The opener may run as long as a browser does; a thread of its own waits for it so that no
  // zombie is left and the frame never blocks.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace pf
