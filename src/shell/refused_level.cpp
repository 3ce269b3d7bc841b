/*
 * Keeps at most one notice in a function-local static: posting replaces an unread one, and taking
 * it leaves the slot empty.
 */
#include "shell/refused_level.h"

namespace boltfall {

namespace {
std::optional<RefusedLevelNotice>& pending() {
  static std::optional<RefusedLevelNotice> notice;
  return notice;
}
}  // namespace

void postRefusedLevel(RefusedLevelNotice notice) { pending() = std::move(notice); }

std::optional<RefusedLevelNotice> takeRefusedLevel() {
  auto notice = std::move(pending());
  // A moved-from optional still holds a value, so without this reset the next call would return a
  // hollow notice.
  pending().reset();
  return notice;
}

}  // namespace boltfall
