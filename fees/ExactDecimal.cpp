/*
 * Exact decimal arithmetic on a value kept as integer units over a power of ten. An operation
 * brings its operands to a common scale where it needs one, tries the step in 128-bit integers,
 * and if an operand is already big or the step might not fit, computes it afresh in GMP from the
 * untouched operands. Computed results pass through the private constructors, which strip trailing
 * zeros and move units that have become small enough back out of GMP. The whole-number test and
 * the text output rely on that reduced form. Powers of ten come from two tables built once, with a
 * per-thread scratch value for larger exponents.
 */
#include "fees/ExactDecimal.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

namespace {

using TSmall = __int128;
using TUnsigned = unsigned __int128;

// The reference lasts only until the next call on the same thread with an exponent of 40 or more,
// which overwrites it. Use the power, or copy it, before asking for another.
const mpz_class &PowerOfTen(unsigned exponent)
{
    // Scales are a few digits in all but pathological input: keep the common powers.
    static const std::array<mpz_class, 40> common = [] {
        std::array<mpz_class, 40> powers;
        for (unsigned i = 0; i < powers.size(); ++i)
            mpz_ui_pow_ui(powers[i].get_mpz_t(), 10, i);
        return powers;
    }();
    if (exponent < common.size())
        return common[exponent];
    thread_local mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

// 10^0 … 10^38, the powers a 128-bit integer holds.
constexpr std::array<TSmall, 39> SmallPowers = [] {
    std::array<TSmall, 39> powers{};
    TSmall power = 1;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        powers[i] = power;
        // The last entry is 10^38; one more multiplication would pass 2^127, about 1.7·10^38, and
        // signed overflow is not allowed in a constant expression.
        if (i + 1 < powers.size())
            power *= 10;
    }
    return powers;
}();

mpz_class ToBig(TSmall value)
{
    const bool negative = value < 0;
    // Negation is done unsigned because the most negative 128-bit value has no positive
    // counterpart in the signed type.
    TUnsigned magnitude = negative ? TUnsigned(0) - TUnsigned(value) : TUnsigned(value);
    const std::uint64_t words[2] = {std::uint64_t(magnitude), std::uint64_t(magnitude >> 64)};
    mpz_class big;
    // Two 64-bit words go in, least significant first (-1), each in native byte order. The import
    // knows no sign, hence the separate negation after it.
    mpz_import(big.get_mpz_t(), 2, -1, sizeof(std::uint64_t), 0, 0, words);
    if (negative)
        big = -big;
    return big;
}

// Whether a GMP integer fits the small form with room for a sum of two.
bool FitsSmall(const mpz_class &value)
{
    // The size ignores the sign, so the magnitude stays below 2^125 and the sum of two such values
    // below 2^126. Small itself may hold more than this, since sums that fit are kept there, so
    // additions still check for overflow.
    return mpz_sizeinbase(value.get_mpz_t(), 2) <= 125;
}

// The value must have passed a size check first: more than two words would be written past the
// array.
TSmall ToSmall(const mpz_class &value)
{
    // Export writes only the words the number needs, and none for zero, so the rest must already
    // be zero.
    std::uint64_t words[2] = {0, 0};
    std::size_t count = 0;
    mpz_export(words, &count, -1, sizeof(std::uint64_t), 0, 0, value.get_mpz_t());
    const TSmall magnitude = TSmall((TUnsigned(words[1]) << 64) | words[0]);
    return value < 0 ? -magnitude : magnitude;
}

bool FitsInt64(TSmall value)
{
    return value >= INT64_MIN && value <= INT64_MAX;
}

// Returns false, leaving product untouched, when the result might not fit. Since a and b are taken
// by value, product may be the same variable as a factor.
bool Multiply(TSmall a, TSmall b, TSmall &product)
{
    // Two 64-bit factors never overflow 128 bits: the common case skips the check's call.
    if (FitsInt64(a) && FitsInt64(b)) {
        product = a * b;
        return true;
    }
    // One factor past 64 bits: the product fits while the magnitudes' bits do.
    const TUnsigned x = a < 0 ? TUnsigned(0) - TUnsigned(a) : TUnsigned(a);
    const TUnsigned y = b < 0 ? TUnsigned(0) - TUnsigned(b) : TUnsigned(b);
    // Adds the bit lengths of the two magnitudes; the product is never longer than that sum. The
    // "| 1" keeps the count of leading zeros defined for a zero factor.
    const int bits = (x >> 64 ? 128 - __builtin_clzll(std::uint64_t(x >> 64)) : 64 - __builtin_clzll(std::uint64_t(x) | 1))
                     + (y >> 64 ? 128 - __builtin_clzll(std::uint64_t(y >> 64)) : 64 - __builtin_clzll(std::uint64_t(y) | 1));
    // The test is on the cautious side: factors of 70 and 57 bits are refused although their
    // product may have only 126. A refusal merely sends the caller to GMP.
    if (bits > 126)
        return false;
    product = a * b;
    return true;
}

} // namespace

