/*
 * Does 80-bit extended arithmetic in integers, so that results do not depend on the machine's
 * floating-point unit. A finite value is a 64-bit significand times a power of two, with the
 * significand's top bit set, even for denormals. Each operation settles NaN, infinity and zero
 * first, then works out a result in up to 128 bits and passes it to RoundPack, which rounds once
 * and restores that form. Bits that do not fit in the 128 are folded into the lowest bit, so that
 * rounding still sees them. Comparisons rely on each finite value having one form only.
 */
#include "platform/SoftExtended.h"

#include <bit>
#include <cstring>

namespace {

using u128 = unsigned __int128;

// x87 limits: the leading bit of a finite value lies at 2^-16445 .. 2^16383, and
// below 2^-16382 values are denormal, on a fixed grid of 2^-16445.
constexpr std::int64_t kMaxLeadExponent = 16383;
constexpr std::int64_t kMinLsbExponent = -16445;

// Gives 0 for zero, because countl_zero of a zero 64-bit word is 64.
int BitLength(u128 v)
{
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    if (hi != 0)
        return 128 - std::countl_zero(hi);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// Drops the low `shift` bits of v (0 < shift <= 128), rounding to nearest, ties to even.
u128 ShiftRightRounded(u128 v, int shift)
{
    // Shifting a 128-bit value by 128 is undefined, so it is handled apart. Nothing is kept then:
    // a value above half rounds up to 1, and exactly half goes to the even 0. Larger shifts give
    // 0.
    if (shift >= 128) {
        const u128 half = u128(1) << 127;
        return shift == 128 && v > half ? 1 : 0;
    }
    const u128 kept = v >> shift;
    const u128 rest = v & ((u128(1) << shift) - 1);
    const u128 half = u128(1) << (shift - 1);
    // With a shift of 2, 11 keeps 2 with rest 3, above the half of 2, and gives 3. 10 is a tie on
    // the even 2 and stays 2; 14 is a tie on the odd 3 and gives 4.
    return (rest > half || (rest == half && (kept & 1))) ? kept + 1 : kept;
}

} // namespace

SoftExtended SoftExtended::Special(Kind kind, bool negative)
{
    SoftExtended r;
    r.kind_ = kind;
    r.negative_ = negative;
    return r;
}

SoftExtended SoftExtended::Infinity(bool negative) { return Special(Kind::Infinite, negative); }
SoftExtended SoftExtended::NaN() { return Special(Kind::NaN, false); }

// Packs value * 2^exponent. Any width up to 128 bits will do, but bits the caller has already
// dropped must show as a set lowest bit, or ties are misjudged.
SoftExtended SoftExtended::RoundPack(bool negative, u128 value, std::int64_t exponent)
{
    if (value == 0)
        return Special(Kind::Zero, negative);
    // The exponent of the highest set bit; 63 below it lies the last bit a 64-bit significand can
    // hold. The value 1 with exponent 0 gives lead 0 and lsb -63, so it is shifted left to 2^63.
    const std::int64_t lead = exponent + BitLength(value) - 1;
    std::int64_t lsb = lead - 63;
    // Near the bottom of the range the grid stops getting finer, so fewer than 64 bits are kept.
    if (lsb < kMinLsbExponent)
        lsb = kMinLsbExponent;
    const std::int64_t shift = lsb - exponent;
    u128 kept;
    if (shift <= 0) {
        // Here the value has at most 64 bits and moves up no further than bit 63, so nothing is
        // lost.
        kept = value << -shift;
    } else {
        // The cap keeps the conversion to int in range without changing the result, as any shift
        // above 128 gives 0.
        kept = ShiftRightRounded(value, static_cast<int>(shift > 200 ? 200 : shift));
        // The carry leaves exactly 2^64, so halving it is exact.
        if (kept >> 64) { // rounding carried into a 65th bit
            kept >>= 1;
            ++lsb;
        }
    }
    if (kept == 0)
        return Special(Kind::Zero, negative);
    auto significand = static_cast<std::uint64_t>(kept);
    // A denormal has leading zeros after rounding to the grid. They are shifted out and the
    // exponent drops below the grid's, which keeps the top bit set for comparison and alignment.
    const int leadingZeros = std::countl_zero(significand);
    significand <<= leadingZeros;
    const std::int64_t finalExponent = lsb - leadingZeros;
    // Checked after rounding, because a carry can push the largest values over the limit.
    if (finalExponent + 63 > kMaxLeadExponent)
        return Special(Kind::Infinite, negative);
    SoftExtended r;
    r.kind_ = Kind::Finite;
    r.negative_ = negative;
    r.significand_ = significand;
    r.exponent_ = static_cast<std::int32_t>(finalExponent);
    return r;
}

SoftExtended SoftExtended::FromParts(bool negative, std::uint64_t significand, std::int64_t exponent)
{
    return RoundPack(negative, significand, exponent);
}

SoftExtended SoftExtended::FromInteger(bool negative, std::uint64_t magnitude)
{
    // Zero must leave here: its 64 leading zeros would make the shift below undefined.
    if (magnitude == 0)
        return Special(Kind::Zero, negative);
    // Every 64-bit integer is exact: only normalise.
    const int leadingZeros = std::countl_zero(magnitude);
    SoftExtended r;
    r.kind_ = Kind::Finite;
    r.negative_ = negative;
    r.significand_ = magnitude << leadingZeros;
    r.exponent_ = -leadingZeros;
    return r;
}

SoftExtended::SoftExtended(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = bits >> 63;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7FF) {
        *this = Special(fraction ? Kind::NaN : Kind::Infinite, negative);
    } else if (biased == 0) {
        *this = RoundPack(negative, fraction, -1074); // zero or subnormal, exact
    } else {
        kind_ = Kind::Finite;
        negative_ = negative;
        // Restores the implicit leading bit and moves it from bit 52 to bit 63; the exponent drops
        // by 11 to match. For 1.0 the biased exponent is 1023, giving 2^63 and -63, the same as
        // FromInteger makes of 1.
        significand_ = (fraction | (std::uint64_t(1) << 52)) << 11;
        exponent_ = biased - 1075 - 11;
    }
}

