/*
 * Gives each cell text, trimmed of padding, up to three readings: base-16 number, decimal number
 * and, only when neither of those applies, date or time. Two keys are compared by the first
 * reading both of them have, and by their text otherwise. Reading once per key spares the parsing
 * on every comparison of a sort.
 */
#include "ui/widgets/ListSortKey.h"

#include <QLocale>
#include <QRegularExpression>
#include <limits>

namespace {

std::optional<std::uint64_t> ReadHex(const QString& text) {
    // Only ASCII hex digits are accepted, with no "0x" prefix, sign or blanks; empty text has no
    // reading.
    if (text.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    bool overflow = false;
    for (QChar c : text) {
        int digit = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            digit = c.unicode() - 'a' + 10;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        else
            return std::nullopt;
        // Too long a number reads as the largest one, as the C library does.
        overflow = overflow || value > (std::numeric_limits<std::uint64_t>::max() >> 4);
        // Once overflow is set, the result is the maximum, so any two numbers too long to fit
        // compare as equal.
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return overflow ? std::numeric_limits<std::uint64_t>::max() : value;
}

std::optional<double> ReadDecimal(const QString& text) {
    // The whole text must be the number: an optional sign, then digits with an optional point or a
    // point followed by digits, then an optional exponent. Group 1 leaves out the "%", so "45%"
    // reads as 45.
    static const QRegularExpression kNumber(
        QStringLiteral("^([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)%?$"));
    QRegularExpressionMatch match = kNumber.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    double value = match.captured(1).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A report period, "2017/10/31 08:05 ~ 09:30", sorts by when it starts.
std::optional<QDateTime> ReadPeriod(const QString& text) {
    static const QRegularExpression kPeriod(QStringLiteral(
        "^(\\d{4})/(\\d{1,2})/(\\d{1,2}) (\\d{1,2}):(\\d{2}) ~ (\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = kPeriod.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    auto number = [&](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime start(number(4), number(5));
    // The end time is checked but takes no part in the order; "2017/02/30 08:05 ~ 09:30" has an
    // invalid date and so gives no reading.
    if (!date.isValid() || !start.isValid() || !QTime(number(6), number(7)).isValid())
        return std::nullopt;
    // UTC is used so that no time of day falls into a daylight-saving gap or overlap.
    return QDateTime(date, start, Qt::UTC);
}

std::optional<QDateTime> ReadDateTime(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    // The period pattern is tried before the locale formats.
    if (auto period = ReadPeriod(text))
        return period;
    // A time alone falls on the day that date-and-time values count from.
    static const QDate kDayZero(1899, 12, 30);
    const QLocale locale = QLocale::system();
    // The system locale's own formats are tried first, then the fixed ones; the first format that
    // gives a valid value wins.
    const QString withTime[] = {
        locale.dateTimeFormat(QLocale::ShortFormat),
        locale.dateTimeFormat(QLocale::LongFormat),
        QStringLiteral("yyyy/M/d H:mm"),
        QStringLiteral("yyyy/M/d H:mm:ss"),
        QStringLiteral("yyyy-M-d H:mm"),
        QStringLiteral("yyyy-M-d H:mm:ss"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
    };
    for (const QString& format : withTime) {
        QDateTime value = locale.toDateTime(text, format);
        if (value.isValid())
            return QDateTime(value.date(), value.time(), Qt::UTC);
    }
    const QString dateOnly[] = {locale.dateFormat(QLocale::ShortFormat),
                                locale.dateFormat(QLocale::LongFormat), QStringLiteral("yyyy/M/d"),
                                QStringLiteral("yyyy-M-d")};
    for (const QString& format : dateOnly) {
        QDate value = locale.toDate(text, format);
        if (value.isValid())
            return QDateTime(value, QTime(0, 0), Qt::UTC);
    }
    const QString timeOnly[] = {locale.timeFormat(QLocale::ShortFormat),
                                locale.timeFormat(QLocale::LongFormat), QStringLiteral("H:mm"),
                                QStringLiteral("H:mm:ss")};
    for (const QString& format : timeOnly) {
        QTime value = locale.toTime(text, format);
        if (value.isValid())
            return QDateTime(kDayZero, value, Qt::UTC);
    }
    return std::nullopt;
}

template <typename T> int Order(const T& a, const T& b) {
    // Only operator< is needed; values where neither is less give 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

ListSortKey ListSortKey::Of(const QString& text) {
    // The report pads its cells with blanks ("   12", "9456   "); they are no part of the value.
    const QString value = text.trimmed();
    // A text can have both number readings: "12" reads as hex 0x12 (18) and as decimal 12.
    ListSortKey key{text, ReadHex(value), std::nullopt, std::nullopt};
    key.decimal = ReadDecimal(value);
    // The date reading is skipped whenever a number reading exists, so "2017" never reads as a
    // date.
    if (!key.hex && !key.decimal)
        key.dateTime = ReadDateTime(value);
    return key;
}

int CompareSortKeys(const ListSortKey& a, const ListSortKey& b) {
    // "12" and "0A" are both hex and compare as 18 and 10. "12" and "9.5" are not both hex but are
    // both decimal, so they compare as 12 and 9.5.
    if (a.hex && b.hex)
        return Order(*a.hex, *b.hex);
    if (a.decimal && b.decimal)
        return Order(*a.decimal, *b.decimal);
    if (a.dateTime && b.dateTime)
        return Order(*a.dateTime, *b.dateTime);
    // This compares the untrimmed text, so padding blanks count here.
    return Order(a.text, b.text);
}
