#pragma once
// The player's progress store: every value the game remembers between runs, by key.
// Values live in memory; the file on disk follows by the end of the frame that changed them,
// written so that killing the game at any moment leaves either the old or the new file whole.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace pf {

class Log;
class Trace;

class Prefs {
 public:
  /// Both are borrowed and must outlive the store: problems go to `log`, every write and
  /// every flush to disk to `trace`.
  Prefs(Log& log, Trace& trace);

  /// Opens the store file (usually <dataDir>/prefs.json), creating its folder if missing, and
  /// replaces what is in memory by the file's values. A missing file is a fresh install (empty
  /// store, no message). A damaged file is logged, moved aside to "<file>.damaged-<N>" and the
  /// store starts empty; a damaged entry (a number beyond 32 bits, a list, ...) is logged and
  /// skipped, and a copy of the file as it was is kept as "<file>.damaged-<N>" first, since the
  /// next write drops it. Never throws.
  void open(const std::filesystem::path& file);
  /// Whether a write must survive a power cut (the default). A store in a scratch folder that
  /// is thrown away afterwards (a level check's replay) need not wait for the device.
  void setDurable(bool durable) { durable_ = durable; }
  /// Whether the store's writes reach its file (the default). A store that nobody reads back,
  /// in a scratch folder thrown away afterwards, may keep its values in memory alone: its
  /// flushes then succeed without touching the disk and are traced as usual. The file is still
  /// read by open().
  void setWritesToDisk(bool toDisk) { toDisk_ = toDisk; }

  /// The integer under `key`; `fallback` when the key is absent or holds a text. A text where a
  /// number is asked for is warned about (once a key) and the store file, as it is on disk, is
  /// kept as "<file>.damaged-<N>" before any write can replace the text.
  int getInt(std::string_view key, int fallback = 0) const;
  /// Stores an integer, replacing whatever `key` held. Traced even when the value is unchanged.
  void setInt(std::string_view key, int value);
  /// The text under `key`; `fallback` when the key is absent or holds an integer.
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  /// Stores a text (UTF-8; invalid bytes are stored as U+FFFD, with a warning, since the file
  /// is JSON). Traced even when the value is unchanged.
  void setString(std::string_view key, std::string_view value);
  /// Whether `key` holds a value of either type.
  bool hasKey(std::string_view key) const;
  /// Removes `key`. Traced always; the file is rewritten only if the key existed.
  void deleteKey(std::string_view key);

  /// Explicit flush requested by the game: writes now, even if nothing changed, and traces a
  /// "flush" line with "by":"game" and "ok" telling whether the write reached the disk.
  void flush();
  /// Called by the engine at the end of every frame: writes if anything changed since the last
  /// successful write (a failed write is retried here every frame). A successful write traces
  /// "flush" with "by":"frame".
  void endFrame();

  /// Every key and value as one compact JSON object text, keys sorted, integers as numbers and
  /// texts as strings (the trace's final "end" line carries it).
  std::string snapshotJson() const;
  /// The store file given to open(); empty before.
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;

  void load();
  void loadEntries(const std::string& bytes);
  std::string moveAside();  // says where the damaged file went, or why it could not move
  std::string keepCopy(std::string_view bytes) const;  // the same for a copy, the file staying
  void keepUnreadableText(std::string_view key, const std::string& text) const;
  bool write();  // true when the file on disk now holds what is in memory
  std::string render(bool entryPerLine) const;

  Log& log_;
  Trace& trace_;
  std::filesystem::path file_;
  bool durable_ = true;
  bool toDisk_ = true;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;       // memory differs from the file since the last successful write
  std::string lastFailure_;  // reason of the last failed write, empty after a success
  mutable std::set<std::string, std::less<>> warnedKeys_;  // texts read as numbers, warned once
  mutable bool textCopyKept_ = false;
};

}  // namespace pf
