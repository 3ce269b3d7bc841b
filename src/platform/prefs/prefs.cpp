/*
 * Keeps the store's values in a sorted map in memory and writes them out as JSON. Setters and
 * deletions trace the call, then change the map and set dirty_ only when the content differs.
 * endFrame() writes while dirty_ is set, and flush() tries to write regardless; both go through
 * write(), which renders the whole map and clears dirty_ on success alone.
 */
#include "platform/prefs/prefs.h"

#include "platform/log/log.h"
#include "platform/prefs/atomic_file.h"
#include "platform/prefs/utf8.h"
#include "platform/trace/json_text.h"
#include "platform/trace/trace.h"

namespace pf {

namespace {

// The file is JSON, which holds only UTF-8: a key or text with other bytes is stored repaired,
// so that what the game reads back is what the next run will read from disk.
std::string storableKey(Log& log, std::string_view key) {
  if (isValidUtf8(key)) return std::string(key);
  std::string repaired = repairUtf8(key);
  log.warning("prefs: key '{}' is not valid UTF-8; stored with replacement characters", repaired);
  return repaired;
}

std::string storableText(Log& log, std::string_view key, std::string_view text) {
  if (isValidUtf8(text)) return std::string(text);
  std::string repaired = repairUtf8(text);
  log.warning("prefs: the text for key '{}' is not valid UTF-8; stored as '{}'", key, repaired);
  return repaired;
}

}  // namespace

Prefs::Prefs(Log& log, Trace& trace) : log_(log), trace_(trace) {}

void Prefs::open(const std::filesystem::path& file) {
  // load() works on file_, so the path has to be in place first.
  file_ = file;
  load();
}

int Prefs::getInt(std::string_view key, int fallback) const {
  // A broken key is repaired just as the setters do it, so it finds the entry they stored; reading
  // gives no warning about the key.
  auto it = isValidUtf8(key) ? values_.find(key) : values_.find(repairUtf8(key));
  if (it == values_.end()) return fallback;
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  // The entry holds a text. keepUnreadableText() tries to copy the file aside before the caller
  // can store a number over it.
  keepUnreadableText(it->first, std::get<std::string>(it->second));
  return fallback;
}

void Prefs::setInt(std::string_view key, int value) {
  std::string k = storableKey(log_, key);
  trace_.line("pref").str("key", k).integer("value", value);
  auto it = values_.find(k);
  // An unchanged value costs no disk write. A text never compares equal to a number, so "5" is
  // still replaced by 5.
  if (it != values_.end() && it->second == Value(value)) return;
  values_.insert_or_assign(std::move(k), value);
  dirty_ = true;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
  auto it = isValidUtf8(key) ? values_.find(key) : values_.find(repairUtf8(key));
  if (it == values_.end()) return std::string(fallback);
  // An integer under the key gives the fallback and, unlike the opposite mismatch in getInt(), no
  // warning.
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

void Prefs::setString(std::string_view key, std::string_view value) {
  std::string k = storableKey(log_, key);
  std::string v = storableText(log_, k, value);
  trace_.line("pref").str("key", k).str("value", v);
  auto it = values_.find(k);
  if (it != values_.end() && it->second == Value(v)) return;
  values_.insert_or_assign(std::move(k), std::move(v));
  dirty_ = true;
}

bool Prefs::hasKey(std::string_view key) const {
  return isValidUtf8(key) ? values_.contains(key) : values_.contains(repairUtf8(key));
}

void Prefs::deleteKey(std::string_view key) {
  std::string k = isValidUtf8(key) ? std::string(key) : repairUtf8(key);
  trace_.line("pref").str("key", k).boolean("deleted", true);
  auto it = values_.find(k);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Prefs::flush() {
  bool ok = write();
  trace_.line("flush").str("by", "game").boolean("ok", ok);
}

void Prefs::endFrame() {
  // Before open() there is nowhere to write; the values wait in memory.
  if (!dirty_ || file_.empty()) return;
  if (write()) trace_.line("flush").str("by", "frame").boolean("ok", true);
}

bool Prefs::write() {
  // With writing to disk switched off the failure text is empty, which counts as success below, so
  // dirty_ is cleared then too.
  std::string failure = file_.empty() ? std::string("cannot write: the store was flushed before it was opened")
                        : toDisk_     ? writeFileAtomically(file_, render(true), durable_)
                                      : std::string();
  if (failure.empty()) {
    dirty_ = false;
    lastFailure_.clear();
    return true;
  }
  // A full disk or a read-only folder fails the same way every frame: say it once, and again
  // only when something changes.
  if (failure != lastFailure_) {
    log_.error("prefs: {}; the values stay in memory and the write is retried every frame", failure);
    lastFailure_ = std::move(failure);
  }
  // dirty_ is left as it was, so endFrame() tries a pending change again.
  return false;
}

std::string Prefs::snapshotJson() const { return render(false); }

std::string Prefs::render(bool entryPerLine) const {
  // The compact form looks like {"a":1,"b":"x"}. With entryPerLine each entry gets its own line,
  // indented by two spaces, and the text ends with a newline.
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : values_) {
    if (!first) out += ',';
    first = false;
    if (entryPerLine) out += "\n  ";
    jsontext::appendQuoted(out, key);
    out += entryPerLine ? ": " : ":";
    if (const int* number = std::get_if<int>(&value)) {
      jsontext::appendInteger(out, *number);
    } else {
      jsontext::appendQuoted(out, std::get<std::string>(value));
    }
  }
  // An empty store keeps its braces together as "{}".
  if (entryPerLine && !values_.empty()) out += '\n';
  out += '}';
  if (entryPerLine) out += '\n';
  return out;
}

}  // namespace pf
