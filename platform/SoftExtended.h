#pragma once
// An extended-precision number done in software: a 64-bit significand, every
// result rounded to nearest (ties to even) exactly as the x87 unit does with all
// exceptions masked. Used where long double is narrower than that, so that the
// duty schedule gives the same doubles on every platform.

#include <concepts>
#include <cstdint>
#include <type_traits>

class SoftExtended {
public:
    constexpr SoftExtended() = default; // +0

    SoftExtended(double value);

    template <std::integral I>
    SoftExtended(I value)
    {
        if constexpr (std::is_signed_v<I>) {
            const bool negative = value < 0;
            const auto magnitude = static_cast<std::uint64_t>(value);
            *this = FromInteger(negative, negative ? 0 - magnitude : magnitude);
        } else {
            *this = FromInteger(false, static_cast<std::uint64_t>(value));
        }
    }

    // ±significand × 2^exponent; exact while the value lies in the x87 range.
    static SoftExtended FromParts(bool negative, std::uint64_t significand, std::int64_t exponent);
    static SoftExtended Infinity(bool negative = false);
    static SoftExtended NaN();

    // Rounded to nearest, ties to even; beyond the double range gives ±infinity.
    explicit operator double() const;

    bool IsZero() const { return kind_ == Kind::Zero; }
    bool IsFinite() const { return kind_ == Kind::Zero || kind_ == Kind::Finite; }
    bool IsInfinite() const { return kind_ == Kind::Infinite; }
    bool IsNaN() const { return kind_ == Kind::NaN; }
    bool IsNegative() const { return negative_; }
    // A finite non-zero value is Significand() × 2^Exponent(), the significand's top bit set.
    std::uint64_t Significand() const { return significand_; }
    std::int32_t Exponent() const { return exponent_; }

    friend SoftExtended operator+(const SoftExtended &a, const SoftExtended &b);
    friend SoftExtended operator-(const SoftExtended &a, const SoftExtended &b);
    friend SoftExtended operator*(const SoftExtended &a, const SoftExtended &b);
    friend SoftExtended operator/(const SoftExtended &a, const SoftExtended &b);
    friend SoftExtended operator-(const SoftExtended &a);

    // NaN compares unordered: every comparison but != is false.
    friend bool operator==(const SoftExtended &a, const SoftExtended &b);
    friend bool operator<(const SoftExtended &a, const SoftExtended &b);
    friend bool operator<=(const SoftExtended &a, const SoftExtended &b) { return a < b || a == b; }
    friend bool operator>(const SoftExtended &a, const SoftExtended &b) { return b < a; }
    friend bool operator>=(const SoftExtended &a, const SoftExtended &b) { return b <= a; }

private:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

    static SoftExtended FromInteger(bool negative, std::uint64_t magnitude);
    static SoftExtended Add(const SoftExtended &a, const SoftExtended &b, bool negateB);
    static SoftExtended RoundPack(bool negative, unsigned __int128 value, std::int64_t exponent);
    static SoftExtended Special(Kind kind, bool negative);

    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    Kind kind_ = Kind::Zero;
    bool negative_ = false;
};
