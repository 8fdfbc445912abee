#pragma once
// An amount as a person writes it, read whole: the one reader of a written
// amount, for the console program, the CSV batch and every amount field.
//   «250000», «1234567.89», «1234567,89»
//   «250 000», «1 234 567,89»: groups of three digits after a first group of
//       one to three, each space a plain, no-break (U+00A0), thin (U+2009) or
//       narrow no-break (U+202F) one
//   «250 000,00 руб.», «250 000 р.», «250 000 ₽»: the rouble after it, with
//       one space before it or none («руб», «р» without the point too)
//   «250 000 руб. 50 коп.»: the kopecks in words after whole roubles
// Any number of decimals. Read into plain digits with a point, exactly.

#include <string>
#include <string_view>

enum class TAmountError {
    None,
    Empty,    // nothing, or only spaces
    Negative, // a minus sign in front
    Bad,      // anything else that is not an amount
};

// On success `digits` holds the amount as digits with at most one point
// ("1234567.89"), what TClaimPrice::FromDigits and TExactDecimal::FromDigits
// take. `text` is UTF-8.
TAmountError ReadAmountText(std::string_view text, std::string &digits);
