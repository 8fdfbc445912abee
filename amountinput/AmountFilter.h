#pragma once

#include <QString>

// The leftmost non-empty run of digits with at most one point in it:
// "12a" -> "12", "12.5.7" -> "12.5", "..5" -> ".", "abc" -> "".
// Linear in the length of the text.
struct TAmountMatch {
    qsizetype Start = 0;
    qsizetype Length = 0;
};
TAmountMatch FindAmount(const QString &text);
QString FilterAmount(const QString &text);