TExactDecimal &TExactDecimal::operator=(const TExactDecimal &other)
{
    if (this != &other) {
        Small = other.Small;
        // Each object owns its GMP integer, so the copy gets a new one. A null must be carried
        // over too, or an old Big would go on hiding the new Small.
        Big = other.Big ? std::make_unique<mpz_class>(*other.Big) : nullptr;
        Scale = other.Scale;
    }
    return *this;
}

TExactDecimal TExactDecimal::Whole(std::int64_t units)
{
    return TExactDecimal(TSmall(units), 0);
}

TExactDecimal TExactDecimal::FromUnits(std::int64_t units, unsigned scale)
{
    return TExactDecimal(TSmall(units), scale);
}

// Drops the point and counts the digits after it as the scale: "0012.50" gives digits 001250 at
// scale 2, units 1250, reduced to 125 at scale 1. Empty text, "." and zeros alone give zero.
TExactDecimal TExactDecimal::FromDigits(std::string_view text)
{
    const std::size_t point = text.find('.');
    std::string digits;
    digits.reserve(text.size());
    unsigned scale = 0;
    if (point == std::string_view::npos) {
        digits.assign(text);
    } else {
        digits.assign(text.substr(0, point));
        const std::string_view fraction = text.substr(point + 1);
        digits.append(fraction);
        scale = unsigned(fraction.size());
    }
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return TExactDecimal();
    assert(digits.find_first_not_of("0123456789") == std::string::npos);
    const std::size_t length = digits.size() - firstNonZero;
    // 37 digits stay below 10^37, well inside 128 bits, so the loop needs no overflow check.
    if (length <= 37) {
        TSmall units = 0;
        for (std::size_t i = firstNonZero; i < digits.size(); ++i)
            units = units * 10 + (digits[i] - '0');
        return TExactDecimal(units, scale);
    }
    return TExactDecimal(mpz_class(digits.substr(firstNonZero), 10), scale);
}

// Most values are whole or odd: they leave without a call.
inline void TExactDecimal::Normalise()
{
    if (!Big) {
        if (Small == 0)
            Scale = 0;
        else if (Scale != 0 && (Small & 1) == 0)
            NormaliseSlowly();
        return;
    }
    NormaliseSlowly();
}

// Strips factors of ten while the scale allows: 12500 at scale 4 becomes 125 at scale 2. Zero
// always ends at scale 0.
void TExactDecimal::NormaliseSlowly()
{
    // Comes first, so that a big result that has shrunk, such as the difference of two large
    // values, is reduced with plain integers.
    if (Big && FitsSmall(*Big)) {
        Small = ToSmall(*Big);
        Big.reset();
    }
    if (!Big) {
        if (Small == 0) {
            Scale = 0;
            return;
        }
        // An odd value has no trailing zero; 64-bit division where the value fits.
        if (Scale == 0 || (Small & 1) != 0)
            return;
        if (FitsInt64(Small)) {
            std::int64_t units = std::int64_t(Small);
            while (Scale > 0 && units % 10 == 0) {
                units /= 10;
                --Scale;
            }
            Small = units;
            return;
        }
        while (Scale > 0 && Small % 10 == 0) {
            Small /= 10;
            --Scale;
        }
        return;
    }
    // Trailing zeros come only from typed fractions and the rate step: a few at most.
    while (Scale > 0 && mpz_divisible_ui_p(Big->get_mpz_t(), 10)) {
        mpz_divexact_ui(Big->get_mpz_t(), Big->get_mpz_t(), 10);
        --Scale;
    }
}

TExactDecimal::TExactDecimal(mpz_class units, unsigned scale) : Big(std::make_unique<mpz_class>(std::move(units))),
                                                                  Scale(scale)
{
    Normalise();
}

TExactDecimal::TExactDecimal(TSmall units, unsigned scale) : Small(units), Scale(scale)
{
    Normalise();
}

mpz_class TExactDecimal::BigUnits() const
{
    return Big ? *Big : ToBig(Small);
}

// The units brought to a scale no smaller than their own.
mpz_class TExactDecimal::BigUnitsAt(unsigned scale) const
{
    return scale == Scale ? BigUnits() : mpz_class(BigUnits() * PowerOfTen(scale - Scale));
}

// The scale must not be below the value's own, as the difference is unsigned; the callers pass the
// larger of two scales.
bool TExactDecimal::SmallUnitsAt(unsigned scale, TSmall &units) const
{
    if (Big || scale - Scale >= SmallPowers.size())
        return false;
    if (scale == Scale) {
        units = Small;
        return true;
    }
    return Multiply(Small, SmallPowers[scale - Scale], units);
}

