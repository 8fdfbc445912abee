/*
 * Turns the text of a claim's dates, sums, rates, caps and moratorium setting into typed values.
 * Each public reader returns an empty string on success and otherwise a message in Russian naming
 * the value, which the caller can show as it is. The callers cut spaces at the ends beforehand,
 * because a date or a rate with a stray space is refused here.
 */
#include "batchrun/ClaimValues.h"

#include "fees/AmountText.h"

#include <QString>

#include <algorithm>

namespace {

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// The length is passed because a string_view need not end in a zero byte.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Digits with at most one «.» or «,»: a rate's number.
bool ReadPlainNumber(std::string_view text, TExactDecimal &value)
{
    std::string digits;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if ((c == '.' || c == ',') && !point) {
            // A comma is stored as a point, so "0,1" and "0.1" both become "0.1".
            digits += '.';
            point = true;
        } else {
            return false;
        }
    }
    if (std::none_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    value = TExactDecimal::FromDigits(digits);
    return true;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

// DD.MM.YYYY by hand: a batch reads three of them a row.
static QDate ReadDay(std::string_view text)
{
    // The length is checked first, so the fixed positions read below stay within the text.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.')
        return {};
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 3, 6}, lengths[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p)
        for (std::size_t i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9')
                return {};
            parts[p] = parts[p] * 10 + (c - '0');
        }
    // "05.03.2024" gives the parts 5, 3 and 2024. A day the calendar lacks, such as 31.02.2024,
    // makes an invalid QDate, which ReadDayValue then refuses.
    return QDate(parts[2], parts[1], parts[0]);
}

std::string ReadDayValue(std::string_view text, std::string_view what, QDate &day)
{
    day = ReadDay(text);
    if (!day.isValid())
        return std::string(what) + " " + Quoted(text) + ": нужна дата ДД.ММ.ГГГГ";
    return {};
}

std::string ReadMonthValue(std::string_view text, std::string_view what, QDate &month)
{
    // The month is kept as its first day: "03.2024" becomes 01.03.2024.
    month = text.size() == 7 ? QDate::fromString(QStringLiteral("01.") + FromUtf8(text), QStringLiteral("dd.MM.yyyy"))
                             : QDate();
    if (!month.isValid())
        return std::string(what) + " " + Quoted(text) + ": нужен месяц ММ.ГГГГ";
    return {};
}

std::string ReadSumValue(std::string_view text, std::string_view whose, TExactDecimal &sum)
{
    std::string digits;
    switch (ReadAmountText(text, digits)) {
    case TAmountError::None:
        sum = TExactDecimal::FromDigits(digits);
        return {};
    case TAmountError::Empty:
        return "пустая сумма " + std::string(whose);
    case TAmountError::Negative:
        return "отрицательная сумма " + std::string(whose) + ": " + Quoted(text);
    case TAmountError::Bad:
        break;
    }
    return "неверная сумма " + std::string(whose) + ": " + Quoted(text) +
           " — нужны цифры, не более одного разделителя «.» или «,», разряды по три цифры через пробел";
}

std::string ReadDatedSumValue(std::string_view text, std::string_view what, TDatedSum &value)
{
    // The split is at the first «=» and nothing around it is cut, so "01.02.2024 =500" fails as a
    // date of 11 characters.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::string(what) + " " + Quoted(text) + ": нужно ДД.ММ.ГГГГ=СУММА";
    if (std::string problem = ReadDayValue(text.substr(0, equals), what, value.Day); !problem.empty())
        return problem;
    return ReadSumValue(text.substr(equals + 1), std::string(what) + " " + std::string(text.substr(0, equals)),
                        value.Sum);
}

std::string ReadPenaltyRateValue(std::string_view text, TPenaltyTerms &terms)
{
    const std::string problem = "ставка неустойки " + Quoted(text) +
                                ": нужно 0,1% (в день), 36%/year (годовых) или 1/300 (доля ключевой ставки в день)";
    // The length and digit tests come before stoll, which throws on text that is no number. Six
    // digits at most cannot overflow it, and "1/0" is refused; "1/300" sets ShareOf to 300.
    if (text.substr(0, 2) == "1/") {
        const std::string_view share = text.substr(2);
        if (share.empty() || share.size() > 6 ||
            !std::all_of(share.begin(), share.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoll(std::string(share)) == 0)
            return problem;
        terms.Basis = TPenaltyBasis::KeyRateShare;
        terms.ShareOf = std::stoll(std::string(share));
        return {};
    }
    std::string_view number = text;
    TPenaltyBasis basis = TPenaltyBasis::PercentPerDay;
    // "36%/year" leaves "36" and the yearly basis. Without such an ending the basis stays per day,
    // and "0,1%" leaves "0,1".
    for (const std::string_view year : {"%/year", "%/год"})
        if (EndsWith(number, year)) {
            number.remove_suffix(year.size());
            basis = TPenaltyBasis::PercentPerYear;
        }
    if (basis == TPenaltyBasis::PercentPerDay) {
        for (const std::string_view day : {"%/day", "%/день", "%"})
            if (EndsWith(number, day)) {
                number.remove_suffix(day.size());
                break;
            }
        if (number.size() == text.size())
            return problem; // a per cent sign is what tells a rate from a sum
    }
    TExactDecimal percent;
    // A minus, a space before the per cent sign or a zero rate ends here, with `terms` still
    // untouched.
    if (!ReadPlainNumber(number, percent) || !(percent > TExactDecimal()))
        return problem;
    terms.Basis = basis;
    terms.Percent = percent;
    return {};
}

// Sets just Cap and CapValue, so the rate in the same `terms` is kept whichever of the two is read
// first. "10%" becomes a share of the debt with the value 10, "5000" a sum.
std::string ReadCapValue(std::string_view text, TPenaltyTerms &terms)
{
    if (EndsWith(text, "%")) {
        TExactDecimal share;
        if (!ReadPlainNumber(text.substr(0, text.size() - 1), share) || !(share > TExactDecimal()))
            return "предел неустойки " + Quoted(text) + ": нужна сумма или доля долга N%";
        terms.Cap = TPenaltyCap::ShareOfDebt;
        terms.CapValue = share;
        return {};
    }
    TExactDecimal sum;
    if (std::string problem = ReadSumValue(text, "предела неустойки", sum); !problem.empty())
        return problem;
    if (!(sum > TExactDecimal()))
        return "предел неустойки " + Quoted(text) + ": нужна сумма больше нуля";
    terms.Cap = TPenaltyCap::Sum;
    terms.CapValue = sum;
    return {};
}

// Words are matched exactly and an empty text is refused, which is why Compute keeps Auto for an
// empty cell without calling this.
std::string ReadMoratoriumValue(std::string_view text, TMoratoriumSetting &setting)
{
    if (text == "auto")
        setting = TMoratoriumSetting::Auto;
    else if (text == "off")
        setting = TMoratoriumSetting::Off;
    else if (text == "2020")
        setting = TMoratoriumSetting::With2020;
    else
        return "мораторий " + Quoted(text) + ": auto, off или 2020";
    return {};
}