SoftExtended::operator double() const
{
    const std::uint64_t sign = std::uint64_t(negative_) << 63;
    std::uint64_t bits = sign;
    switch (kind_) {
    case Kind::Zero:
        break;
    case Kind::NaN:
        // Every NaN becomes this one pattern, whatever its sign.
        bits = 0x7FF8000000000000ULL;
        break;
    case Kind::Infinite:
        bits |= 0x7FF0000000000000ULL;
        break;
    case Kind::Finite: {
        // Keep 53 bits, or fewer where the result is subnormal (grid 2^-1074).
        std::int64_t lsb = std::int64_t(exponent_) + 63 - 52;
        if (lsb < -1074)
            lsb = -1074;
        // For 1.0 the exponent is -63, so lsb is -52 and the shift 11. That leaves 2^52, and the
        // biased exponent below comes to 1023.
        const std::int64_t shift = lsb - exponent_; // >= 11
        u128 kept = ShiftRightRounded(significand_, static_cast<int>(shift > 200 ? 200 : shift));
        if (kept >> 53) {
            kept >>= 1;
            ++lsb;
        }
        const auto mantissa = static_cast<std::uint64_t>(kept);
        // A subnormal that rounds up to 2^52 also comes this way, and its biased exponent is -1074
        // + 52 + 1023 = 1, the smallest normal one.
        if (mantissa >> 52) { // normal
            const std::int64_t biased = lsb + 52 + 1023;
            if (biased >= 0x7FF)
                bits |= 0x7FF0000000000000ULL;
            else
                bits |= (std::uint64_t(biased) << 52) | (mantissa & ((std::uint64_t(1) << 52) - 1));
        } else {
            bits |= mantissa; // subnormal, or zero after rounding
        }
        break;
    }
    }
    double result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

// Serves both addition and subtraction: the sign is flipped on a copy of b, so each early return
// of b already carries the right sign.
SoftExtended SoftExtended::Add(const SoftExtended &a, const SoftExtended &bIn, bool negateB)
{
    SoftExtended b = bIn;
    if (negateB)
        b.negative_ = !b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
        return NaN();
    if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
        if (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite && a.negative_ != b.negative_)
            return NaN();
        return a.kind_ == Kind::Infinite ? a : b;
    }
    // The sum of two zeros is negative only when both are.
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero)
        return Special(Kind::Zero, a.negative_ && b.negative_);
    if (a.kind_ == Kind::Zero)
        return b;
    if (b.kind_ == Kind::Zero)
        return a;

    // With the top bit set in both significands, the exponent decides first. Ordering by magnitude
    // keeps the unsigned difference below from wrapping.
    const bool aLarger = a.exponent_ > b.exponent_
        || (a.exponent_ == b.exponent_ && a.significand_ >= b.significand_);
    const SoftExtended &big = aLarger ? a : b;
    const SoftExtended &small = aLarger ? b : a;
    // 62 spare low bits leave room for the carry and keep the rounding position
    // far above the sticky bit that stands in for what the alignment shifts out.
    const u128 bigValue = u128(big.significand_) << 62;
    u128 smallValue = u128(small.significand_) << 62;
    const std::int64_t distance = std::int64_t(big.exponent_) - small.exponent_;
    // The smaller value is below 2^126, so this far down only its sticky bit is left. The branch
    // also keeps the shift below 128.
    if (distance >= 127) {
        smallValue = 1;
    } else if (distance > 0) {
        // Nothing is lost up to a distance of 62, as those low bits are zero. Subtraction cancels
        // more than one leading bit only at distances 0 and 1, so a sticky bit never meets deep
        // cancellation.
        const bool lost = (smallValue & ((u128(1) << distance) - 1)) != 0;
        smallValue = (smallValue >> distance) | u128(lost);
    }
    const std::int64_t exponent = std::int64_t(big.exponent_) - 62;
    // Both values are below 2^126, so the sum fits. The larger one gives the sign, here and in the
    // subtraction.
    if (big.negative_ == small.negative_)
        return RoundPack(big.negative_, bigValue + smallValue, exponent);
    const u128 difference = bigValue - smallValue;
    if (difference == 0)
        return SoftExtended(); // exact cancellation gives +0
    return RoundPack(big.negative_, difference, exponent);
}

