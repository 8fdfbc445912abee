/*
 * Turns an extended-precision value into text with two decimals. Decompose splits the value into
 * sign, 64-bit significand and binary exponent; FormatParts then answers special and tiny values
 * at once, tries 128-bit integer arithmetic in KopecksFast, and falls back on FormatPartsExact,
 * which writes out the decimal digits. Both routes round twice and must agree: first to 18
 * significant digits, ties to even, then half up on the third decimal. The separator is shared
 * state, so changing it affects only texts formatted afterwards.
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

QChar SeparatorInUse = u'.';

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
    // The array is wrapped in a struct because a function cannot return a plain array.
    struct TTable { std::uint64_t Values[Count]; } t{};
    for (int i = 0; i < Count; ++i)
        t.Values[i] = Pow(Base, i);
    return t;
}

// The table sizes stop where 64 bits do: the last entries are 10^19 and 5^27, and one more power
// of either would overflow.
constexpr auto PowersOf10 = PowerTable<10, 20>();
constexpr auto PowersOf5 = PowerTable<5, 28>();
constexpr std::uint64_t TenTo17 = Pow(10, 17);
constexpr std::uint64_t TenTo18 = Pow(10, 18);

QString SpecialText(const TFloatParts &parts)
{
    if (parts.Kind == TFloatParts::TKind::NaN)
        return QStringLiteral("NAN");
    if (parts.Kind == TFloatParts::TKind::Infinite)
        return parts.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Zero gets here with its sign ignored, so negative zero shows no minus.
    return QString(u'0') + SeparatorInUse + QStringLiteral("00");
}

// Kopecks of a finite value below 2^49, or false where the value is outside
// the range this path was worked out for.
//
// With x = m × 2^e and 10^E <= x < 10^(E+1), the 18-digit form is
// N = round(x × 10^s), s = 17 - E, and x × 10^s = m × 5^s / 2^k with k = -e - s,
// which fits 128 bits for s <= 21. The third decimal of N × 10^-s then decides.
bool KopecksFast(std::uint64_t m, std::int64_t e, std::uint64_t &kopecks)
{
    const std::int64_t lead = e + 63;
    // The estimate comes from the leading bit alone, so the loop below may have to correct it. For
    // 12, lead is 3 and the estimate 0; the scaled value 1.2 × 10^18 has 19 digits, so the
    // exponent becomes 1 and the second pass succeeds.
    int decimalExponent = static_cast<int>((lead * 1233) >> 12); // floor(lead·log10 2), or one less
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int s = 17 - decimalExponent;
        if (s < 3 || s > 21)
            return false;
        const std::int64_t k = -e - s;
        if (k < 1 || k > 120)
            return false;
        const u128 scaled = u128(m) * PowersOf5.Values[s];
        const u128 whole = scaled >> k;
        if (whole >= TenTo18) {
            ++decimalExponent;
            continue;
        }
        if (whole < TenTo17) {
            --decimalExponent;
            continue;
        }
        // These are the bits the shift dropped; comparing them with half a unit rounds the exact
        // quotient, with no floating-point step involved.
        const u128 rest = scaled & ((u128(1) << k) - 1);
        const u128 half = u128(1) << (k - 1);
        auto digits18 = static_cast<std::uint64_t>(whole);
        if (rest > half || (rest == half && (digits18 & 1)))
            ++digits18; // may become 10^18, which is still the same value's digits
        // N has s decimals, so dropping s - 3 digits leaves thousandths. For 1.005, s is 17 and N
        // is 100500000000000000; dividing by 10^14 gives 1005, and the final 5 lifts 100 kopecks
        // to 101. Rounding to 18 digits first is what absorbs the tiny binary error in the stored
        // 1.005.
        const std::uint64_t toThirdDecimal = digits18 / PowersOf10.Values[s - 3];
        kopecks = toThirdDecimal / 10 + (toThirdDecimal % 10 >= 5 ? 1 : 0);
        return true;
    }
    return false;
}

// Fills the buffer from its end, since the digits come out lowest first. The longest 64-bit number
// needs 20 digits, a separator and a sign, which fits in 32.
QString KopecksText(bool negative, std::uint64_t kopecks)
{
    char16_t buffer[32];
    char16_t *end = buffer + std::size(buffer);
    char16_t *p = end;
    std::uint64_t rest = kopecks;
    *--p = char16_t(u'0' + rest % 10);
    rest /= 10;
    *--p = char16_t(u'0' + rest % 10);
    rest /= 10;
    *--p = SeparatorInUse.unicode();
    // Runs at least once, so 5 kopecks become 0.05 with a digit before the separator.
    do {
        *--p = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // An amount that rounded to zero loses its minus.
    if (negative && kopecks != 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), end - p);
}

// Base 10^9 natural number, least significant limb first.
class TDecimalBig {
public:
    explicit TDecimalBig(std::uint64_t value)
    {
        // Zero still stores one limb, which Digits relies on when it reads the last one.
        do {
            Limbs.push_back(static_cast<std::uint32_t>(value % LimbBase));
            value /= LimbBase;
        } while (value != 0);
    }

    // The limit on the factor keeps limb × factor + carry within 64 bits: a limb is below 10^9, so
    // the product stays under about 4.3 × 10^18.
    void MultiplyBy(std::uint64_t factor) // factor <= 2^32
    {
        std::uint64_t carry = 0;
        for (auto &limb : Limbs) {
            const std::uint64_t t = limb * factor + carry;
            limb = static_cast<std::uint32_t>(t % LimbBase);
            carry = t / LimbBase;
        }
        while (carry != 0) {
            Limbs.push_back(static_cast<std::uint32_t>(carry % LimbBase));
            carry /= LimbBase;
        }
    }

    // Multiplies by base^count in steps of base^chunk, then by what is left over. The chunk must
    // keep base^chunk within the limit of MultiplyBy: 2^32 and 5^13 = 1220703125 both do.
    void MultiplyByPower(std::uint64_t base, std::int64_t count, int chunk)
    {
        const std::uint64_t chunkFactor = Pow(base, chunk);
        for (; count >= chunk; count -= chunk)
            MultiplyBy(chunkFactor);
        MultiplyBy(Pow(base, static_cast<int>(count)));
    }

    std::string Digits() const
    {
        std::string text = std::to_string(Limbs.back());
        for (auto it = Limbs.rbegin() + 1; it != Limbs.rend(); ++it) {
            const std::string part = std::to_string(*it);
            // Limbs below the top one need their leading zeros back: limbs 5 and 1, lowest first,
            // read 1000000005.
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint64_t LimbBase = 1000000000;
    std::vector<std::uint32_t> Limbs;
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
    return false;
}

} // namespace

namespace FloatFormatDetail {

TFloatParts Decompose(const SoftExtended &value)
{
    TFloatParts parts;
    parts.Negative = value.IsNegative();
    if (value.IsNaN()) {
        parts.Kind = TFloatParts::TKind::NaN;
    } else if (value.IsInfinite()) {
        parts.Kind = TFloatParts::TKind::Infinite;
    } else if (!value.IsZero()) {
        parts.Kind = TFloatParts::TKind::Finite;
        parts.Significand = value.Significand();
        parts.Exponent = value.Exponent();
    }
    return parts;
}

#if LDBL_MANT_DIG == 64
TFloatParts Decompose(long double value)
{
    // x87 layout: 64-bit significand with explicit integer bit, then sign and 15-bit exponent.
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char *>(&value) + 8, sizeof signAndExponent);
    TFloatParts parts;
    parts.Negative = signAndExponent >> 15;
    const int biased = signAndExponent & 0x7FFF;
    if (biased == 0x7FFF) {
        // The shift discards the explicit integer bit, so only the fraction bits tell infinity
        // from NaN.
        parts.Kind = (significand << 1) == 0 ? TFloatParts::TKind::Infinite : TFloatParts::TKind::NaN;
    } else if (biased == 0) {
        if (significand != 0) { // denormal
            // The significand is shifted until its top bit is set and the exponent lowered to
            // match, because FormatParts takes Exponent + 63 as the position of the leading bit.
            const int shift = std::countl_zero(significand);
            parts.Kind = TFloatParts::TKind::Finite;
            parts.Significand = significand << shift;
            parts.Exponent = -16445 - shift;
        }
    } else if (!(significand >> 63)) {
        parts.Kind = TFloatParts::TKind::NaN; // unnormal encodings are invalid operands
    } else {
        parts.Kind = TFloatParts::TKind::Finite;
        parts.Significand = significand;
        parts.Exponent = biased - 16383 - 63;
    }
    return parts;
}
#endif

QString FormatParts(const TFloatParts &parts)
{
    if (parts.Kind != TFloatParts::TKind::Finite)
        return SpecialText(parts);
    const std::int64_t lead = parts.Exponent + 63;
    // Below 2^-8 (< 0.0039) even the 18-digit form stays under half a kopeck.
    if (lead < -8)
        return SpecialText(TFloatParts{});
    std::uint64_t kopecks;
    // kopecks is set only when KopecksFast returns true; a false answer falls through to the exact
    // route.
    if (lead <= 48 && KopecksFast(parts.Significand, parts.Exponent, kopecks))
        return KopecksText(parts.Negative, kopecks);
    return FormatPartsExact(parts);
}

QString FormatPartsExact(const TFloatParts &parts)
{
    if (parts.Kind != TFloatParts::TKind::Finite)
        return SpecialText(parts);

    // All decimal digits of m × 2^e: m·2^e itself, or m·5^-e with -e decimals.
    TDecimalBig big(parts.Significand);
    std::int64_t fractionDigits = 0;
    if (parts.Exponent >= 0) {
        big.MultiplyByPower(2, parts.Exponent, 32);
    } else {
        // Since m / 2^n = m × 5^n / 10^n, multiplying by 5^n gives an integer whose last n digits
        // are decimals.
        big.MultiplyByPower(5, -parts.Exponent, 13);
        fractionDigits = -parts.Exponent;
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
        // All nines carry into a new digit: the string becomes a single 1 one decimal place
        // higher, and the loop below supplies the missing zeros.
        if (up && !IncrementDigits(digits)) {
            digits = "1";
            ++topExponent;
        }
    }

    // Digits from max(topExponent, 0) down to the third decimal: value × 1000, truncated.
    std::string thousandths;
    // Positions outside the kept digits read as 0, on either side. For 2^64 = 18446744073709551616
    // the last two integer digits are lost to the rounding, giving 18446744073709551600.00; for
    // 0.05 the leading positions are filled, giving 0050.
    for (std::int64_t position = std::max<std::int64_t>(topExponent, 0); position >= -3; --position) {
        const std::int64_t index = topExponent - position;
        thousandths += (index >= 0 && index < std::int64_t(digits.size())) ? digits[index] : '0';
    }
    const char thirdDecimal = thousandths.back();
    std::string kopecks = thousandths.substr(0, thousandths.size() - 1);
    // The carry can run out at the front: 999 kopecks turn into 000 and the inserted 1 makes 1000,
    // shown as 10.00.
    if (thirdDecimal >= '5' && !IncrementDigits(kopecks))
        kopecks.insert(kopecks.begin(), '1');

    const std::size_t firstNonZero = kopecks.find_first_not_of('0');
    const bool allZero = firstNonZero == std::string::npos;
    // At least three digits are kept, one before the separator and two after. The string has that
    // many because the loop above starts no lower than the units.
    const std::size_t keepFrom = allZero ? kopecks.size() - 3 : std::min(firstNonZero, kopecks.size() - 3);
    QString text;
    text.reserve(int(kopecks.size() - keepFrom) + 2);
    if (parts.Negative && !allZero)
        text += u'-';
    text += QLatin1StringView(kopecks.data() + keepFrom, kopecks.size() - keepFrom - 2);
    text += SeparatorInUse;
    text += QLatin1StringView(kopecks.data() + kopecks.size() - 2, 2);
    return text;
}

} // namespace FloatFormatDetail

QString FormatFloat2(Extended value)
{
    return FormatParts(Decompose(value));
}

#if !GOSPOSHLINA_EXTENDED_IS_SOFT
// Exists only where Extended is long double; otherwise FormatFloat2(Extended) already takes the
// software type.
QString FormatFloat2(const SoftExtended &value)
{
    return FormatParts(Decompose(value));
}
#endif

QChar DecimalSeparator()
{
    return SeparatorInUse;
}

void SetDecimalSeparator(QChar separator)
{
    SeparatorInUse = separator;
}

void ReadDecimalSeparatorFromLocale()
{
    const QString point = QLocale().decimalPoint();
    // An empty answer from the locale leaves the current separator in place.
    if (!point.isEmpty())
        SeparatorInUse = point.front();
}
