/*
 * Adds, subtracts and compares quotients by scaling both numerators to the least common multiple
 * of their divisors, so nothing is rounded on the way. TQuotientSum puts that scaling off: Add
 * gathers numerators by divisor, and Total joins the groups through the same addition.
 */
#include "claimprice/ExactQuotient.h"

#include <cassert>
#include <numeric>

TExactQuotient::TExactQuotient(TExactDecimal numerator, std::int64_t divisor)
    : Numerator(std::move(numerator)), Divisor(divisor)
{
    assert(divisor > 0);
}

namespace {

// Both over their least common divisor; the divisors are a handful of small
// products (36500, 36600, 30000, 13000, 100), so it stays well inside 64 bits.
std::int64_t CommonDivisor(std::int64_t a, std::int64_t b)
{
    // Equal divisors skip the lcm; 36500 and 36600 give 13359000.
    return a == b ? a : std::lcm(a, b);
}

TExactDecimal Over(const TExactDecimal &numerator, std::int64_t divisor, std::int64_t common)
{
    // common must be a multiple of divisor, or the whole division would drop a remainder.
    return divisor == common ? numerator : numerator.Times(common / divisor);
}

} // namespace

TExactQuotient operator+(const TExactQuotient &a, const TExactQuotient &b)
{
    // A zero returns the other operand with its divisor unchanged, so a total started from the
    // default zero keeps its first row's divisor.
    if (b.IsZero())
        return a;
    if (a.IsZero())
        return b;
    const std::int64_t common = CommonDivisor(a.Divisor, b.Divisor);
    return TExactQuotient(Over(a.Numerator, a.Divisor, common) + Over(b.Numerator, b.Divisor, common), common);
}

TExactQuotient operator-(const TExactQuotient &a, const TExactQuotient &b)
{
    const std::int64_t common = CommonDivisor(a.Divisor, b.Divisor);
    return TExactQuotient(Over(a.Numerator, a.Divisor, common) - Over(b.Numerator, b.Divisor, common), common);
}

int Compare(const TExactQuotient &a, const TExactQuotient &b)
{
    const std::int64_t common = CommonDivisor(a.Divisor, b.Divisor);
    return Compare(Over(a.Numerator, a.Divisor, common), Over(b.Numerator, b.Divisor, common));
}

void TQuotientSum::Add(const TExactQuotient &value)
{
    if (value.IsZero())
        return;
    for (std::size_t i = 0; i < Used; ++i)
        if (Divisors[i] == value.DivisorPart()) {
            Numerators[i] = Numerators[i] + value.NumeratorPart();
            return;
        }
    if (Used < Kinds) {
        Divisors[Used] = value.DivisorPart();
        Numerators[Used] = value.NumeratorPart();
        ++Used;
        return;
    }
    // Once the slots are taken by other divisors, the value joins Rest at the cost of rescaling;
    // nothing is lost.
    Rest += value;
}

TExactQuotient TQuotientSum::Total() const
{
    TExactQuotient total = Rest;
    for (std::size_t i = 0; i < Used; ++i)
        total += TExactQuotient(Numerators[i], Divisors[i]);
    return total;
}
