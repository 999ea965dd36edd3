#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// A list cell's text with the readings the list sorts by, worked out once per sort. Blanks
// around a value are padding and ignored; a report period ("2017/10/31 08:05 ~ 09:30") reads
// as the date and time it starts.
struct ListSortKey {
    QString text;
    std::optional<std::uint64_t> hex;  // the whole text as a base-16 number
    std::optional<double> decimal;     // the whole text as a decimal number, "%" allowed after
    std::optional<QDateTime> dateTime; // the whole text as a date and/or time of the user's locale

    static ListSortKey Of(const QString& text);
};

// Negative, 0 or positive: as hexadecimal numbers when both are, else as decimal numbers when
// both are, else as dates when both are, else by character code.
int CompareSortKeys(const ListSortKey& a, const ListSortKey& b);
