#include "fees/AmountText.h"

#include <array>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of a space at `at` (a plain space, U+00A0, U+2009 or U+202F in
// UTF-8), or 0.
std::size_t SpaceAt(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    if (text[at] == ' ')
        return 1;
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("\xC2\xA0"))
        return 2;
    if (rest.starts_with("\xE2\x80\x89") || rest.starts_with("\xE2\x80\xAF"))
        return 3;
    return 0;
}

// The length of the word at the start of `rest` among `words` (the longer
// forms first), or 0.
template <std::size_t N>
std::size_t WordAt(std::string_view rest, const std::array<std::string_view, N> &words)
{
    for (std::string_view word : words)
        if (rest.starts_with(word))
            return word.size();
    return 0;
}

// The rouble written after an amount: «руб.», «руб», «р.», «р» (either case), «₽».
constexpr std::array<std::string_view, 11> Roubles = {
    "\xD1\x80\xD1\x83\xD0\xB1.", "\xD1\x80\xD1\x83\xD0\xB1", // руб. руб
    "\xD0\xA0\xD1\x83\xD0\xB1.", "\xD0\xA0\xD1\x83\xD0\xB1", // Руб. Руб
    "\xD0\xA0\xD0\xA3\xD0\x91.", "\xD0\xA0\xD0\xA3\xD0\x91", // РУБ. РУБ
    "\xD1\x80.",                 "\xD1\x80",                 // р. р
    "\xD0\xA0.",                 "\xD0\xA0",                 // Р. Р
    "\xE2\x82\xBD",                                          // ₽
};
// The kopecks after the roubles: «коп.», «коп», «к.».
constexpr std::array<std::string_view, 3> Kopecks = {
    "\xD0\xBA\xD0\xBE\xD0\xBF.", "\xD0\xBA\xD0\xBE\xD0\xBF", "\xD0\xBA.",
};

// After the amount's digits: nothing, or the rouble, and after a whole number
// of roubles its kopecks in words («250 000 руб. 50 коп.»), added to `digits`.
bool ReadTail(std::string_view text, std::size_t i, bool whole, std::string &digits)
{
    if (i == text.size())
        return true;
    i += SpaceAt(text, i);
    const std::size_t rouble = WordAt(text.substr(i), Roubles);
    if (rouble == 0)
        return false;
    i += rouble;
    if (i == text.size())
        return true;
    const std::size_t space = SpaceAt(text, i);
    if (!whole || space == 0)
        return false;
    i += space;
    std::string kopecks;
    while (i < text.size() && IsDigit(text[i]) && kopecks.size() < 3)
        kopecks += text[i++];
    if (kopecks.empty() || kopecks.size() > 2)
        return false;
    i += SpaceAt(text, i);
    const std::size_t word = WordAt(text.substr(i), Kopecks);
    if (word == 0 || i + word != text.size())
        return false;
    digits += '.';
    digits += kopecks.size() == 1 ? "0" + kopecks : kopecks;
    return true;
}

TAmountError ReadWholeAmount(std::string_view text, std::string &digits)
{
    std::size_t i = 0;
    while (const std::size_t space = SpaceAt(text, i))
        i += space;
    if (i == text.size())
        return TAmountError::Empty;
    if (text.front() == '-' || text.starts_with("\xE2\x88\x92"))
        return TAmountError::Negative;
    // The whole part: digits, or groups of three after a first of one to
    // three, so that «10 20» is not taken for 1020.
    i = 0;
    std::size_t group = 0;
    bool grouped = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            digits += text[i++];
            ++group;
            continue;
        }
        const std::size_t space = SpaceAt(text, i);
        const bool digitFollows = i + space < text.size() && IsDigit(text[i + space]);
        if (space == 0 || group == 0 || !digitFollows)
            break;
        if (grouped ? group != 3 : group > 3)
            return TAmountError::Bad;
        grouped = true;
        group = 0;
        i += space;
    }
    if (digits.empty() || (grouped && group != 3))
        return TAmountError::Bad;
    const bool whole = !(i < text.size() && (text[i] == '.' || text[i] == ','));
    if (!whole) {
        ++i;
        if (i == text.size() || !IsDigit(text[i]))
            return TAmountError::Bad;
        digits += '.';
        while (i < text.size() && IsDigit(text[i]))
            digits += text[i++];
    }
    return ReadTail(text, i, whole, digits) ? TAmountError::None : TAmountError::Bad;
}

} // namespace

TAmountError ReadAmountText(std::string_view text, std::string &digits)
{
    digits.clear();
    const TAmountError error = ReadWholeAmount(text, digits);
    if (error != TAmountError::None)
        digits.clear();
    return error;
}
