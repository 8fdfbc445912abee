#pragma once
// The two-decimal display of amounts and duties: the value's 18 significant
// digits, rounded half up on the third decimal, no grouping, the user's decimal
// separator. Called on every keystroke, so the common range takes an exact
// integer path and only the rest goes digit by digit.

#include <QChar>
#include <QString>
#include <cstdint>

#include "platform/Extended.h"

QString FormatFloat2(Extended value);
#if !GOSPOSHLINA_EXTENDED_IS_SOFT
// The software type's route, which is the production one where long double is narrow.
QString FormatFloat2(const SoftExtended &value);
#endif

QChar DecimalSeparator(); // '.' until set
void SetDecimalSeparator(QChar separator);
// Takes the first character of the locale's decimal separator; called once at start-up.
void ReadDecimalSeparatorFromLocale();

namespace FloatFormatDetail {

// A value split into ±significand × 2^exponent; finite non-zero values carry a
// significand with its top bit set.
struct TFloatParts {
    enum class TKind { Zero, Finite, Infinite, NaN };
    TKind Kind = TKind::Zero;
    bool Negative = false;
    std::uint64_t Significand = 0;
    std::int64_t Exponent = 0;
};

TFloatParts Decompose(const SoftExtended &value);
#if LDBL_MANT_DIG == 64
TFloatParts Decompose(long double value);
#endif

QString FormatParts(const TFloatParts &parts);      // fast path, exact fallback
QString FormatPartsExact(const TFloatParts &parts); // digit-by-digit, any magnitude

} // namespace FloatFormatDetail
