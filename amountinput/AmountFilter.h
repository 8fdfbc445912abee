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

// What an amount field keeps of a text, pasted or typed, in the filter's form
// (digits with at most one point): the amount the text is as a whole when it
// is written as people write amounts (ReadAmountText in fees/AmountText.h:
// «250 000», «1 234 567,89», «250 000,00 руб.»), spaces around it and a minus
// before it dropped as the field drops every sign; any other text keeps its
// leftmost run ("abc1000025xyz" -> "1000025", "12.5.7" -> "12.5", "-5" -> "5",
// "1e400" -> "1").
QString FilterAmount(const QString &text);

// The same, with where the caret goes: `caret` in `text` moves with the
// characters that are kept.
struct TKeptAmount {
    QString Text;
    qsizetype Caret = 0;
};
TKeptAmount KeepAmount(const QString &text, qsizetype caret);