TExactDecimal operator+(const TExactDecimal &a, const TExactDecimal &b)
{
    const unsigned scale = std::max(a.Scale, b.Scale);
    TExactDecimal::TSmall x, y, sum;
    // The addition needs its own check, because units already at the common scale are handed over
    // without any limit on their size.
    if (a.SmallUnitsAt(scale, x) && b.SmallUnitsAt(scale, y) && !__builtin_add_overflow(x, y, &sum))
        return TExactDecimal(sum, scale);
    return TExactDecimal(mpz_class(a.BigUnitsAt(scale) + b.BigUnitsAt(scale)), scale);
}

TExactDecimal operator-(const TExactDecimal &a, const TExactDecimal &b)
{
    const unsigned scale = std::max(a.Scale, b.Scale);
    TExactDecimal::TSmall x, y, difference;
    if (a.SmallUnitsAt(scale, x) && b.SmallUnitsAt(scale, y) && !__builtin_sub_overflow(x, y, &difference))
        return TExactDecimal(difference, scale);
    return TExactDecimal(mpz_class(a.BigUnitsAt(scale) - b.BigUnitsAt(scale)), scale);
}

// Scales add up under multiplication, so no common scale is needed: 1.5 × 0.25 is 15 × 25 = 375 at
// scale 3, or 0.375.
TExactDecimal operator*(const TExactDecimal &a, const TExactDecimal &b)
{
    TExactDecimal::TSmall product;
    if (!a.Big && !b.Big && Multiply(a.Small, b.Small, product))
        return TExactDecimal(product, a.Scale + b.Scale);
    return TExactDecimal(mpz_class(a.BigUnits() * b.BigUnits()), a.Scale + b.Scale);
}

// Only the sign of the result has a meaning; the GMP branch promises no particular magnitude.
int Compare(const TExactDecimal &a, const TExactDecimal &b)
{
    const unsigned scale = std::max(a.Scale, b.Scale);
    TExactDecimal::TSmall x, y;
    if (a.SmallUnitsAt(scale, x) && b.SmallUnitsAt(scale, y))
        return x < y ? -1 : x > y ? 1 : 0;
    return cmp(a.BigUnitsAt(scale), b.BigUnitsAt(scale));
}

TExactDecimal TExactDecimal::Times(std::int64_t factor) const
{
    TSmall product;
    if (!Big && Multiply(Small, factor, product))
        return TExactDecimal(product, Scale);
    // The factor goes through ToBig because the GMP class has no operator for long long, which is
    // what a 64-bit integer is on some platforms.
    return TExactDecimal(mpz_class(BigUnits() * ToBig(factor)), Scale);
}

// Dividing by 10000 is just four more decimals: 16.5 at rate 300 is 165 × 300 = 49500 at scale 5,
// reduced to 0.495.
TExactDecimal TExactDecimal::TimesRate(std::int32_t rate) const
{
    TSmall product;
    if (!Big && Multiply(Small, rate, product))
        return TExactDecimal(product, Scale + 4);
    return TExactDecimal(mpz_class(BigUnits() * rate), Scale + 4);
}

TExactDecimal TExactDecimal::Half() const
{
    // x / 2 = 5x / 10: stays a decimal.
    TSmall product;
    if (!Big && Multiply(Small, 5, product))
        return TExactDecimal(product, Scale + 1);
    return TExactDecimal(mpz_class(BigUnits() * 5), Scale + 1);
}

