#pragma once
// An exact accrual: a decimal over a whole divisor (debt × rate × days over
// 100 × the days of the year, or over 100 × 300). Sums stay exact over the
// least common divisor; the only rounding is the kopeck shown.

#include "fees/ExactDecimal.h"

#include <array>
#include <cstddef>
#include <cstdint>

class TExactQuotient {
public:
    TExactQuotient() = default;
    TExactQuotient(TExactDecimal numerator, std::int64_t divisor);
    explicit TExactQuotient(const TExactDecimal &value) : TExactQuotient(value, 1) {}

    friend TExactQuotient operator+(const TExactQuotient &a, const TExactQuotient &b);
    friend TExactQuotient operator-(const TExactQuotient &a, const TExactQuotient &b);
    friend int Compare(const TExactQuotient &a, const TExactQuotient &b);
    TExactQuotient &operator+=(const TExactQuotient &other) { return *this = *this + other; }

    bool IsZero() const { return Numerator.IsZero(); }
    // Half up, as money is shown: 0.005 → 0.01.
    TExactDecimal RoundedHalfUp(unsigned decimals) const { return Numerator.DividedHalfUp(Divisor, decimals); }
    const TExactDecimal &NumeratorPart() const { return Numerator; }
    std::int64_t DivisorPart() const { return Divisor; }

private:
    TExactDecimal Numerator;
    std::int64_t Divisor = 1;
};

// A running sum of quotients of a few divisors (a year's 365 and 366 days),
// each divisor's numerators added as they are and brought over one common
// divisor only when the total is asked: a row adds without a multiplication.
class TQuotientSum {
public:
    void Add(const TExactQuotient &value);
    TExactQuotient Total() const;

private:
    static constexpr std::size_t Kinds = 4;
    std::array<std::int64_t, Kinds> Divisors{};
    std::array<TExactDecimal, Kinds> Numerators;
    std::size_t Used = 0;
    TExactQuotient Rest; // past Kinds divisors
};
