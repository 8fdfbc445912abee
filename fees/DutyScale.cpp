/*
 * Turns typed digits into a claim price and applies a duty scale to it. FromDigits keeps the exact
 * value beside a whole-rouble count and a kopecks flag, so ApplyScale can pick the bracket by
 * integer comparison and only then compute exactly. A price with too many digits carries just
 * BeyondCaps, so ApplyScale must test that flag before it reads Value.
 */
#include "fees/DutyScale.h"

#include <cassert>

TClaimPrice TClaimPrice::FromDigits(std::string_view filtered)
{
    const std::string_view whole = filtered.substr(0, filtered.find('.'));
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    TClaimPrice price;
    if (firstNonZero != std::string_view::npos && whole.size() - firstNonZero > MaxWholeDigits) {
        price.BeyondCaps = true;
        return price;
    }
    price.Value = TExactDecimal::FromDigits(filtered);
    for (const char digit : whole) // at most MaxWholeDigits significant: no overflow
        price.WholeRoubles = price.WholeRoubles * 10 + (digit - '0');
    // Skips the point itself: "12.50" leaves "50", while "12." leaves nothing and so no kopecks.
    if (whole.size() < filtered.size())
        price.HasKopecks = filtered.substr(whole.size() + 1).find_first_not_of('0') != std::string_view::npos;
    return price;
}

TClaimPrice TClaimPrice::Whole(std::int64_t roubles)
{
    TClaimPrice price;
    price.Value = TExactDecimal::Whole(roubles);
    price.WholeRoubles = roubles;
    return price;
}

TScaleResult ApplyScale(const TDutyScale &scale, const TClaimPrice &price)
{
    assert(!scale.Brackets.empty() && scale.Brackets.front().Above == 0);
    TScaleResult result;
    if (price.BeyondCaps) {
        assert(scale.Cap > 0);
        result.Bracket = &scale.Brackets.back();
        result.Capped = true;
        result.Duty = TExactDecimal::Whole(scale.Cap);
        return result;
    }
    // The last bracket the price exceeds wins, which relies on ascending bounds; a zero price
    // exceeds none and keeps the first. With a bound of 100 000, exactly 100 000 stays below it
    // and 100 000.50 goes over.
    result.Bracket = &scale.Brackets.front();
    for (const TDutyBracket &bracket : scale.Brackets)
        if (price.IsOver(bracket.Above))
            result.Bracket = &bracket;
    const TDutyBracket &b = *result.Bracket;
    result.Formula = TExactDecimal::Whole(b.Fixed);
    if (b.Rate != 0)
        result.Formula = result.Formula + (price.Value - TExactDecimal::Whole(b.Above)).TimesRate(b.Rate);
    result.Duty = result.Formula;
    if (scale.Floor > 0 && result.Duty < TExactDecimal::Whole(scale.Floor)) {
        result.Floored = true;
        result.Duty = TExactDecimal::Whole(scale.Floor);
    }
    if (scale.Cap > 0 && result.Duty > TExactDecimal::Whole(scale.Cap)) {
        result.Capped = true;
        result.Duty = TExactDecimal::Whole(scale.Cap);
    }
    return result;
}
