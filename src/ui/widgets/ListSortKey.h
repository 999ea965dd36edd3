#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// A list cell's text with the readings the list sorts by, worked out once per sort.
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
