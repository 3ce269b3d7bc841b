// Checks every #include of a tree against the table of allowed dependencies (src/dependencies.txt,
// whose header explains the format). Prints one line per include the table does not allow, naming
// the file, the line, what it includes and what its unit may include; exits 1 when there is any,
// 2 when the table or the command line is wrong, 0 when every include is allowed.
//
//   boltfall_include_check --table src/dependencies.txt --root . [--skip FOLDER]... src tests bench tools
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// `patterns` are prefixes of names in angle brackets; `allowed` holds folders or single files as
// paths from the root, without an ending. `name` only serves the message.
struct Library {
  std::string name;
  std::vector<std::string> patterns;
  std::vector<std::string> allowed;
};

struct Table {
  /// Unit → the units it may include.
  std::map<std::string, std::vector<std::string>> uses;
  // Kept as a list in table order, because an include is tested against every entry rather than
  // looked up by key.
  std::vector<Library> libraries;
};

// Extraction with >> skips runs of whitespace, so a blank text gives an empty vector and no word
// is ever empty.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A malformed line does not stop the reading: each one is reported with its number, and the table
// is then dropped as a whole, so the caller never works with half a table.
std::optional<Table> readTable(const fs::path& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << path.string() << ": cannot read the dependency table\n";
    return std::nullopt;
  }
  Table table;
  std::string line;
  bool ok = true;
  for (int number = 1; std::getline(in, line); ++number) {
    // Cut the comment before looking for the colon, so that a ':' inside a comment cannot split
    // the line. "use a: b # c: d" leaves the head {use, a} and the tail {b}.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> all = words(line);
    if (all.empty()) continue;
    const auto colon = line.find(':');
    auto bad = [&](const std::string& why) {
      std::cerr << path.string() << ":" << number << ": " << why << "\n";
      ok = false;
    };
    if (colon == std::string::npos) {
      bad("expected 'use UNIT: UNITS' or 'library NAME PATTERNS: UNITS'");
      continue;
    }
    const std::vector<std::string> head = words(line.substr(0, colon));
    const std::vector<std::string> tail = words(line.substr(colon + 1));
    if (head.size() == 2 && head[0] == "use") {
      // The repeated entry still overwrites the first one below, but `bad` has cleared `ok`, so
      // that table is never returned.
      if (table.uses.count(head[1])) bad("unit '" + head[1] + "' is listed twice");
      table.uses[head[1]] = tail;
    } else if (head.size() >= 3 && head[0] == "library") {
      table.libraries.push_back({head[1], {head.begin() + 2, head.end()}, tail});
    } else {
      bad("expected 'use UNIT: UNITS' or 'library NAME PATTERNS: UNITS'");
    }
  }
  if (!ok) return std::nullopt;
  return table;
}

/// A path from the root, with '/' and no ending: "src/puzzle/GameManager".
std::string stem(const fs::path& relative) {
  // Dropping the ending gives a header and its source the same path, so one table entry covers
  // both. Only the last ending goes: "src/a.b.cpp" becomes "src/a.b".
  fs::path p = relative;
  p.replace_extension();
  return p.generic_string();
}

/// Whether `unit` contains `path` (both from the root, `path` without its ending).
bool contains(const std::string& unit, const std::string& path) {
  // The '/' test stops a unit from matching a sibling that merely starts alike: "src/ui" is a
  // prefix of "src/uikit/A", but the character at index 6 is 'k', so the answer is false. The size
  // test must come first to keep that index in range.
  return path == unit || (path.size() > unit.size() && path.compare(0, unit.size(), unit) == 0 && path[unit.size()] == '/');
}

/// The longest unit of the table that contains `path`, or empty.
std::string unitOf(const Table& table, const std::string& path) {
  // Units may nest. With "src/a" and "src/a/b" both listed, "src/a/b/C" belongs to the second,
  // whose 7 characters beat 5.
  std::string best;
  for (const auto& [unit, uses] : table.uses)
    if (contains(unit, path) && unit.size() > best.size()) best = unit;
  return best;
}

bool isSource(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc";
}

struct Include {
  int line;
  bool quoted;
  std::string name;
};

