#include "fees/ExactDecimal.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace {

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

} // namespace

TExactDecimal::TExactDecimal(mpz_class units, unsigned scale) : Units(std::move(units)), Scale(scale)
{
    Normalise();
}

TExactDecimal TExactDecimal::Whole(std::int64_t units)
{
    mpz_class value;
    if constexpr (sizeof(long) >= sizeof(std::int64_t))
        value = static_cast<long>(units);
    else // a 32-bit long: go through the decimal text
        value.set_str(std::to_string(units), 10);
    return TExactDecimal(value, 0);
}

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
    return TExactDecimal(mpz_class(digits.substr(firstNonZero), 10), scale);
}

TExactDecimal TExactDecimal::FromUnits(std::int64_t units, unsigned scale)
{
    TExactDecimal value = Whole(units);
    value.Scale = scale;
    value.Normalise();
    return value;
}

void TExactDecimal::Normalise()
{
    if (Units == 0) {
        Scale = 0;
        return;
    }
    // Trailing zeros come only from typed fractions and the rate step: a few at most.
    while (Scale > 0 && mpz_divisible_ui_p(Units.get_mpz_t(), 10)) {
        mpz_divexact_ui(Units.get_mpz_t(), Units.get_mpz_t(), 10);
        --Scale;
    }
}

// The units of the operand with the smaller scale, brought to the larger one.
mpz_class TExactDecimal::UnitsAt(unsigned scale) const
{
    return scale == Scale ? Units : mpz_class(Units * PowerOfTen(scale - Scale));
}

TExactDecimal operator+(const TExactDecimal &a, const TExactDecimal &b)
{
    const unsigned scale = std::max(a.Scale, b.Scale);
    return TExactDecimal(a.UnitsAt(scale) + b.UnitsAt(scale), scale);
}

TExactDecimal operator-(const TExactDecimal &a, const TExactDecimal &b)
{
    const unsigned scale = std::max(a.Scale, b.Scale);
    return TExactDecimal(a.UnitsAt(scale) - b.UnitsAt(scale), scale);
}

int Compare(const TExactDecimal &a, const TExactDecimal &b)
{
    if (a.Scale == b.Scale)
        return cmp(a.Units, b.Units);
    const unsigned scale = std::max(a.Scale, b.Scale);
    return cmp(a.UnitsAt(scale), b.UnitsAt(scale));
}

TExactDecimal operator*(const TExactDecimal &a, const TExactDecimal &b)
{
    return TExactDecimal(a.Units * b.Units, a.Scale + b.Scale);
}

TExactDecimal TExactDecimal::Times(std::int64_t factor) const
{
    return TExactDecimal(Units * Whole(factor).Units, Scale);
}

TExactDecimal TExactDecimal::DividedHalfUp(std::int64_t divisor, unsigned decimals) const
{
    assert(divisor > 0);
    // Units·10^(decimals-Scale) / divisor in units of 10^-decimals.
    mpz_class numerator = Units;
    mpz_class denominator = Whole(divisor).Units;
    if (decimals >= Scale)
        numerator *= PowerOfTen(decimals - Scale);
    else
        denominator *= PowerOfTen(Scale - decimals);
    const bool negative = numerator < 0;
    if (negative)
        numerator = -numerator;
    mpz_class quotient, rest;
    mpz_fdiv_qr(quotient.get_mpz_t(), rest.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    if (2 * rest >= denominator)
        ++quotient;
    return TExactDecimal(negative ? mpz_class(-quotient) : quotient, decimals);
}

TExactDecimal TExactDecimal::TimesRate(std::int32_t rate) const
{
    return TExactDecimal(Units * rate, Scale + 4);
}

TExactDecimal TExactDecimal::Half() const
{
    // x / 2 = 5x / 10: stays a decimal.
    return TExactDecimal(Units * 5, Scale + 1);
}

bool TExactDecimal::IsWhole() const
{
    return Scale == 0;
}

std::int64_t TExactDecimal::RoundedRoubles() const
{
    mpz_class whole, rest;
    const mpz_class &unit = PowerOfTen(Scale);
    mpz_fdiv_qr(whole.get_mpz_t(), rest.get_mpz_t(), Units.get_mpz_t(), unit.get_mpz_t());
    if (2 * rest >= unit)
        ++whole;
    assert(whole >= 0 && mpz_sizeinbase(whole.get_mpz_t(), 2) < 63);
    if constexpr (sizeof(long) >= sizeof(std::int64_t))
        return whole.get_si();
    else
        return std::stoll(whole.get_str());
}

std::string TExactDecimal::ToString() const
{
    const bool negative = Units < 0;
    std::string digits = mpz_class(abs(Units)).get_str();
    if (Scale > 0) {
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
    mpz_class units;
    mpz_fdiv_q(units.get_mpz_t(), Units.get_mpz_t(), PowerOfTen(Scale - decimals).get_mpz_t());
    return TExactDecimal(units, decimals);
}

std::string TExactDecimal::ToFixed(unsigned decimals) const
{
    assert(Scale <= decimals);
    std::string text = ToString();
    if (decimals == 0)
        return text;
    if (Scale == 0)
        text += '.';
    text.append(decimals - Scale, '0');
    return text;
}
