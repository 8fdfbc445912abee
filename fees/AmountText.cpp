/*
 * Checks an amount written in UTF-8 and copies its digits as text, so nothing is rounded on the
 * way: "1 234,50" becomes "1234.50". After an error the output may hold part of the amount, so the
 * result has to be checked first.
 */
#include "fees/AmountText.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of a space at `at` (a plain space, U+00A0 or U+202F in UTF-8), or 0.
std::size_t SpaceAt(std::string_view text, std::size_t at)
{
    // The position must lie inside the text. The comparisons below stop at its end, so a cut-off
    // sequence is no space.
    if (text[at] == ' ')
        return 1;
    if (text.compare(at, 2, "\xC2\xA0") == 0)
        return 2;
    if (text.compare(at, 3, "\xE2\x80\xAF") == 0)
        return 3;
    return 0;
}

} // namespace

TAmountError ReadAmountText(std::string_view text, std::string &digits)
{
    digits.clear();
    std::size_t i = 0;
    bool onlySpaces = true;
    for (std::size_t k = 0; k < text.size();) {
        const std::size_t space = SpaceAt(text, k);
        if (space == 0) {
            onlySpaces = false;
            break;
        }
        k += space;
    }
    if (onlySpaces)
        return TAmountError::Empty;
    // The blank check above ensures that front() has a character to read. U+2212 counts as a minus
    // too.
    if (text.front() == '-' || text.compare(0, 3, "\xE2\x88\x92") == 0)
        return TAmountError::Negative;
    // The whole part: digits, a space only between two of them.
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            digits += text[i++];
            continue;
        }
        const std::size_t space = SpaceAt(text, i);
        if (space == 0)
            break;
        // Refuses a leading, trailing or doubled space: "12 " is Bad.
        if (digits.empty() || i + space >= text.size() || !IsDigit(text[i + space]))
            return TAmountError::Bad;
        i += space;
    }
    if (digits.empty())
        return TAmountError::Bad;
    if (i == text.size())
        return TAmountError::None;
    if (text[i] != '.' && text[i] != ',')
        return TAmountError::Bad;
    ++i;
    // A separator needs a decimal after it: "5," is Bad.
    if (i == text.size())
        return TAmountError::Bad;
    digits += '.';
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return TAmountError::Bad;
        digits += text[i];
    }
    return TAmountError::None;
}
