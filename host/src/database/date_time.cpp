/*
 * Parses the text forms a date-time column may hold into a DateTime and writes a DateTime back as
 * RFC 3339. Parsing tries the zone form first (date, time, numeric offset, zone name), then the
 * ISO-like forms. Both read through a Cursor that consumes fixed-width fields into a Fields
 * record, and ToDateTime turns that record into Unix seconds. A text with no offset gets offset
 * zero and is marked UTC.
 */
#include "database/date_time.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <fmt/compile.h>
#include <fmt/format.h>

namespace lumotern::database {
namespace {

// Reads fixed-width fields off the front of a text.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return text_.empty(); }
    std::string_view Rest() const { return text_; }

    // Consumes one character only when it matches; on a mismatch or at the end nothing is
    // consumed.
    bool Take(char expected) {
        if (text_.empty() || text_.front() != expected) {
            return false;
        }
        text_.remove_prefix(1);
        return true;
    }

    bool TakeOneOf(std::string_view choices, char& taken) {
        if (text_.empty() || choices.find(text_.front()) == std::string_view::npos) {
            return false;
        }
        taken = text_.front();
        text_.remove_prefix(1);
        return true;
    }

    // Reads exactly count ASCII digits as a number. On a short text or any non-digit, the cursor
    // stays put and value is untouched. For example, "2024-" with count 4 gives 2024 and leaves
    // "-".
    bool Digits(std::size_t count, int& value) {
        if (text_.size() < count) {
            return false;
        }
        int result = 0;
        for (std::size_t i = 0; i < count; ++i) {
            char c = text_[i];
            if (c < '0' || c > '9') {
                return false;
            }
            result = result * 10 + (c - '0');
        }
        text_.remove_prefix(count);
        value = result;
        return true;
    }

    bool PeekDigit() const { return !text_.empty() && text_.front() >= '0' && text_.front() <= '9'; }

private:
    std::string_view text_;
};

// Holds the fields exactly as read. offset_seconds stays empty when the text gives no numeric
// offset, and ToDateTime treats that as UTC.
struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int32_t nanos = 0;
    std::optional<int> offset_seconds;
};

bool ReadDate(Cursor& in, Fields& out) {
    if (!(in.Digits(4, out.year) && in.Take('-') && in.Digits(2, out.month) && in.Take('-') &&
          in.Digits(2, out.day))) {
        return false;
    }
    using namespace std::chrono;
    if (out.month < 1 || out.month > 12 || out.day < 1) {
        return false;
    }
    // The day is checked against the real last day of that month, so leap years count: 2024-02-29
    // passes and 2023-02-29 fails.
    auto last = year_month_day_last(year(out.year), month_day_last(month(static_cast<unsigned>(out.month))));
    return static_cast<unsigned>(out.day) <= static_cast<unsigned>(last.day());
}

bool ReadHourMinute(Cursor& in, Fields& out) {
    return in.Digits(2, out.hour) && in.Take(':') && in.Digits(2, out.minute) && out.hour <= 23 &&
           out.minute <= 59;
}

bool ReadSecondAndFraction(Cursor& in, Fields& out) {
    // Seconds stop at 59, so a leap second such as 23:59:60 is rejected.
    if (!(in.Digits(2, out.second) && out.second <= 59)) {
        return false;
    }
    if (!in.Take('.')) {
        return true;
    }
    // Reads up to nine fraction digits and scales them to nanoseconds. For example, ".5" reads 5,
    // which is then multiplied by ten eight times to give 500000000. A tenth digit, or a dot with
    // no digit after it, fails.
    int digits = 0;
    std::int32_t nanos = 0;
    while (in.PeekDigit()) {
        if (++digits > 9) {
            return false;
        }
        int digit = 0;
        in.Digits(1, digit);
        nanos = nanos * 10 + digit;
    }
    if (digits == 0) {
        return false;
    }
    for (int i = digits; i < 9; ++i) {
        nanos *= 10;
    }
    out.nanos = nanos;
    return true;
}

bool ReadOffset(Cursor& in, bool with_colon, Fields& out) {
    char sign = 0;
    int hours = 0;
    int minutes = 0;
    // The ISO forms pass with_colon for "+hh:mm" and the zone form passes false for "+hhmm". For
    // example, "-0330" gives -(3*3600 + 30*60) = -12600.
    if (!(in.TakeOneOf("+-", sign) && in.Digits(2, hours) && (!with_colon || in.Take(':')) &&
          in.Digits(2, minutes) && hours <= 23 && minutes <= 59)) {
        return false;
    }
    int seconds = hours * 3600 + minutes * 60;
    out.offset_seconds = sign == '-' ? -seconds : seconds;
    return true;
}

