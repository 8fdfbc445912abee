#pragma once
// Money held exactly as units / 10^Scale. The duty rates are whole hundredths
// of a per cent and the only division is halving, so every value the duty
// arithmetic produces is a terminating decimal and stays exact here. Interest
// divides by the days of a year: claimprice/ExactQuotient keeps such a value
// as a decimal over a whole divisor. The units sit in a 128-bit integer while
// they fit, so that the arithmetic of ordinary sums allocates nothing, and in
// a GMP integer past that.

#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TExactDecimal {
public:
    TExactDecimal() = default;
    TExactDecimal(const TExactDecimal &other)
        : Small(other.Small), Big(other.Big ? std::make_unique<mpz_class>(*other.Big) : nullptr), Scale(other.Scale)
    {
    }
    TExactDecimal(TExactDecimal &&other) noexcept = default;
    TExactDecimal &operator=(const TExactDecimal &other);
    TExactDecimal &operator=(TExactDecimal &&other) noexcept = default;
    ~TExactDecimal() = default;
    static TExactDecimal Whole(std::int64_t units);
    // Digits with at most one point ("", ".", "12.", ".5", "0012.50"): what the
    // amount filter leaves. Anything else is a caller's fault.
    static TExactDecimal FromDigits(std::string_view text);
    // Units / 10^scale: 1650 at scale 2 is 16.5.
    static TExactDecimal FromUnits(std::int64_t units, unsigned scale);

    // Value × Rate / 10000: Rate in hundredths of a per cent (300 = 3 %).
    TExactDecimal TimesRate(std::int32_t rate) const;
    TExactDecimal Half() const;
    TExactDecimal Times(std::int64_t factor) const;
    // Value / divisor rounded half up (away from zero) to the given decimals;
    // divisor > 0. The one way a quotient that does not terminate leaves exact
    // arithmetic: a kopeck shown of an exact accrual.
    TExactDecimal DividedHalfUp(std::int64_t divisor, unsigned decimals) const;
    // Cut (not rounded) to the given number of decimals: a sum of money paid out
    // is never more than its exact share.
    TExactDecimal CutTo(unsigned decimals) const;

    friend TExactDecimal operator+(const TExactDecimal &a, const TExactDecimal &b);
    friend TExactDecimal operator-(const TExactDecimal &a, const TExactDecimal &b);
    friend TExactDecimal operator*(const TExactDecimal &a, const TExactDecimal &b);
    friend int Compare(const TExactDecimal &a, const TExactDecimal &b);
    friend bool operator<(const TExactDecimal &a, const TExactDecimal &b) { return Compare(a, b) < 0; }
    friend bool operator>(const TExactDecimal &a, const TExactDecimal &b) { return Compare(a, b) > 0; }
    friend bool operator==(const TExactDecimal &a, const TExactDecimal &b) { return Compare(a, b) == 0; }

    bool IsWhole() const;
    bool IsZero() const { return Big ? *Big == 0 : Small == 0; }
    bool IsNegative() const { return Big ? *Big < 0 : Small < 0; }
    bool IsPositive() const { return Big ? *Big > 0 : Small > 0; }
    // Whole roubles by Tax Code art. 52 p. 6: under 50 kopecks dropped, 50 and
    // over raised. Callers keep values below 2^63.
    std::int64_t RoundedRoubles() const;
    // Plain decimal, point separator, no trailing zeros: "4703.7034", "8500".
    std::string ToString() const;
    // With exactly this many decimals, padded with zeros; the value must not
    // have more: "8641.50".
    std::string ToFixed(unsigned decimals) const;
    unsigned Decimals() const { return Scale; }

private:
    using TSmall = __int128;
    TExactDecimal(mpz_class units, unsigned scale);
    TExactDecimal(TSmall units, unsigned scale);
    mpz_class BigUnits() const;
    mpz_class BigUnitsAt(unsigned scale) const;
    // The units at a larger scale as a small integer; false when they do not fit.
    bool SmallUnitsAt(unsigned scale, TSmall &units) const;
    void Normalise();
    void NormaliseSlowly();

    TSmall Small = 0;
    std::unique_ptr<mpz_class> Big; // set: the units are here, Small is unused
    unsigned Scale = 0;
};