// Works on the magnitude and puts the sign back last, so halves go away from zero. 1 / 8 to two
// decimals is 100 / 8 = 12, rest 4, hence 0.13, and -1 / 8 gives -0.13.
TExactDecimal TExactDecimal::DividedHalfUp(std::int64_t divisor, unsigned decimals) const
{
    assert(divisor > 0);
    // Units·10^(decimals-Scale) / divisor in units of 10^-decimals.
    if (!Big) {
        TSmall numerator = Small < 0 ? -Small : Small, denominator = divisor;
        // Missing decimals multiply the numerator, surplus ones the denominator, so that a single
        // division remains and rounding happens once. 1.25 / 3 to one decimal is 125 / 30.
        const bool scaled = decimals >= Scale
                                ? decimals - Scale < SmallPowers.size() &&
                                      Multiply(numerator, SmallPowers[decimals - Scale], numerator)
                                : Scale - decimals < SmallPowers.size() &&
                                      Multiply(denominator, SmallPowers[Scale - decimals], denominator);
        if (scaled) {
            TSmall quotient;
            // A kopeck of an accrual: 64-bit division where both fit, a fraction of the 128-bit one.
            if (numerator <= TSmall(UINT64_MAX) && denominator <= TSmall(UINT64_MAX) / 2) {
                const std::uint64_t n = std::uint64_t(numerator), d = std::uint64_t(denominator);
                std::uint64_t q = n / d;
                // Doubling the remainder cannot wrap, since the denominator was limited to half
                // the 64-bit range.
                if (2 * (n % d) >= d)
                    ++q;
                quotient = TSmall(q);
            } else {
                quotient = numerator / denominator;
                const TSmall rest = numerator % denominator;
                if (rest >= denominator - rest) // 2 × rest could pass 128 bits
                    ++quotient;
            }
            return TExactDecimal(Small < 0 ? -quotient : quotient, decimals);
        }
    }
    // Starts again from the stored units: the small attempt may have failed only after the
    // operands were set up.
    mpz_class numerator = BigUnits();
    mpz_class denominator = ToBig(divisor);
    if (decimals >= Scale)
        numerator *= PowerOfTen(decimals - Scale);
    else
        denominator *= PowerOfTen(Scale - decimals);
    const bool negative = numerator < 0;
    if (negative)
        numerator = -numerator;
    mpz_class quotient, rest;
    // The numerator is no longer negative, so floor division and truncation agree here.
    mpz_fdiv_qr(quotient.get_mpz_t(), rest.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    if (2 * rest >= denominator)
        ++quotient;
    return TExactDecimal(negative ? mpz_class(-quotient) : quotient, decimals);
}

// Holds because construction strips trailing zeros: 85.00 is stored as 85 at scale 0.
bool TExactDecimal::IsWhole() const
{
    return Scale == 0;
}

std::int64_t TExactDecimal::RoundedRoubles() const
{
    if (!Big && Small >= 0 && Scale < SmallPowers.size()) {
        const TSmall unit = SmallPowers[Scale];
        TSmall whole = Small / unit;
        const TSmall rest = Small % unit;
        // Compares the rest with what is missing to a full rouble: 4703.7034 leaves 7034 of 10000,
        // and 7034 >= 2966 raises it to 4704.
        if (rest >= unit - rest)
            ++whole;
        assert(whole < (TSmall(1) << 63));
        return std::int64_t(whole);
    }
    mpz_class whole, rest;
    const mpz_class units = BigUnits();
    const mpz_class &unit = PowerOfTen(Scale);
    mpz_fdiv_qr(whole.get_mpz_t(), rest.get_mpz_t(), units.get_mpz_t(), unit.get_mpz_t());
    if (2 * rest >= unit)
        ++whole;
    assert(whole >= 0 && mpz_sizeinbase(whole.get_mpz_t(), 2) < 63);
    return ToSmall(whole);
}

std::string TExactDecimal::ToString() const
{
    std::string digits;
    bool negative = false;
    if (Big) {
        negative = *Big < 0;
        digits = mpz_class(abs(*Big)).get_str();
    } else {
        negative = Small < 0;
        TUnsigned magnitude = negative ? TUnsigned(0) - TUnsigned(Small) : TUnsigned(Small);
        char buffer[48];
        char *end = buffer + sizeof buffer, *at = end;
        // Digits are written backwards from the buffer's end; the loop runs at least once, so zero
        // yields "0". A 128-bit magnitude has at most 39 digits.
        do {
            *--at = char('0' + int(magnitude % 10));
            magnitude /= 10;
        } while (magnitude != 0);
        digits.assign(at, end);
    }
    if (Scale > 0) {
        // Pads so that a digit stands before the point: 5 at scale 3 becomes "0005", then "0.005".
        if (digits.size() <= Scale)
            digits.insert(0, Scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - Scale, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

TExactDecimal TExactDecimal::CutTo(unsigned decimals) const
{
    if (Scale <= decimals)
        return *this;
    if (!Big && Scale - decimals < SmallPowers.size()) {
        // Towards minus infinity, as GMP's floor division.
        const TSmall unit = SmallPowers[Scale - decimals];
        TSmall units = Small / unit;
        // Integer division truncates towards zero, so a negative value with a remainder goes one
        // lower: -1.25 cut to one decimal is -12, then -13, that is -1.3.
        if (Small % unit != 0 && Small < 0)
            --units;
        return TExactDecimal(units, decimals);
    }
    mpz_class units;
    const mpz_class big = BigUnits();
    mpz_fdiv_q(units.get_mpz_t(), big.get_mpz_t(), PowerOfTen(Scale - decimals).get_mpz_t());
    return TExactDecimal(units, decimals);
}

// The precondition matters because the padding length is an unsigned difference; a value with more
// decimals must go through CutTo or DividedHalfUp first.
std::string TExactDecimal::ToFixed(unsigned decimals) const
{
    assert(Scale <= decimals);
    std::string text = ToString();
    if (decimals == 0)
        return text;
    // A whole value has no point in its text yet: 8500 becomes "8500." and then "8500.00", while
    // 8641.5 needs only one zero.
    if (Scale == 0)
        text += '.';
    text.append(decimals - Scale, '0');
    return text;
}
