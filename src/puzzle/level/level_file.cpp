/*
 * Turns the JSON text of a level into a Level and collects what is wrong with it. parseLevel
 * parses the text, readLevel copies the fields over, and checkLevel then tests the filled Level:
 * spacing, bolts, pieces, keys and the names in the solution. They report through a Reader into
 * one shared list. An ordinary problem is noted and reading usually goes on with a default or
 * without the entry, while a refusal marks the level as one not to build. Bolt, hole and piece
 * numbers in the file and in messages that name them count from 1, the vectors from 0.
 */
#include "puzzle/level/level_file.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include "platform/data/json_read.h"

#include "platform/text/text_position.h"
#include <algorithm>
#include <limits>
#include <numbers>
#include <set>

namespace level {
namespace {

using json = pf::Json;

// Compared with case, so "Kingkong" and "KingKong1" are separate entries. The error text in
// readLevel spells the same list out by hand; change both together.
const char* const kModes[] = {"Null", "Tiger", "BirdsCats", "Elephant", "Wednesday",
                              "Pig",  "Kingkong", "KingKong1", "Dogs"};


/// A board position [x, y]: two finite numbers within the board's reach.
bool readPoint(const json& j, pf::Vec2& out, std::string& why) {
  if (!j.is_array() || j.size() != 2) {
    why = "expected [x, y], got " + pf::jsonread::shown(j);
    return false;
  }
  auto x = pf::jsonread::finiteFloat(j[0], why, kBoardReach);
  // y is read only when x was good, so that `why` still holds the reason x failed.
  auto y = x ? pf::jsonread::finiteFloat(j[1], why, kBoardReach) : std::nullopt;
  if (!x || !y) {
    why = "[x, y]: " + why;
    return false;
  }
  // Written on success alone: after a failure the caller's point keeps its default value.
  out = {*x, *y};
  return true;
}

// Takes exactly `#` and six hex digits of either case, and leaves `c` untouched on failure.
// "#ff8000" gathers v = 0xff8000, which splits into 255, 128 and 0 and so gives about (1, 0.5, 0)
// with alpha 1.
bool readColor(const json& j, pf::Color& c) {
  if (!j.is_string()) return false;
  std::string s = j.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned v = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    char ch = s[i];
    v *= 16;
    if (ch >= '0' && ch <= '9') v += ch - '0';
    else if (ch >= 'a' && ch <= 'f') v += ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') v += ch - 'A' + 10;
    else return false;
  }
  c = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
  return true;
}

// The shoelace sum, positive when the points run counter-clockwise with y up. The square (0,0),
// (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2 and returns 1; the same points in reverse return -1.
float signedArea(const std::vector<pf::Vec2>& poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    auto p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

/// The distance from `p` to the nearest edge of the outline, board units.
float distanceToOutline(const std::vector<pf::Vec2>& poly, pf::Vec2 p) {
  float best = 1e9f;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const pf::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // t is where `p` projects onto the edge, clamped so that the nearest point stays between its
    // ends. For the edge (0,0) to (4,0) and p = (5,1), t = 20/16 is clamped to 1, the nearest
    // point is (4,0) and the distance about 1.41. Two equal points make an edge of no length,
    // which is measured as a point instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    best = std::min(best, std::sqrt(ex * ex + ey * ey));
  }
  return best;
}

// Counts the edges crossed by a ray from `p` toward larger x; an odd count means inside. An empty
// outline returns false, since the loop never runs.
bool insidePolygon(const std::vector<pf::Vec2>& poly, pf::Vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    auto a = poly[i], b = poly[j];
    // Comparing both ends with the same strict > counts a corner shared by two edges consistently
    // and skips level edges, which keeps the divisor from being zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

/// A plank from the first to the last of its holes: a bar with rounded ends.
std::vector<pf::Vec2> plankOutline(pf::Vec2 a, pf::Vec2 b, float width) {
  pf::Vec2 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // When both ends are the same point there is no direction to normalise, so the plank lies along
  // x.
  pf::Vec2 u = len > 0 ? pf::Vec2{d.x / len, d.y / len} : pf::Vec2{1, 0};
  pf::Vec2 n{-u.y, u.x};
  float r = width / 2;
  // The tip ends max(kPlankEndMargin, r) past the hole's centre, of which the round end supplies
  // r. A plank wide enough for r to exceed the margin gets no straight part, never a negative one.
  float reach = std::max(kPlankEndMargin, r) - r;  // straight part past each end hole
  pf::Vec2 ea = a - u * reach, eb = b + u * reach;
  std::vector<pf::Vec2> out;
  constexpr int kArc = 8;
  // Round end at b (from +n round to -n), then round end at a.
  for (int i = 0; i <= kArc; ++i) {
    // The angle falls from 90 to -90 degrees in eight steps: i = 0 is the +n side, i = 4 the tip,
    // i = 8 the -n side. Nine points for each end make an outline of 18.
    float t = std::numbers::pi_v<float> * (0.5f - static_cast<float>(i) / kArc);
    out.push_back(eb + u * (r * std::cos(t)) + n * (r * std::sin(t)));
  }
  for (int i = 0; i <= kArc; ++i) {
    float t = std::numbers::pi_v<float> * (0.5f - static_cast<float>(i) / kArc);
    // Both offsets are negated, so this arc starts on the -n side where the first one stopped and
    // the outline does not cross itself. The whole runs clockwise; readLevel turns it round by its
    // signed area.
    out.push_back(ea - u * (r * std::cos(t)) - n * (r * std::sin(t)));
  }
  return out;
}

// Holds references only, so the file name and the problem list must outlive it.
struct Reader {
  const std::string& file;
  std::vector<Problem>& problems;
  void problem(const std::string& where, const std::string& what) { problems.push_back({file + ": " + where, what}); }
  /// A problem that makes the level unplayable or a frame of it unbounded: it is not built.
  void refuse(const std::string& where, const std::string& what) {
    problems.push_back({file + ": " + where, what, true});
  }
  /// A list that may hold at most `most` entries; false (refused) when it holds more.
  bool within(const json& list, std::size_t most, const std::string& where, const char* what) {
    if (list.size() <= most) return true;
    refuse(where, fmt::format("{} {}: a level holds at most {}", list.size(), what, most));
    return false;
  }
};

}  // namespace

// A point is on wood when it lies inside the outline and not within kPieceHoleRadius of the centre
// of a hole listed in `over`. The comparison is strict, so a point exactly on the rim counts as
// wood. Squared distances are compared to spare the root.
bool onWood(const Level& lvl, const Piece& piece, pf::Vec2 p) {
  if (!insidePolygon(piece.outline, p)) return false;
  for (int h : piece.over) {
    // Numbers outside 1 to the hole count are passed over, because the next line indexes the
    // vector with h - 1.
    if (h < 1 || h > static_cast<int>(lvl.holes.size())) continue;
    pf::Vec2 c = lvl.holes[h - 1];
    float dx = p.x - c.x, dy = p.y - c.y;
    if (dx * dx + dy * dy < kPieceHoleRadius * kPieceHoleRadius) return false;
  }
  return true;
}

namespace {

/// The reading itself; parseLevel adds the safety net around it.
std::optional<Level> readLevel(const json& doc, const std::string& file, Reader& r) {
  namespace jr = pf::jsonread;
  std::string why;
  Level lvl;
  lvl.file = file;
  // A new key must be added here as well as read below, or files that use it get a problem. An
  // unknown key alone does not refuse the level.
  static const std::set<std::string> known{"name",   "mode",  "story", "tutorial", "holes",   "pieces",
                                           "bolts", "keys",  "solution", "collect", "pick"};
  for (auto& [k, v] : doc.items())
    if (!known.count(k)) r.problem(k, "unknown key");
  if (auto n = doc.find("name"); n != doc.end()) {
    if (auto name = jr::text(*n, why)) lvl.name = *name;
    else r.problem("name", why);
  }
  if (auto m = doc.find("mode"); m != doc.end()) {
    // is_string comes first because get<std::string>() throws on a value of another type.
    bool ok = m->is_string() && std::find(std::begin(kModes), std::end(kModes), m->get<std::string>()) != std::end(kModes);
    if (ok) lvl.mode = m->get<std::string>();
    else r.problem("mode", "must be one of Null, Tiger, BirdsCats, Elephant, Wednesday, Pig, Kingkong, KingKong1, Dogs, got " + jr::shown(*m));
  }
  // Must follow the reading of "mode": a story is accepted only for a mode other than "Null", and
  // such a mode needs one.
  if (auto st = doc.find("story"); st != doc.end()) {
    if (!st->is_string() || st->get<std::string>().empty()) r.problem("story", "must name a story scene file (\"stories/NAME.json\")");
    else if (lvl.mode == "Null") r.problem("story", "only a story level (a \"mode\" other than Null) has a story scene");
    else lvl.story = st->get<std::string>();
  } else if (lvl.mode != "Null") {
    r.problem("mode", fmt::format("a {} level names its story scene: \"story\": \"stories/NAME.json\"", lvl.mode));
  }
  if (auto t = doc.find("tutorial"); t != doc.end()) {
    if (auto flag = jr::flag(*t, why)) lvl.tutorial = *flag;
    else r.problem("tutorial", why);
  }
  if (auto c = doc.find("collect"); c != doc.end()) {
    if (c->is_boolean()) lvl.collect = c->get<bool>();
    else r.problem("collect", "must be true or false");
  }
  if (auto pk = doc.find("pick"); pk != doc.end()) {
    if (!pk->is_array()) r.problem("pick", "must be a list of bolt numbers");
    else
      for (auto& b : *pk) {
        // The range is tested as long long before narrowing to int, so a huge number cannot wrap
        // into a valid one. The bolts are not read yet, so the entry is not compared with their
        // count.
        if (b.is_number_integer() && b.get<long long>() >= 1 && b.get<long long>() <= 1000) lvl.pick.push_back(b.get<int>());
        else r.problem("pick", "each entry is a bolt number, 1 or more");
      }
    if (!lvl.collect && !lvl.pick.empty()) r.problem("pick", "only a collect board (\"collect\": true) picks bolts by list");
  }
  auto holes = doc.find("holes");
  // Pieces and bolts name holes by number, so without a hole list nothing after this can be
  // resolved and reading stops.
  if (holes == doc.end() || !holes->is_array() || holes->empty()) {
    r.problem("holes", "a level needs a list of board holes [[x, y], ...]");
    return std::nullopt;
  }
  if (!r.within(*holes, kMostHoles, "holes", "holes")) return std::nullopt;
  for (std::size_t i = 0; i < holes->size(); ++i) {
    pf::Vec2 p;
    if (!readPoint((*holes)[i], p, why)) r.problem(fmt::format("holes[{}]", i), why);
    // An unreadable point is still stored, with its default value, to keep the numbering: when the
    // second entry is bad, hole 3 is still the third one.
    lvl.holes.push_back(p);
  }
  // Returns the hole number as written, counted from 1, or 0 after reporting a bad one. Callers
  // use 0 as "no hole" and subtract 1 to index.
  auto holeIndex = [&](const json& j, const std::string& where) -> int {
    // The whole 64-bit range is admitted here so that 0 or 99 gets the clearer "there is no hole"
    // message below. That test also runs before the cast to int, so nothing is cut off.
    auto h = jr::whole(j, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), why);
    if (!h) {
      r.problem(where, "must be a hole number: " + why);
      return 0;
    }
    if (*h < 1 || *h > static_cast<std::int64_t>(lvl.holes.size())) {
      r.problem(where, fmt::format("there is no hole {} (the board has holes 1 to {})", *h, lvl.holes.size()));
      return 0;
    }
    return static_cast<int>(*h);
  };
  if (auto pieces = doc.find("pieces"); pieces != doc.end() && pieces->is_array()) {
    if (!r.within(*pieces, kMostPieces, "pieces", "pieces")) return std::nullopt;
    for (std::size_t i = 0; i < pieces->size(); ++i) {
      const json& pj = (*pieces)[i];
      std::string at = fmt::format("pieces[{}]", i);
      if (!pj.is_object()) {
        r.problem(at, "must be an object, got " + jr::shown(pj));
        continue;
      }
      Piece piece;
      if (auto l = pj.find("layer"); l != pj.end()) {
        if (auto layer = jr::wholeInt(*l, 0, 7, why)) piece.layer = *layer;
        else r.problem(at + ".layer", "must be a layer 0 to 7: " + why);
      }
      if (auto c = pj.find("color"); c != pj.end() && !readColor(*c, piece.color))
        r.problem(at + ".color", "must be \"#rrggbb\", got " + jr::shown(*c));
      if (auto plank = pj.find("plank"); plank != pj.end()) {
        if (!plank->is_array() || plank->size() < 2) {
          r.problem(at + ".plank", "must list at least two hole numbers");
          continue;
        }
        if (!r.within(*plank, kMostHolesInPiece, at + ".plank", "holes in one plank")) return std::nullopt;
        for (std::size_t k = 0; k < plank->size(); ++k)
          if (int h = holeIndex((*plank)[k], fmt::format("{}.plank[{}]", at, k))) piece.over.push_back(h);
        // Bad numbers were reported and dropped by holeIndex; with fewer than two left there is no
        // bar to draw, so the piece is skipped without another message.
        if (piece.over.size() < 2) continue;
        float width = 0.9f;
        if (auto w = pj.find("width"); w != pj.end()) {
          if (auto v = jr::number(*w, kNarrowestPlank, kWidestPlank, why)) width = static_cast<float>(*v);
          else r.problem(at + ".width", why);
        }
        // Only the first and last hole shape the bar. For a plank [2, 5, 7] it runs from hole 2 to
        // hole 7, and checkLevel reports hole 5 if it lies outside.
        piece.outline = plankOutline(lvl.holes[piece.over.front() - 1], lvl.holes[piece.over.back() - 1], width);
      } else if (auto pts = pj.find("points"); pts != pj.end()) {
        if (!pts->is_array() || pts->size() < 3) {
          r.problem(at + ".points", "an outline needs at least three points");
          continue;
        }
        if (!r.within(*pts, kMostOutlinePoints, at + ".points", "outline points")) return std::nullopt;
        for (std::size_t k = 0; k < pts->size(); ++k) {
          pf::Vec2 p;
          if (!readPoint((*pts)[k], p, why)) r.problem(fmt::format("{}.points[{}]", at, k), why);
          piece.outline.push_back(p);
        }
        if (auto over = pj.find("over"); over != pj.end()) {
          if (!over->is_array()) {
            r.problem(at + ".over", "must be a list of hole numbers, got " + jr::shown(*over));
          } else {
            if (!r.within(*over, kMostHolesInPiece, at + ".over", "holes in one piece")) return std::nullopt;
            for (std::size_t k = 0; k < over->size(); ++k)
              if (int h = holeIndex((*over)[k], fmt::format("{}.over[{}]", at, k))) piece.over.push_back(h);
          }
        }
      } else {
        r.problem(at, "a piece is a \"plank\" over holes or an outline of \"points\"");
        continue;
      }
      // Every stored outline ends up with a signed area that is not negative, whichever way the
      // file or plankOutline ordered it.
      if (signedArea(piece.outline) < 0) std::reverse(piece.outline.begin(), piece.outline.end());
      lvl.pieces.push_back(std::move(piece));
    }
  } else {
    r.problem("pieces", "a level needs a list of pieces");
  }
  if (auto bolts = doc.find("bolts"); bolts != doc.end() && bolts->is_array()) {
    if (!r.within(*bolts, kMostHoles, "bolts", "bolts")) return std::nullopt;
    // A bad entry is stored as 0 and not dropped, so that later bolts keep the numbers that keys
    // and solution moves use. checkLevel skips the zeros.
    for (std::size_t i = 0; i < bolts->size(); ++i)
      lvl.bolts.push_back(holeIndex((*bolts)[i], fmt::format("bolts[{}]", i)));
  } else {
    r.problem("bolts", "a level needs a list of the holes its bolts start in");
  }
  if (auto keys = doc.find("keys"); keys != doc.end()) {
    if (!keys->is_array()) r.problem("keys", "must be a list of keys, got " + jr::shown(*keys));
    else if (!r.within(*keys, kMostKeys, "keys", "keys")) return std::nullopt;
    // The array test is repeated because the branch above only reports a wrong type and falls
    // through to this loop.
    for (std::size_t i = 0; keys->is_array() && i < keys->size(); ++i) {
      const json& kj = (*keys)[i];
      std::string at = fmt::format("keys[{}]", i);
      KeyLock k;
      if (!kj.is_object() || !kj.contains("at") || !kj.contains("bolt")) {
        r.problem(at, "a key needs \"at\": [x, y] and \"bolt\": N");
        continue;
      }
      if (!readPoint(kj["at"], k.at, why)) {
        r.problem(at + ".at", why);
        continue;
      }
      auto bolt = jr::whole(kj["bolt"], std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), why);
      if (!bolt) {
        r.problem(at + ".bolt", "must be a bolt number: " + why);
        continue;
      }
      // Needs the bolts read first. The number is a place in the bolt list, not a hole number.
      if (*bolt < 1 || *bolt > static_cast<std::int64_t>(lvl.bolts.size())) {
        r.problem(at + ".bolt", fmt::format("there is no bolt {}", *bolt));
        continue;
      }
      k.bolt = static_cast<int>(*bolt);
      lvl.keys.push_back(k);
    }
  }
  if (auto sol = doc.find("solution"); sol != doc.end() && sol->is_array()) {
    if (!r.within(*sol, kMostMoves, "solution", "moves")) return std::nullopt;
    for (std::size_t i = 0; i < sol->size(); ++i) {
      // Only the type is checked here; checkLevel looks at whether the text names a bolt or hole
      // that exists.
      if ((*sol)[i].is_string()) lvl.solution.push_back((*sol)[i].get<std::string>());
      else r.problem(fmt::format("solution[{}]", i), "a move names a bolt or a hole (\"Bolt2\", \"Hole5\"), got " + jr::shown((*sol)[i]));
    }
  } else {
    r.problem("solution", "every level stores its solution as a list of moves");
  }
  return lvl;
}

}  // namespace

