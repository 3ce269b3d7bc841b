// The local date-time text form: exact round trips, faults named, the calendar's leap years and
// month ends, and the device's time zone offset.
#include <gtest/gtest.h>

#include <limits>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/time/date_time.h"

using pf::formatDateTime;
using pf::LocalDateTime;
using pf::parseDateTime;

namespace {

// Checks the text form of a LocalDateTime, which pairs Unix seconds with an offset from UTC in
// seconds. Reading and writing are tested as inverses, first on fixed moments and then on a wide
// sweep, and refused texts must give a sentence that names the fault. The calendar tests step over
// month ends by adding one second to a parsed moment. For the device's own offset, a helper
// changes the process's time zone while the test runs.
struct Known {
  const char* text;
  std::int64_t unixSeconds;
  int offsetSeconds;
};

// The text shows local time, so the Unix seconds are that time minus the offset: 02:30 on 10 March
// at +05:45 is 20:45 UTC on 9 March, and 5 h 45 min is 20700 s. The first and last years pin the
// ends of the supported range.
constexpr Known kKnown[] = {
    {"1970-01-01T00:00:00+00:00", 0, 0},
    {"1969-12-31T23:59:59+00:00", -1, 0},
    {"2026-12-23T06:01:07+01:00", 1798002067, 3600},
    {"2000-02-29T23:59:59-05:00", 951886799, -18000},
    {"2024-03-10T02:30:00+05:45", 1710017100, 20700},
    {"0001-01-01T00:00:00+00:00", pf::kFirstDateTimeSeconds, 0},
    {"9999-12-31T23:59:59+00:00", pf::kLastDateTimeSeconds, 0},
};

TEST(DateTime, KnownMomentsReadAndWriteBothWays) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(k.text);
    std::string wrong;
    auto t = parseDateTime(k.text, &wrong);
    ASSERT_TRUE(t) << wrong;
    EXPECT_EQ(*t, (LocalDateTime{k.unixSeconds, k.offsetSeconds}));
    EXPECT_EQ(formatDateTime(*t), k.text);
  }
}

TEST(DateTime, EveryFormattedMomentReadsBackExactly) {
  // Seconds spread over four centuries, odd minutes included, in offsets on both sides of UTC.
  const int offsets[] = {0, 3600, -18000, 20700, -34200, 50400, -43200};
  // The step is 114 days, 7 h 29 min 3 s, so the date and the time of day both shift from one
  // moment to the next instead of repeating midnight.
  for (std::int64_t s = -2'208'988'800; s < 10'413'792'000; s += 9'876'543) {
    for (int offset : offsets) {
      const LocalDateTime t{s, offset};
      const std::string text = formatDateTime(t);
      auto back = parseDateTime(text);
      ASSERT_TRUE(back) << text;
      ASSERT_EQ(*back, t) << text;
    }
  }
}

struct Bad {
  std::string text;
  const char* fault;  // a part of the sentence that must name what is wrong
};

TEST(DateTime, BadTextsAreRefusedNamingTheFault) {
  // Positions in the messages count from 1: in the third text the space at index 10 is character
  // 11. A control character or a byte outside ASCII is reported by its hex value, not printed as
  // it is.
  const Bad cases[] = {
      {"", "empty"},
      {"12/23/2026 06:01:07", "character 3 is '/', expected a digit of the year"},
      {"2026-12-23 06:01:07+01:00", "character 11 is ' ', expected 'T'"},
      {"2026-12-23T06:01:07Z", "character 20 is 'Z', expected '+' or '-'"},
      {"2026-12-23T06:01:07", "ends after 19 characters"},
      {"2026-12-23T06:01:07+01:00 ", "unexpected ' ' after the offset at character 26"},
      {std::string("2026-12-23T06:01:07+01:0") + '\n', "character 25 is byte 0x0a, expected a digit of the offset minute"},
      {"\xef\xbc\x91", "character 1 is byte 0xef"},
      {"0000-01-01T00:00:00+00:00", "year 0000"},
      {"2026-00-10T00:00:00+00:00", "month 00 is out of range"},
      {"2026-13-10T00:00:00+00:00", "month 13 is out of range"},
      {"2026-01-00T00:00:00+00:00", "day 00 does not exist in January 2026"},
      {"2026-12-23T24:00:00+00:00", "hour 24"},
      {"2026-12-23T23:60:00+00:00", "minute 60"},
      {"2026-12-23T23:59:60+00:00", "second 60"},
      {"2026-12-23T23:59:59+24:00", "offset hour 24"},
      {"2026-12-23T23:59:59-01:60", "offset minute 60"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.text);
    std::string wrong;
    EXPECT_FALSE(parseDateTime(b.text, &wrong));
    EXPECT_NE(wrong.find(b.fault), std::string::npos) << wrong;
  }
}

