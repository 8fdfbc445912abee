#pragma once

#include <QString>

// Reads a filtered amount ("", ".", "12.", ".5", digits with one point) as the
// nearest double, the point being the separator in every locale. A value past
// the largest double is +infinity; one past the largest extended value cannot
// be read and raises EConvertError with the text in its message.
double AmountTextToFloat(const QString &text);