// True as soon as one entry is a refusal; a list of ordinary problems, or an empty one, gives
// false.
bool refusesLevel(const std::vector<Problem>& problems) {
  return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return p.refuses; });
}

// Adds to `problems` without clearing it, so one list can gather several files. An empty result
// comes with at least one refusal in the list.
std::optional<Level> parseLevel(const std::string& text, const std::string& file, std::vector<Problem>& problems) {
  Reader r{file, problems};
  pf::jsonread::ParseFailure failure;
  auto doc = pf::jsonread::parse(text, failure);
  if (!doc) {
    r.refuse(failure.where, failure.what);
    return std::nullopt;
  }
  if (!doc->is_object()) {
    r.refuse("top", "a level file holds one JSON object, got " + pf::jsonread::shown(*doc));
    return std::nullopt;
  }
  std::optional<Level> lvl;
  try {
    lvl = readLevel(*doc, file, r);
  } catch (const json::exception& e) {
    // Every read above is checked; this is the net under a check forgotten.
    r.refuse("top", pf::jsonread::describe(e, text));
    return std::nullopt;
  }
  if (!lvl) {
    // readLevel can give up after an ordinary problem, such as a missing hole list. The refusal
    // added here lets callers rely on refusesLevel alone.
    if (!refusesLevel(problems)) r.refuse("top", "the level cannot be built");
    return std::nullopt;
  }
  // This can add a refusal, for overlapping holes, and the Level is returned all the same. A
  // caller must ask refusesLevel and not just test the result.
  checkLevel(*lvl, problems);
  return lvl;
}

