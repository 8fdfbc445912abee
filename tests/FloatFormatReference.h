#pragma once
// The two-decimal display rule spelt out on the C library's conversion, kept
// apart from the code it checks; shared by the display test and its fuzz target.
// Needs the x87 long double (LDBL_MANT_DIG == 64).

#include "platform/FloatFormat.h"

#include <QByteArray>
#include <QString>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if LDBL_MANT_DIG == 64
namespace FloatFormatReference {

using FloatFormatDetail::Decompose;
using FloatFormatDetail::FormatPartsExact;

inline SoftExtended ToSoft(long double v)
{
    if (std::isnan(v))
        return SoftExtended::NaN();
    if (std::isinf(v))
        return SoftExtended::Infinity(v < 0);
    if (v == 0)
        return std::signbit(v) ? -SoftExtended(0) : SoftExtended(0);
    int exponent;
    const long double fraction = std::frexp(std::fabs(v), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return SoftExtended::FromParts(std::signbit(v), significand, exponent - 64);
}

inline bool IncrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

// The rule spelt out on the C library's "%.17Le" (18 significant digits,
// rounded to nearest): cut to thousandths, round half up on the third decimal.
inline QString Reference(long double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", std::fabs(v));
    std::string digits(1, text[0]);
    digits.append(text + 2, 17);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    const int scale = exponent - 17 + 3; // digits × 10^scale is the value in thousandths
    std::string thousandths;
    if (scale >= 0)
        thousandths = digits + std::string(scale, '0');
    else if (-scale < 18)
        thousandths = digits.substr(0, 18 + scale);
    if (thousandths.empty())
        thousandths = "0";
    const char third = thousandths.back();
    std::string kopecks = thousandths.substr(0, thousandths.size() - 1);
    if (kopecks.empty())
        kopecks = "0";
    if (third >= '5' && !IncrementDigits(kopecks))
        kopecks.insert(0, "1");
    kopecks.erase(0, std::min(kopecks.find_first_not_of('0'), kopecks.size()));
    if (kopecks.size() < 3)
        kopecks.insert(0, 3 - kopecks.size(), '0');
    const bool zero = kopecks.find_first_not_of('0') == std::string::npos;
    QString result = (std::signbit(v) && !zero) ? QStringLiteral("-") : QString();
    result += QString::fromStdString(kopecks.substr(0, kopecks.size() - 2));
    result += DecimalSeparator();
    result += QString::fromStdString(kopecks.substr(kopecks.size() - 2));
    return result;
}

inline Extended ToExtended(long double v)
{
#if GOSPOSHLINA_EXTENDED_IS_SOFT
    return ToSoft(v);
#else
    return v;
#endif
}

inline QByteArray Describe(long double v)
{
    char text[80];
    std::snprintf(text, sizeof text, "%.25Lg (%La)", v, v);
    return text;
}

// Every route must agree with the reference; returns what differed, or nothing.
inline QByteArray CheckAllRoutes(long double v)
{
    const QString expected = Reference(v);
    const QString routes[] = {
        FormatFloat2(ToExtended(v)),
        FormatPartsExact(Decompose(v)),
        FormatFloat2(ToSoft(v)),
    };
    for (const QString &actual : routes)
        if (actual != expected)
            return Describe(v) + ": expected " + expected.toUtf8() + ", got " + actual.toUtf8();
    return {};
}

} // namespace FloatFormatReference
#endif
