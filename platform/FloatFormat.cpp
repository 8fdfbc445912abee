/*
 * Formats a number as text with two decimals in two stages. Decompose turns either floating type
 * into a sign, a 64-bit significand and a binary exponent, after which both types share one route.
 * FormatParts then picks the path: fixed texts for zero, infinity and NaN, 128-bit integer
 * arithmetic for ordinary sums, and DecimalBig for the rest. Both paths round twice, to 18
 * significant digits with ties to even and then half up to kopecks, so a change to the rounding of
 * one has to be made in the other. The decimal separator is shared by the whole process and read
 * at each formatting.
 */
#include "platform/FloatFormat.h"

#include <QLocale>
#include <algorithm>
#include <bit>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

using namespace FloatFormatDetail;

namespace {

using u128 = unsigned __int128;

QChar g_decimalSeparator = u'.';

// Wraps modulo 2^64 on overflow, so callers keep the result within 64 bits; n = 0 gives 1.
constexpr std::uint64_t Pow(std::uint64_t base, int n)
{
    std::uint64_t r = 1;
    while (n-- > 0)
        r *= base;
    return r;
}

template <std::uint64_t Base, int Count>
constexpr auto PowerTable()
{
    // A function cannot return a built-in array, hence the struct around it.
    struct Table { std::uint64_t v[Count]; } t{};
    for (int i = 0; i < Count; ++i)
        t.v[i] = Pow(Base, i);
    return t;
}

// 10^19 and 5^27 are the last powers that fit 64 bits, so neither table can grow.
constexpr auto kPow10 = PowerTable<10, 20>();
constexpr auto kPow5 = PowerTable<5, 28>();
constexpr std::uint64_t kTenTo17 = Pow(10, 17);
constexpr std::uint64_t kTenTo18 = Pow(10, 18);

QString SpecialText(const FloatParts &parts)
{
    if (parts.kind == FloatParts::Kind::NaN)
        return QStringLiteral("NAN");
    if (parts.kind == FloatParts::Kind::Infinite)
        return parts.negative ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Zero drops its sign, so a negative zero also reads 0.00.
    return QString(u'0') + g_decimalSeparator + QStringLiteral("00");
}

// Kopecks of a finite value below 2^49, or false where the value is outside
// the range this path was worked out for.
//
// With x = m × 2^e and 10^E <= x < 10^(E+1), the 18-digit form is
// N = round(x × 10^s), s = 17 - E, and x × 10^s = m × 5^s / 2^k with k = -e - s,
// which fits 128 bits for s <= 21. The third decimal of N × 10^-s then decides.
bool KopecksFast(std::uint64_t m, std::int64_t e, std::uint64_t &kopecks)
{
    // The significand has its top bit set, so the value lies in [2^lead, 2^(lead+1)).
    const std::int64_t lead = e + 63;
    int decimalExponent = static_cast<int>((lead * 1233) >> 12); // floor(lead·log10 2), or one less
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int s = 17 - decimalExponent;
        // Below 3 the index s - 3 would be negative. At 21 the product has at most 64 + 49 = 113
        // bits.
        if (s < 3 || s > 21)
            return false;
        // The half computed below shifts by k - 1, so k has to be at least 1.
        const std::int64_t k = -e - s;
        if (k < 1 || k > 120)
            return false;
        const u128 scaled = u128(m) * kPow5.v[s];
        const u128 whole = scaled >> k;
        // The estimate was one too low. For 100, lead is 6 and the estimate 1, so s = 16 gives
        // 10^18, one digit too many; the next round with s = 15 gives 10^17 and passes.
        if (whole >= kTenTo18) {
            ++decimalExponent;
            continue;
        }
        if (whole < kTenTo17) {
            --decimalExponent;
            continue;
        }
        const u128 rest = scaled & ((u128(1) << k) - 1);
        const u128 half = u128(1) << (k - 1);
        auto digits18 = static_cast<std::uint64_t>(whole);
        // A tie goes up only from an odd number.
        if (rest > half || (rest == half && (digits18 & 1)))
            ++digits18; // may become 10^18, which is still the same value's digits
        // Leaves the value × 1000, truncated. An extended 1.005 has s = 17 and digits
        // 100500000000000000; divided by 10^14 that is 1005, and its last digit 5 lifts 100
        // kopecks to 101.
        const std::uint64_t toThirdDecimal = digits18 / kPow10.v[s - 3];
        kopecks = toThirdDecimal / 10 + (toThirdDecimal % 10 >= 5 ? 1 : 0);
        return true;
    }
    // The caller answers a refusal with the exact path.
    return false;
}