// An abbreviation such as UTC or CEST, or a bare numeric zone such as +03 or -0330.
bool IsZoneName(std::string_view zone) {
    // Accepts three to five ASCII letters, or a sign followed by two or four digits. An empty rest
    // fails on the size test before front() is read.
    bool letters = zone.size() >= 3 && zone.size() <= 5;
    for (char c : zone) {
        letters = letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    }
    if (letters) {
        return true;
    }
    if ((zone.size() != 3 && zone.size() != 5) || (zone.front() != '+' && zone.front() != '-')) {
        return false;
    }
    for (char c : zone.substr(1)) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::optional<Fields> ReadZoneForm(std::string_view text) {
    if (auto monotonic = text.find(" m="); monotonic != std::string_view::npos) {
        text = text.substr(0, monotonic);
    }
    Fields fields;
    Cursor in(text);
    if (ReadDate(in, fields) && in.Take(' ') && ReadHourMinute(in, fields) && in.Take(':') &&
        ReadSecondAndFraction(in, fields) && in.Take(' ') && ReadOffset(in, false, fields) && in.Take(' ') &&
        IsZoneName(in.Rest())) {
        return fields;
    }
    return std::nullopt;
}

std::optional<Fields> ReadIsoForms(std::string_view text) {
    // The Z is dropped even after a bare date, so "2024-01-02Z" parses. It sets no offset, so the
    // value stays UTC.
    if (!text.empty() && text.back() == 'Z') {
        text.remove_suffix(1);
    }
    Fields fields;
    Cursor in(text);
    if (!ReadDate(in, fields)) {
        return std::nullopt;
    }
    // A bare date, or a date with only HH:MM, is accepted with the remaining time fields left at
    // zero.
    if (in.AtEnd()) {
        return fields;
    }
    char separator = 0;
    if (!(in.TakeOneOf(" T", separator) && ReadHourMinute(in, fields))) {
        return std::nullopt;
    }
    if (in.AtEnd()) {
        return fields;
    }
    if (!(in.Take(':') && ReadSecondAndFraction(in, fields))) {
        return std::nullopt;
    }
    // An offset is only read after the seconds; any text left over after the offset fails.
    if (!in.AtEnd() && !ReadOffset(in, true, fields)) {
        return std::nullopt;
    }
    if (!in.AtEnd()) {
        return std::nullopt;
    }
    return fields;
}

DateTime ToDateTime(const Fields& fields) {
    using namespace std::chrono;
    auto days = sys_days(year(fields.year) / month(static_cast<unsigned>(fields.month)) /
                         day(static_cast<unsigned>(fields.day)));
    // wall is the clock reading as seconds since the epoch, and subtracting the offset gives UTC.
    // For example, 1970-01-01 01:00:00 +0100 gives wall 3600, offset 3600 and unix_seconds 0.
    std::int64_t wall = static_cast<std::int64_t>(days.time_since_epoch().count()) * 86400 +
                        fields.hour * 3600 + fields.minute * 60 + fields.second;
    DateTime value;
    value.nanos = fields.nanos;
    value.offset_seconds = fields.offset_seconds.value_or(0);
    value.utc = !fields.offset_seconds.has_value();
    value.unix_seconds = wall - value.offset_seconds;
    return value;
}

}  // namespace

bool IsDateTimeColumnType(std::string_view declared_type) {
    auto equals = [&](std::string_view name) {
        if (declared_type.size() != name.size()) {
            return false;
        }
        // Only ASCII lower-case letters are folded, and the lengths must match exactly, so
        // "DATETIME(6)" or "DATE " does not match.
        for (std::size_t i = 0; i < name.size(); ++i) {
            char c = declared_type[i];
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
            if (c != name[i]) {
                return false;
            }
        }
        return true;
    };
    return equals("DATE") || equals("DATETIME") || equals("TIMESTAMP");
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    // Each reader needs the whole text to fit its form, so a zone-form text never reaches the ISO
    // reader half-read.
    if (auto fields = ReadZoneForm(text)) {
        return ToDateTime(*fields);
    }
    if (auto fields = ReadIsoForms(text)) {
        return ToDateTime(*fields);
    }
    return std::nullopt;
}

void AppendRfc3339(std::string& out, const DateTime& value) {
    using namespace std::chrono;
    // A zero offset is written as Z even when it was given explicitly, so "+00:00" comes back as
    // "Z".
    bool zulu = value.utc || value.offset_seconds == 0;
    std::int64_t wall = value.unix_seconds + (zulu ? 0 : value.offset_seconds);
    // Floor division keeps times before 1970 on the right day.
    std::int64_t day_count = wall / 86400 - (wall % 86400 < 0 ? 1 : 0);
    // For example, wall -1 gives day_count -1 and second_of_day 86399, which prints as
    // 1969-12-31T23:59:59.
    std::int64_t second_of_day = wall - day_count * 86400;
    year_month_day date{sys_days(days(day_count))};

    // Compiled formats into a buffer on the stack: a large result formats one of these per row.
    // Every field is a bounded integer: at most 21 characters for the date and time (the year is
    // a short), 12 for the fraction, 10 for the offset.
    char buffer[64];
    char* end = fmt::format_to(buffer, FMT_COMPILE("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}"),
                               static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                               static_cast<unsigned>(date.day()), second_of_day / 3600, second_of_day / 60 % 60,
                               second_of_day % 60);
    if (value.nanos != 0) {
        char digits[16];
        std::string_view fraction(digits, static_cast<std::size_t>(
                                              fmt::format_to(digits, FMT_COMPILE("{:09}"), value.nanos) - digits));
        // Trailing zeros of the nine-digit fraction are trimmed, so 500000000 prints as ".5".
        // Because nanos is non-zero, a non-zero digit always exists to stop at.
        fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
        *end++ = '.';
        end = std::copy(fraction.begin(), fraction.end(), end);
    }
    if (zulu) {
        *end++ = 'Z';
    } else {
        // The offset is printed in whole minutes, so any seconds part is dropped. For example,
        // -12600 gives 210 minutes, printed as "-03:30".
        int offset_minutes = std::abs(value.offset_seconds) / 60;
        end = fmt::format_to(end, FMT_COMPILE("{}{:02}:{:02}"), value.offset_seconds < 0 ? '-' : '+',
                             offset_minutes / 60, offset_minutes % 60);
    }
    out.append(buffer, end);
}

}  // namespace lumotern::database