TEST(DateTime, FebruaryTwentyNinthExistsOnlyInLeapYears) {
  // Century years are leap only when 400 divides them: 2000 and 2400 are, 1900 and 2100 are not.
  const std::pair<int, bool> years[] = {{2024, true}, {2023, false}, {2000, true}, {1900, false}, {2100, false}, {2400, true}};
  for (auto [year, leap] : years) {
    const std::string text = std::to_string(year) + "-02-29T12:00:00+00:00";
    std::string wrong;
    EXPECT_EQ(parseDateTime(text, &wrong).has_value(), leap) << text;
    if (!leap) {
      EXPECT_EQ(wrong, "day 29 does not exist in February " + std::to_string(year));
    }
  }
}

TEST(DateTime, EachMonthEndsOnItsLastDay) {
  const int lastDay[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) {
    const std::string month = (m < 10 ? "0" : "") + std::to_string(m);
    const std::string last = "2026-" + month + "-" + std::to_string(lastDay[m - 1]) + "T23:59:59+02:00";
    // One day past the end, such as 2026-04-31, must be refused, not carried into the next month.
    const std::string past = "2026-" + month + "-" + std::to_string(lastDay[m - 1] + 1) + "T00:00:00+02:00";
    auto t = parseDateTime(last);
    ASSERT_TRUE(t) << last;
    EXPECT_FALSE(parseDateTime(past)) << past;
    // One second on is the first of the next month (the next year after December).
    const int nextMonth = m == 12 ? 1 : m + 1;
    const std::string next = std::string(m == 12 ? "2027-" : "2026-") + (nextMonth < 10 ? "0" : "") +
                             std::to_string(nextMonth) + "-01T00:00:00+02:00";
    // The carry has to happen in local time: 2026-02-28T23:59:59+02:00 is 21:59:59 UTC, yet one
    // second later the text must read 1 March, 00:00:00, with the same offset.
    EXPECT_EQ(formatDateTime({t->unixSeconds + 1, t->utcOffsetSeconds}), next);
  }
  const LocalDateTime leap = *parseDateTime("2024-02-28T23:59:59-08:00");
  EXPECT_EQ(formatDateTime({leap.unixSeconds + 1, leap.utcOffsetSeconds}), "2024-02-29T00:00:00-08:00");
}

// Sets the process's time zone for one test and puts the old one back.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    // The C library takes up a changed TZ through tzset, so it follows each change of the
    // variable, here and in the destructor.
    tzset();
  }
  ~TimeZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(DateTime, LocalTimeCarriesTheDevicesOffsetSoTheRepeatedAutumnHourStaysTwoMoments) {
  // Central European time, summer time ending at 03:00 on the last Sunday of October.
  TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const double summer = 1'792'888'200;  // 2026-10-25T00:30:00Z, 02:30 summer time
  const double winter = summer + 3600;  // an hour later the clocks read 02:30 again
  // The extra 0.75 s is dropped: the first text still ends in second 00.
  const LocalDateTime a = pf::localDateTime(summer + 0.75), b = pf::localDateTime(winter);
  EXPECT_EQ(formatDateTime(a), "2026-10-25T02:30:00+02:00");
  EXPECT_EQ(formatDateTime(b), "2026-10-25T02:30:00+01:00");
  // The two texts differ only in their offsets, and that alone keeps the moments an hour apart
  // when they are read back.
  EXPECT_EQ(parseDateTime(formatDateTime(b))->unixSeconds - parseDateTime(formatDateTime(a))->unixSeconds, 3600);
  // Built while `zone` is still alive. Destructors run in reverse order, so this one puts the
  // Central European zone back first and `zone` then restores the original. The sign in TZ is
  // reversed: NPT-5:45 lies east of UTC.
  TimeZone nepal("NPT-5:45");
  EXPECT_EQ(pf::localDateTime(0).utcOffsetSeconds, 20700);
}

}  // namespace

TEST(DateTime, AMomentThatIsNotANumberIsTheEpochNotAnUndefinedConversion) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The offset still applies to the epoch that replaces the NaN, hence 01:00 local time at +01:00.
  EXPECT_EQ(pf::formatDateTime(pf::dateTimeAtOffset(nan, 3600)), "1970-01-01T01:00:00+01:00");
  EXPECT_EQ(pf::localDateTime(nan).unixSeconds, 0);
}

TEST(DateTime, MinusZeroOffsetReadsAsUtcAndIsWrittenAsPlusZero) {
  auto t = pf::parseDateTime("0615-01-01T04:00:00-00:00");
  ASSERT_TRUE(t);
  // The offset is kept as a plain integer, where minus zero and zero are the same, so the sign
  // cannot survive the round trip.
  EXPECT_EQ(t->utcOffsetSeconds, 0);
  EXPECT_EQ(pf::formatDateTime(*t), "0615-01-01T04:00:00+00:00");
}
