/*
 * Converts moments to the fixed 25-character text and back. Parsing first checks every character
 * by position against the separator and digit tables, and only then reads the fields and judges
 * their values, so the digit reader does no checking itself. Formatting shifts the moment by its
 * offset, splits it into a day and a second of that day, and lets the chrono calendar name the
 * date. The functions that take a double first reduce it to whole seconds within the form's range,
 * then pair it with an offset cut to whole minutes.
 */
#include "platform/time/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace pf {
namespace {

using namespace std::chrono;

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::string_view kExample = "2026-12-23T06:01:07+01:00";
constexpr std::array<std::string_view, 12> kMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                       "July",    "August",   "September", "October", "November", "December"};

// Rounds toward the past, where plain division rounds toward zero: second -1 belongs to day -1
// (its second 86399), not to day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The separators of the form, by position, and what each stands between.
struct Separator {
  std::size_t at;
  char expected;
  std::string_view after;
};
// These six positions, the digit runs of kNumbers and the sign at index 19 cover all 25 characters
// without overlap; shapeFault relies on that when it uses its kNumbers lookup unchecked.
constexpr std::array<Separator, 6> kSeparators{{{4, '-', "after the year"},
                                                {7, '-', "after the month"},
                                                {10, 'T', "between the date and the time"},
                                                {13, ':', "after the hour"},
                                                {16, ':', "after the minute"},
                                                {22, ':', "between the offset's hours and minutes"}}};

// The two- or four-digit fields, by position.
struct Number {
  std::size_t at;
  std::size_t digits;
  std::string_view name;
};
// The order must match the names that parseDateTime unpacks the values into.
constexpr std::array<Number, 8> kNumbers{{{0, 4, "year"},
                                          {5, 2, "month"},
                                          {8, 2, "day"},
                                          {11, 2, "hour"},
                                          {14, 2, "minute"},
                                          {17, 2, "second"},
                                          {20, 2, "offset hour"},
                                          {23, 2, "offset minute"}}};

// Control and non-ASCII bytes are shown in hex, so a tab reads as "byte 0x09" and cannot garble
// the message.
std::string shown(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u < 0x20 || u >= 0x7f) return fmt::format("byte 0x{:02x}", u);
  return fmt::format("'{}'", c);
}

// What is wrong with the shape of the text (its characters, not their values), or "".
std::string shapeFault(std::string_view text) {
  if (text.empty()) return fmt::format("the text is empty; expected a date and time like {}", kExample);
  // Characters are judged before the length, so "2026-1x" is reported for its character 7 rather
  // than for being short.
  for (std::size_t i = 0; i < text.size() && i < kExample.size(); ++i) {
    const char c = text[i];
    if (i == 19) {
      if (c != '+' && c != '-')
        return fmt::format("character {} is {}, expected '+' or '-' starting the offset from UTC", i + 1, shown(c));
      continue;
    }
    if (auto sep = std::ranges::find(kSeparators, i, &Separator::at); sep != kSeparators.end()) {
      if (c != sep->expected)
        return fmt::format("character {} is {}, expected '{}' {}", i + 1, shown(c), sep->expected, sep->after);
      continue;
    }
    if (c < '0' || c > '9') {
      auto n = std::ranges::find_if(kNumbers, [i](const Number& f) { return i >= f.at && i < f.at + f.digits; });
      return fmt::format("character {} is {}, expected a digit of the {}", i + 1, shown(c), n->name);
    }
  }
  if (text.size() < kExample.size())
    return fmt::format("the text ends after {} characters; expected {}, like {}", text.size(), kExample.size(), kExample);
  if (text.size() > kExample.size())
    return fmt::format("unexpected {} after the offset at character {}", shown(text[kExample.size()]),
                       kExample.size() + 1);
  return {};
}

// Needs text that has passed shapeFault: neither the length nor the digits are checked here.
int digitsAt(std::string_view text, const Number& n) {
  int v = 0;
  for (std::size_t i = 0; i < n.digits; ++i) v = v * 10 + (text[n.at + i] - '0');
  return v;
}

}  // namespace