std::vector<Include> includesOf(const fs::path& file) {
  // Static, so the pattern is compiled once and not per file. The anchor at the line start passes
  // over includes behind "//". Conditions are not evaluated: an include under an inactive #if
  // counts too.
  static const std::regex re(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(file);
  std::vector<Include> out;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch m;
    if (std::regex_search(line, m, re)) out.push_back({number, m[1] == "\"", m[2]});
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path tablePath, root = ".";
  std::vector<std::string> dirs, skipped;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last, without its value, fails this test and falls through to the usage
    // message.
    if (a == "--table" && i + 1 < argc) {
      tablePath = argv[++i];
    } else if (a == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (a == "--skip" && i + 1 < argc) {
      skipped.push_back(argv[++i]);
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "usage: include_check --table FILE [--root DIR] [--skip FOLDER]... FOLDER...\n";
      return 2;
    } else {
      dirs.push_back(a);
    }
  }
  if (tablePath.empty() || dirs.empty()) {
    std::cerr << "usage: include_check --table FILE [--root DIR] [--skip FOLDER]... FOLDER...\n";
    return 2;
  }
  const std::optional<Table> table = readTable(tablePath);
  if (!table) return 2;
  root = fs::weakly_canonical(root);

  // Every unit an allowed list names must exist in the table or be a folder or file of the tree.
  int problems = 0;
  // Units are written without an ending, hence the second look with ".h". The comma joins message
  // and count into one statement, so both depend on the unbraced if.
  for (const auto& [unit, uses] : table->uses)
    for (const std::string& u : uses)
      if (!table->uses.count(u) && !fs::exists(root / u) && !fs::exists(root / (u + ".h")))
        std::cerr << tablePath.string() << ": unit '" << unit << "' may use '" << u << "', which is not in the tree\n",
            ++problems;

  // The order matters: the first folder that has the file wins.
  const fs::path searchDirs[] = {root / "src", root / "tests", root / "bench"};
  std::vector<fs::path> files;
  for (const std::string& d : dirs) {
    std::error_code ec;
    if (!fs::is_directory(root / d, ec)) {
      std::cerr << (root / d).string() << ": no such folder\n";
      return 2;
    }
    for (auto it = fs::recursive_directory_iterator(root / d); it != fs::recursive_directory_iterator(); ++it)
      if (it->is_regular_file() && isSource(it->path())) {
        const std::string rel = fs::relative(it->path(), root).generic_string();
        // `rel` keeps its ending here, unlike the paths given to `unitOf`, so skipping a single
        // file takes its full name, such as "src/a/X.cpp".
        const bool skip = std::any_of(skipped.begin(), skipped.end(), [&](const std::string& s) { return contains(s, rel); });
        if (!skip) files.push_back(it->path());
      }
  }
  // Directory iteration has no specified order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  int checked = 0;
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, root);
    const std::string from = unitOf(*table, stem(relative));
    if (from.empty()) {
      std::cout << relative.generic_string() << ": belongs to no unit of the table: add its folder to "
                << tablePath.filename().string() << "\n";
      ++problems;
      continue;
    }
    // `at` cannot throw, since a non-empty result of `unitOf` is always a key of `uses`.
    const std::vector<std::string>& allowed = table->uses.at(from);
    // Everything below the file's own unit is allowed without an entry, including units nested in
    // it. The reverse does not hold: a nested unit needs an entry to include from its parent.
    auto allows = [&](const std::string& target) {
      if (contains(from, target)) return true;
      for (const std::string& u : allowed)
        if (contains(u, target)) return true;
      return false;
    };
    for (const Include& inc : includesOf(file)) {
      ++checked;
      const std::string where = relative.generic_string() + ":" + std::to_string(inc.line) + ": ";
      if (!inc.quoted) {
        // A header that matches no library, such as <vector>, passes without a message.
        for (const Library& lib : table->libraries) {
          const bool matches = std::any_of(lib.patterns.begin(), lib.patterns.end(), [&](const std::string& p) {
            return inc.name.compare(0, p.size(), p) == 0;
          });
          // Tested against the file's own path and not its unit, so the table can open a library
          // to one file of a folder.
          const bool ok = std::any_of(lib.allowed.begin(), lib.allowed.end(), [&](const std::string& u) {
            return contains(u, stem(relative));
          });
          if (matches && !ok) {
            std::cout << where << from << " may not include <" << inc.name << "> (" << lib.name
                      << " belongs inside the engine layer or the units the table names for it)\n";
            ++problems;
          }
        }
        continue;
      }
      // Beside the file first, then the tree's include folders.
      std::optional<fs::path> found;
      std::error_code ec;
      if (fs::exists(file.parent_path() / inc.name, ec)) found = file.parent_path() / inc.name;
      for (const fs::path& dir : searchDirs)
        if (!found && fs::exists(dir / inc.name, ec)) found = dir / inc.name;
      if (!found) {
        std::cout << where << "\"" << inc.name << "\" is not a file of the tree\n";
        ++problems;
        continue;
      }
      // Resolve the path first, so that "../b/X.h" included from src/a is judged as "src/b/X".
      const std::string target = stem(fs::relative(fs::weakly_canonical(*found), root));
      if (!allows(target)) {
        std::string list;
        for (const std::string& u : allowed) list += (list.empty() ? "" : " ") + u;
        std::cout << where << from << " may not include \"" << inc.name << "\" (" << target << "); it may use: "
                  << (list.empty() ? "nothing outside itself" : list) << "\n";
        ++problems;
      }
    }
  }
  // The count also holds unknown units in the table and files without a unit, so it can be above
  // zero with no include at fault.
  if (problems) {
    std::cout << problems << " include(s) not allowed by " << tablePath.string() << "\n";
    return 1;
  }
  std::cout << checked << " includes of " << files.size() << " files allowed by " << tablePath.string() << "\n";
  return 0;
}