SoftExtended operator+(const SoftExtended &a, const SoftExtended &b) { return SoftExtended::Add(a, b, false); }
SoftExtended operator-(const SoftExtended &a, const SoftExtended &b) { return SoftExtended::Add(a, b, true); }

SoftExtended operator-(const SoftExtended &a)
{
    SoftExtended r = a;
    if (!r.IsNaN())
        r.negative_ = !r.negative_;
    return r;
}

SoftExtended operator*(const SoftExtended &a, const SoftExtended &b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
        return SoftExtended::NaN();
    if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
        // Infinity times zero has no defined value.
        if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero)
            return SoftExtended::NaN();
        return SoftExtended::Infinity(negative);
    }
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero)
        return SoftExtended::Special(Kind::Zero, negative);
    // Two 64-bit significands give at most 128 bits, so the product is exact until RoundPack
    // rounds it. For 1 * 1 it is 2^126 with exponent -126.
    return SoftExtended::RoundPack(negative, u128(a.significand_) * b.significand_,
                                   std::int64_t(a.exponent_) + b.exponent_);
}

SoftExtended operator/(const SoftExtended &a, const SoftExtended &b)
{
    using Kind = SoftExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
        return SoftExtended::NaN();
    if (a.kind_ == Kind::Infinite)
        return b.kind_ == Kind::Infinite ? SoftExtended::NaN() : SoftExtended::Infinity(negative);
    if (b.kind_ == Kind::Infinite)
        return SoftExtended::Special(Kind::Zero, negative);
    // Zero over zero is NaN; anything else finite over zero is an infinity whose sign comes from
    // both operands, the zero's included.
    if (b.kind_ == Kind::Zero)
        return a.kind_ == Kind::Zero ? SoftExtended::NaN() : SoftExtended::Infinity(negative);
    if (a.kind_ == Kind::Zero)
        return SoftExtended::Special(Kind::Zero, negative);
    // Long division in two steps gives a quotient of at least 126 bits; a
    // non-zero remainder is kept as a sticky bit below them.
    const u128 dividend = u128(a.significand_) << 64;
    const u128 high = dividend / b.significand_;      // < 2^65
    const u128 remainder = dividend % b.significand_; // < 2^64
    // The remainder is smaller than the divisor, so this part is below 2^62 and fits under the
    // shifted high part without overlap.
    const u128 low = (remainder << 62) / b.significand_;
    const bool inexact = (remainder << 62) % b.significand_ != 0;
    const u128 quotient = (high << 62) | low | u128(inexact);
    // The exponent takes back both scalings of the dividend. For 1 / 2 the quotient is 2^126 and
    // the exponent -63 + 62 - 126 = -127, which gives 2^-1.
    return SoftExtended::RoundPack(negative, quotient,
                                   std::int64_t(a.exponent_) - b.exponent_ - 64 - 62);
}

bool operator==(const SoftExtended &a, const SoftExtended &b)
{
    using Kind = SoftExtended::Kind;
    // NaN equals nothing, itself included.
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
        return false;
    // Zeros are equal whatever their signs.
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero)
        return a.kind_ == b.kind_;
    return a.kind_ == b.kind_ && a.negative_ == b.negative_
        && a.exponent_ == b.exponent_ && a.significand_ == b.significand_;
}

bool operator<(const SoftExtended &a, const SoftExtended &b)
{
    using Kind = SoftExtended::Kind;
    // Equal values leave here, which the negated comparison at the end depends on.
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN || a == b)
        return false;
    // Signed rank: -inf < negative finite < zero < positive finite < +inf.
    auto rank = [](const SoftExtended &x) {
        switch (x.kind_) {
        case Kind::Zero: return 0;
        case Kind::Infinite: return x.negative_ ? -2 : 2;
        default: return x.negative_ ? -1 : 1;
        }
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb;
    if (ra != 1 && ra != -1)
        return false; // both zero or the same infinity
    const bool magnitudeLess = a.exponent_ != b.exponent_ ? a.exponent_ < b.exponent_
                                                          : a.significand_ < b.significand_;
    // Among negatives the larger magnitude is the lesser value: for -2 < -1 magnitudeLess is
    // false, and the answer is true.
    return ra == 1 ? magnitudeLess : !magnitudeLess;
}