std::string formatDateTime(const LocalDateTime& t) {
  const int offsetMinutes = t.utcOffsetSeconds / 60;
  // Shifts by the offset as it will be printed, whole minutes only, so that text and moment agree.
  // The clamp applies to the local time, because that is what has to fit a four-digit year.
  const std::int64_t local =
      std::clamp<std::int64_t>(t.unixSeconds + std::int64_t{offsetMinutes} * 60, kFirstDateTimeSeconds, kLastDateTimeSeconds);
  // For second 0 at offset -3600, local is -3600, day is -1 and second is 82800, which prints as
  // 1969-12-31T23:00:00-01:00.
  const std::int64_t day = floorDiv(local, kSecondsPerDay);
  const std::int64_t second = local - day * kSecondsPerDay;
  const year_month_day date{sys_days{days{day}}};
  const int absMinutes = std::abs(offsetMinutes);
  // The sign is written apart from the hours, since an offset of -30 minutes has hour 0 and would
  // lose it.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), second / 3600,
                     second / 60 % 60, second % 60, offsetMinutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60);
}

std::optional<LocalDateTime> parseDateTime(std::string_view text, std::string* whatIsWrong) {
  auto fail = [whatIsWrong](std::string why) -> std::optional<LocalDateTime> {
    if (whatIsWrong) *whatIsWrong = std::move(why);
    return std::nullopt;
  };
  if (std::string fault = shapeFault(text); !fault.empty()) return fail(std::move(fault));
  std::array<int, kNumbers.size()> v{};
  for (std::size_t i = 0; i < kNumbers.size(); ++i) v[i] = digitsAt(text, kNumbers[i]);
  const auto [y, mo, d, h, mi, s, oh, om] = v;
  if (y < 1) return fail("year 0000 is out of range 0001 to 9999");
  // Has to come before the day check, whose message indexes kMonthNames with mo - 1.
  if (mo < 1 || mo > 12) return fail(fmt::format("month {:02} is out of range 01 to 12", mo));
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!date.ok()) return fail(fmt::format("day {:02} does not exist in {} {:04}", d, kMonthNames[mo - 1], y));
  if (h > 23) return fail(fmt::format("hour {:02} is out of range 00 to 23", h));
  if (mi > 59) return fail(fmt::format("minute {:02} is out of range 00 to 59", mi));
  if (s > 59) return fail(fmt::format("second {:02} is out of range 00 to 59", s));
  if (oh > 23) return fail(fmt::format("offset hour {:02} is out of range 00 to 23", oh));
  if (om > 59) return fail(fmt::format("offset minute {:02} is out of range 00 to 59", om));
  const int offset = (text[19] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
  const std::int64_t local = std::int64_t{sys_days{date}.time_since_epoch().count()} * kSecondsPerDay +
                             h * 3600 + mi * 60 + s;
  // The fields are local time, so the offset is taken away to reach UTC: 06:01:07+01:00 is stored
  // as 05:01:07 UTC with offset 3600.
  return LocalDateTime{local - offset, offset};
}

namespace {
std::int64_t wholeSeconds(double unixSeconds) {
  // Not a moment at all (a clock gone wrong): the epoch, rather than an undefined conversion.
  if (std::isnan(unixSeconds)) return 0;
  // Floor takes -0.5 to -1, toward the past. The clamp comes before the cast because converting a
  // double outside the integer's range is undefined; infinities end up at the limits.
  return static_cast<std::int64_t>(std::clamp(std::floor(unixSeconds), static_cast<double>(kFirstDateTimeSeconds),
                                              static_cast<double>(kLastDateTimeSeconds)));
}
}  // namespace

LocalDateTime dateTimeAtOffset(double unixSeconds, int utcOffsetSeconds) {
  // Integer division drops the odd seconds toward zero: 19845 becomes 19800.
  return {wholeSeconds(unixSeconds), utcOffsetSeconds / 60 * 60};
}

LocalDateTime localDateTime(double unixSeconds) {
  const auto seconds = wholeSeconds(unixSeconds);
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // tm_gmtoff is the offset in force at this very moment, summer time included, in seconds east of
  // UTC.
  const int offset = localtime_r(&t, &parts) ? static_cast<int>(parts.tm_gmtoff) : 0;
  // Old local mean times had offsets with seconds; the text keeps minutes, so the moment held in
  // memory is the one that reads back.
  return {seconds, offset / 60 * 60};
}

}  // namespace pf