QString KopecksText(bool negative, std::uint64_t kopecks)
{
    // Filled from the end backwards; 20 digits, the separator and a minus take at most 22 places.
    char16_t buffer[32];
    char16_t *end = buffer + std::size(buffer);
    char16_t *p = end;
    std::uint64_t rest = kopecks;
    *--p = char16_t(u'0' + rest % 10);
    rest /= 10;
    *--p = char16_t(u'0' + rest % 10);
    rest /= 10;
    *--p = g_decimalSeparator.unicode();
    // Runs at least once, so 5 kopecks come out as 0.05 and not .05.
    do {
        *--p = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // An amount that rounds to nothing loses its minus: -0.004 gives 0.00.
    if (negative && kopecks != 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), end - p);
}

// Base 10^9 natural number, least significant limb first.
class DecimalBig {
public:
    explicit DecimalBig(std::uint64_t value)
    {
        // Zero still gets one limb, which Digits relies on when it reads the last one.
        do {
            limbs.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void MultiplyBy(std::uint64_t factor) // factor <= 2^32
    {
        std::uint64_t carry = 0;
        for (auto &limb : limbs) {
            // A limb is below 10^9 and the factor at most 2^32, so product and carry stay under
            // 2^64.
            const std::uint64_t t = limb * factor + carry;
            limb = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    // The chunk must keep base^chunk within MultiplyBy's limit: 2^32 and 5^13 do. 5^30 is done as
    // 13 + 13 + 4.
    void MultiplyByPower(std::uint64_t base, std::int64_t count, int chunk)
    {
        const std::uint64_t chunkFactor = Pow(base, chunk);
        for (; count >= chunk; count -= chunk)
            MultiplyBy(chunkFactor);
        MultiplyBy(Pow(base, static_cast<int>(count)));
    }

    std::string Digits() const
    {
        std::string text = std::to_string(limbs.back());
        for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
            const std::string part = std::to_string(*it);
            // Inner limbs need their leading zeros: limbs 5 and 1 read 1000000005, not 15.
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs;
};

// Adds one to a decimal digit string; returns false when it overflowed (all nines).
bool IncrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    // The digits are all zeros now; the caller has to supply the leading 1.
    return false;
}

} // namespace

namespace FloatFormatDetail {

FloatParts Decompose(const SoftExtended &value)
{
    FloatParts parts;
    parts.negative = value.IsNegative();
    if (value.IsNaN()) {
        parts.kind = FloatParts::Kind::NaN;
    } else if (value.IsInfinite()) {
        parts.kind = FloatParts::Kind::Infinite;
    } else if (!value.IsZero()) {
        parts.kind = FloatParts::Kind::Finite;
        parts.significand = value.Significand();
        parts.exponent = value.Exponent();
    }
    return parts;
}

#if LDBL_MANT_DIG == 64
FloatParts Decompose(long double value)
{
    // x87 layout: 64-bit significand with explicit integer bit, then sign and 15-bit exponent.
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char *>(&value) + 8, sizeof signAndExponent);
    FloatParts parts;
    parts.negative = signAndExponent >> 15;
    const int biased = signAndExponent & 0x7FFF;
    if (biased == 0x7FFF) {
        // The shift drops the explicit integer bit; infinity has no other bit set.
        parts.kind = (significand << 1) == 0 ? FloatParts::Kind::Infinite : FloatParts::Kind::NaN;
    } else if (biased == 0) {
        if (significand != 0) { // denormal
            const int shift = std::countl_zero(significand);
            parts.kind = FloatParts::Kind::Finite;
            // Normalised to a set top bit, as the fast path expects; the exponent falls by the
            // same shift to keep the value.
            parts.significand = significand << shift;
            parts.exponent = -16445 - shift;
        }
    } else if (!(significand >> 63)) {
        parts.kind = FloatParts::Kind::NaN; // unnormal encodings are invalid operands
    } else {
        parts.kind = FloatParts::Kind::Finite;
        parts.significand = significand;
        // 63 more than the bias, because the significand is taken as an integer: 1.0 is 2^63 ×
        // 2^-63.
        parts.exponent = biased - 16383 - 63;
    }
    return parts;
}
#endif

QString FormatParts(const FloatParts &parts)
{
    if (parts.kind != FloatParts::Kind::Finite)
        return SpecialText(parts);
    const std::int64_t lead = parts.exponent + 63;
    // Below 2^-8 (< 0.0039) even the 18-digit form stays under half a kopeck.
    if (lead < -8)
        return SpecialText(FloatParts{});
    std::uint64_t kopecks;
    if (lead <= 48 && KopecksFast(parts.significand, parts.exponent, kopecks))
        return KopecksText(parts.negative, kopecks);
    return FormatPartsExact(parts);
}

QString FormatPartsExact(const FloatParts &parts)
{
    if (parts.kind != FloatParts::Kind::Finite)
        return SpecialText(parts);

    // All decimal digits of m × 2^e: m·2^e itself, or m·5^-e with -e decimals.
    DecimalBig big(parts.significand);
    std::int64_t fractionDigits = 0;
    if (parts.exponent >= 0) {
        big.MultiplyByPower(2, parts.exponent, 32);
    } else {
        // Since 2^-3 = 5^3 / 10^3, a value 3 × 2^-3 becomes 375 with three decimals.
        big.MultiplyByPower(5, -parts.exponent, 13);
        fractionDigits = -parts.exponent;
    }
    std::string digits = big.Digits();
    // The first digit stands at 10^topExponent.
    std::int64_t topExponent = std::int64_t(digits.size()) - fractionDigits - 1;

    // 18 significant digits, to nearest, ties to even.
    if (digits.size() > 18) {
        const char next = digits[18];
        const bool beyondHalf = digits.find_first_not_of('0', 19) != std::string::npos;
        const bool up = next > '5' || (next == '5' && (beyondHalf || (digits[17] - '0') % 2 == 1));
        digits.resize(18);
        if (up && !IncrementDigits(digits)) {
            // Eighteen nines became a power of ten; the loop below fills in the zeros after the 1.
            digits = "1";
            ++topExponent;
        }
    }

    // Digits from max(topExponent, 0) down to the third decimal: value × 1000, truncated.
    std::string thousandths;
    // Places outside the digits read as 0. For 0.375 topExponent is -1, which gives 0375, then 037
    // and, rounded up, 038: 0.38.
    for (std::int64_t position = std::max<std::int64_t>(topExponent, 0); position >= -3; --position) {
        const std::int64_t index = topExponent - position;
        thousandths += (index >= 0 && index < std::int64_t(digits.size())) ? digits[index] : '0';
    }
    const char thirdDecimal = thousandths.back();
    std::string kopecks = thousandths.substr(0, thousandths.size() - 1);
    // 9.995 gives 999, which overflows to 000 and becomes 1000, that is 10.00.
    if (thirdDecimal >= '5' && !IncrementDigits(kopecks))
        kopecks.insert(kopecks.begin(), '1');

    const std::size_t firstNonZero = kopecks.find_first_not_of('0');
    const bool allZero = firstNonZero == std::string::npos;
    // At least three digits stay, one before the separator and two after it.
    const std::size_t keepFrom = allZero ? kopecks.size() - 3 : std::min(firstNonZero, kopecks.size() - 3);
    QString text;
    text.reserve(int(kopecks.size() - keepFrom) + 2);
    if (parts.negative && !allZero)
        text += u'-';
    text += QLatin1StringView(kopecks.data() + keepFrom, kopecks.size() - keepFrom - 2);
    text += g_decimalSeparator;
    text += QLatin1StringView(kopecks.data() + kopecks.size() - 2, 2);
    return text;
}

} // namespace FloatFormatDetail

QString FormatFloat2(Extended value)
{
    return FormatParts(Decompose(value));
}

#if !GOSPOSHLINA_EXTENDED_IS_SOFT
QString FormatFloat2(const SoftExtended &value)
{
    return FormatParts(Decompose(value));
}
#endif

QChar DecimalSeparator()
{
    return g_decimalSeparator;
}

void SetDecimalSeparator(QChar separator)
{
    g_decimalSeparator = separator;
}

void ReadDecimalSeparatorFromLocale()
{
    const QString point = QLocale().decimalPoint();
    // An empty answer leaves the separator as it was.
    if (!point.isEmpty())
        g_decimalSeparator = point.front();
}
