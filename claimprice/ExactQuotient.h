#pragma once
// An exact accrual: a decimal over a whole divisor (debt × rate × days over
// 100 × the days of the year, or over 100 × 300). Sums stay exact over the
// least common divisor; the only rounding is the kopeck shown.

#include "fees/ExactDecimal.h"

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