void checkLevel(const Level& lvl, std::vector<Problem>& problems) {
  Reader r{lvl.file, problems};
  for (std::size_t i = 0; i < lvl.holes.size(); ++i)
    for (std::size_t j = i + 1; j < lvl.holes.size(); ++j) {
      float dx = lvl.holes[i].x - lvl.holes[j].x, dy = lvl.holes[i].y - lvl.holes[j].y;
      // Centres must be at least two radii plus 0.1 apart, which leaves a strip of 0.1 board units
      // between the rims. Starting j at i + 1 tests each pair once.
      if (std::sqrt(dx * dx + dy * dy) < 2 * kHoleRadius + 0.1f)
        r.refuse(fmt::format("holes[{}]", j), fmt::format("overlaps hole {} (holes {} and {})", i + 1, i + 1, j + 1));
    }
  std::set<int> used;
  for (std::size_t b = 0; b < lvl.bolts.size(); ++b) {
    int h = lvl.bolts[b];
    if (h == 0) continue;  // already reported: a bolt outside any hole
    // insert reports false when the hole was already in the set, which is how a second bolt in one
    // hole is found. The set must be complete before the pieces are checked against it.
    if (!used.insert(h).second) r.problem(fmt::format("bolts[{}]", b), fmt::format("hole {} already has a bolt", h));
  }
  for (std::size_t p = 0; p < lvl.pieces.size(); ++p) {
    const Piece& piece = lvl.pieces[p];
    bool pinned = false;
    for (int h : piece.over) {
      if (used.count(h)) pinned = true;
      // Indexed without a range test: readLevel stores only valid numbers in `over`, and a Level
      // built another way must do the same.
      pf::Vec2 c = lvl.holes[h - 1];
      if (!insidePolygon(piece.outline, c))
        r.problem(fmt::format("pieces[{}]", p), fmt::format("its hole over hole {} is outside its outline", h));
    }
    if (!pinned) r.problem(fmt::format("pieces[{}]", p), "no bolt goes through it at the start: it would fall at once");
    // A bolt must not stand on solid wood.
    for (std::size_t b = 0; b < lvl.bolts.size(); ++b) {
      int h = lvl.bolts[b];
      // The test of h guards the index, since 0 would reach holes[-1]. A bolt passing through a
      // hole listed in the piece's `over` is not on wood and passes.
      if (h && onWood(lvl, piece, lvl.holes[h - 1]))
        r.problem(fmt::format("bolts[{}]", b), fmt::format("hole {} is under the solid wood of piece {}", h, p + 1));
    }
  }
  for (std::size_t k = 0; k < lvl.keys.size(); ++k)
    for (std::size_t p = 0; p < lvl.pieces.size(); ++p) {
      // Tested before the distance, which has no sign and would look like clearance for a key deep
      // inside a piece. The continue moves on to the next piece, so one key can be reported for
      // several.
      if (insidePolygon(lvl.pieces[p].outline, lvl.keys[k].at)) {
        r.problem(fmt::format("keys[{}]", k), fmt::format("lies under piece {}: it would be taken at once", p + 1));
        continue;
      }
      // A piece settling on its pins, or swaying, must not reach the key before a move sends it.
      const float gap = distanceToOutline(lvl.pieces[p].outline, lvl.keys[k].at) - kKeyRadius;
      // The gap runs from the key's rim, not its centre. It goes negative when the rim reaches
      // over the edge, and the message then shows 0.00.
      if (gap < kKeyClearance)
        r.problem(fmt::format("keys[{}]", k),
                  fmt::format("is {:.2f} from the wood of piece {} (less than {:.2f}): it could be taken without a move",
                              std::max(gap, 0.0f), p + 1, kKeyClearance));
    }
  for (std::size_t m = 0; m < lvl.solution.size(); ++m) {
    const std::string& move = lvl.solution[m];
    // Gives -1 when the prefix is absent, and also when stoi throws because no number follows or
    // it does not fit an int.
    auto numberAfter = [&](std::string_view prefix) -> int {
      if (move.rfind(prefix, 0) != 0) return -1;
      try {
        return std::stoi(move.substr(prefix.size()));
      } catch (...) {
        return -1;
      }
    };
    int b = numberAfter("Bolt"), h = numberAfter("Hole");
    // -1 fails both ranges, so a move passes through the one prefix it has: "Bolt2" gives b = 2
    // and h = -1 and is accepted when there are two bolts or more. Only the names are checked, not
    // whether the moves solve the level.
    bool ok = (b >= 1 && b <= static_cast<int>(lvl.bolts.size())) || (h >= 1 && h <= static_cast<int>(lvl.holes.size()));
    if (!ok) r.problem(fmt::format("solution[{}]", m), fmt::format("'{}' names no bolt or hole of this level", move));
  }
}

}  // namespace level
