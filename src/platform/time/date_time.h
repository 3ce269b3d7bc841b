#pragma once
// The platform's default text form of a local date and time, and its parser.
//
// The form is ISO 8601 / RFC 3339 local time with its offset from UTC, to the whole second:
//
//     2026-12-23T06:01:07+01:00
//
// always 25 characters: four-digit year 0001..9999, two-digit month, day, hour (00..23), minute
// and second (00..59), and the offset "+hh:mm" or "-hh:mm" (UTC is "+00:00"). The offset makes the
// text name one moment: the hour that repeats when summer time ends, or a device that moved to
// another time zone, still reads back as the moment that was written. Text in this form round
// trips exactly: parse(format(t)) == t and format(parse(s)) == s, but for the offset "-00:00"
// (UTC written by a device that did not know its offset, RFC 3339), which reads as UTC and is
// written back as "+00:00".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

/// A moment of the local clock, to the second.
struct LocalDateTime {
  /// Whole seconds since 1970-01-01T00:00:00 UTC.
  std::int64_t unixSeconds = 0;
  /// How far local time is ahead of UTC at that moment, seconds (+3600 for UTC+01:00).
  int utcOffsetSeconds = 0;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

/// Earliest and latest moments the text form can hold (0001-01-01 and 9999-12-31, local).
inline constexpr std::int64_t kFirstDateTimeSeconds = -62135596800;
inline constexpr std::int64_t kLastDateTimeSeconds = 253402300799;

/// The text of `t`. The offset is written to the minute (seconds of an offset are dropped, as
/// no time zone in use has them); a moment outside years 1..9999 is clamped into them.
std::string formatDateTime(const LocalDateTime& t);

/// Reads text in the form above. Anything else gives nullopt and, when `whatIsWrong` is given,
/// a sentence naming the first fault ("month 13 is out of range 01 to 12", "day 29 does not exist
/// in February 2027", ...). Never throws.
std::optional<LocalDateTime> parseDateTime(std::string_view text, std::string* whatIsWrong = nullptr);

/// The moment `unixSeconds` (its fraction dropped toward the past; clamped into years 1..9999, and
/// 1970-01-01 for a NaN) with the device's time zone
/// offset at that moment (the TZ setting of the system, to the minute; UTC when it cannot be read).
LocalDateTime localDateTime(double unixSeconds);
/// The moment `unixSeconds` (fraction dropped toward the past) at a given offset from UTC.
LocalDateTime dateTimeAtOffset(double unixSeconds, int utcOffsetSeconds);

}  // namespace pf
