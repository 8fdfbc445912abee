#pragma once
// An amount as a person writes it: digits with at most one decimal separator
// ("." or ","), spaces or no-break spaces between the digits of the whole part,
// any number of decimals. Read into plain digits with a point, exactly.

#include <string>
#include <string_view>

enum class TAmountError {
    None,
    Empty,    // nothing, or only spaces
    Negative, // a minus sign in front
    Bad,      // anything else that is not an amount
};

// On success `digits` holds the amount as digits with at most one point
// ("1234567.89"), what TClaimPrice::FromDigits and TExactDecimal::FromDigits take.
TAmountError ReadAmountText(std::string_view text, std::string &digits);
