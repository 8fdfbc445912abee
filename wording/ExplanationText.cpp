// Built on every keystroke: concatenations go through QStringBuilder.
#define QT_USE_QSTRINGBUILDER
#include "wording/ExplanationText.h"

#include "fees/CourtOrderLimit.h"

#include <QStringList>

#include <charconv>
#include <vector>

namespace {

// Starts with a space because it is appended directly after "НК РФ".
const QString UntilEdition = QStringLiteral(" (ред. до 09.09.2024)");

// Fraction digits shown before the rest is cut with an ellipsis, and whole
// digits of an amount so long that it is past every cap anyway.
constexpr int ShownFractionDigits = 6;
// As a multiple of three it lets ShownAmount keep 13, 14 or 15 digits, depending on whether the
// leading group has one, two or three.
constexpr int ShownWholeDigits = 15;

// Takes digits only: a sign would be counted as a digit and shift the groups. An empty input gives
// an empty string.
template <class Digits>
QString GroupDigits(Digits digits)
{
    const qsizetype count = digits.size();
    // The length is exact, one separator for each full group after the first: 7 digits need 7 + 6
    // / 3 = 9 characters. The buffer starts uninitialised, so the loop has to fill every place.
    QString grouped(count + (count - 1) / 3, Qt::Uninitialized);
    QChar *out = grouped.data();
    for (qsizetype i = 0; i < count; ++i) {
        // Groups are counted from the right. In "1234567" the separator falls before i = 1 with
        // six digits left and before i = 4 with three left, giving "1 234 567".
        if (i > 0 && (count - i) % 3 == 0)
            *out++ = NoBreak;
        *out++ = QChar(digits[i]);
    }
    return grouped;
}

// Takes the digits after the point, without the point. No digits means no comma either, so "12."
// reads "12". Longer fractions are cut, not rounded: "1234567" becomes ",123456…".
template <class Digits>
QString ShownFraction(Digits fraction)
{
    if (fraction.isEmpty())
        return {};
    if (fraction.size() > ShownFractionDigits)
        return QLatin1Char(',') + fraction.left(ShownFractionDigits).toString() + QChar(0x2026);
    return QLatin1Char(',') + fraction.toString();
}

} // namespace

// Turns "12345.5" into "12 345,5". The value must not be negative, since GroupDigits has no place
// for a sign.
QString ShownDecimal(const TExactDecimal &value)
{
    const std::string text = value.ToString();
    // This is a view into text, which is why the string is held in a named variable for the whole
    // function.
    const QLatin1StringView plain(text.data(), qsizetype(text.size()));
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        return GroupDigits(plain);
    return GroupDigits(plain.left(point)) + ShownFraction(plain.mid(point + 1));
}

// Sub-points of one point of one article are named together: "пп. 19 и 20 п. 1 ст. 333.19".
QString ComposeProvisionText(std::span<const TProvision> units, bool untilEdition)
{
    // A sub-point of zero means the provision has none, and it is left out of the list; with no
    // sub-points at all the "пп." part disappears.
    QStringList subPoints;
    for (const TProvision &unit : units)
        if (unit.SubPoint > 0)
            subPoints << QString::number(unit.SubPoint);
    // At least one unit is required. Article and point are read from the first unit only, so units
    // from different points would be cited under the wrong one.
    const TProvision &first = units.front();
    QString text;
    if (!subPoints.isEmpty())
        text += QStringLiteral("пп.") + NoBreak + subPoints.join(QStringLiteral(" и ")) + QLatin1Char(' ');
    if (first.Point > 0)
        text += QStringLiteral("п.") + NoBreak + QString::number(first.Point) + QLatin1Char(' ');
    text += QStringLiteral("ст.") + NoBreak + QString::fromLatin1(first.Article) + QStringLiteral(" НК РФ");
    if (untilEdition)
        text += UntilEdition;
    return text;
}

// A provision's words are asked for on every keystroke and the tables are
// fixed: compose each once (the texts are built on the UI thread only).
QString ProvisionText(const TProvision &unit, bool untilEdition)
{
    struct TCached {
        TProvision Unit;
        bool UntilEdition;
        QString Text;
    };
    // Holds one entry for each provision and edition flag asked for, searched in sequence. There
    // is no lock, so the function must stay on one thread. Articles are compared by address, so
    // the same text at another address only adds a second entry with the same words.
    static std::vector<TCached> cache;
    for (const TCached &entry : cache)
        if (entry.Unit.Article == unit.Article && entry.Unit.Point == unit.Point
            && entry.Unit.SubPoint == unit.SubPoint && entry.UntilEdition == untilEdition)
            return entry.Text;
    cache.push_back({unit, untilEdition, ComposeProvisionText({&unit, 1}, untilEdition)});
    // Returned by value, so a caller's text stays valid when a later push_back moves the entries.
    return cache.back().Text;
}

// "800 + 3 % × (50 000 − 20 000)", "4 % × 5 000", or the flat first bracket "4 000".
QString BracketFormula(const TDutyBracket &bracket, const QString &amount)
{
    // A zero rate makes the duty a fixed sum, so the amount does not appear in the formula at all.
    if (bracket.Rate == 0)
        return GroupedRoubles(bracket.Fixed);
    QString product = ShownRate(bracket.Rate) + Times;
    // A bracket that starts from zero multiplies the amount itself; subtracting zero in
    // parentheses would add nothing.
    product += bracket.Above == 0 ? amount
                                  : QLatin1Char('(') + amount + Minus + GroupedRoubles(bracket.Above) + QLatin1Char(')');
    return bracket.Fixed == 0 ? product : GroupedRoubles(bracket.Fixed) + QStringLiteral(" + ") + product;
}

// The bracket must be an element of this scale's own Brackets, since its index comes from pointer
// subtraction; a copy would give a meaningless index. The last bracket yields nullptr.
static const TDutyBracket *NextBracket(const TDutyScale &scale, const TDutyBracket *bracket)
{
    const auto index = std::size_t(bracket - scale.Brackets.data()) + 1;
    return index < scale.Brackets.size() ? &scale.Brackets[index] : nullptr;
}

// The claim duty by the scale: the formula, its value, and the floor or cap that stood.
QString ScaleArithmetic(const TDutyScale &scale, const TScaleResult &result, const TClaimPrice &price,
                        const QString &amount)
{
    const TDutyBracket &bracket = *result.Bracket;
    const QString formula = BracketFormula(bracket, amount);
    // Comes before anything that prints result.Formula: for such a price only the formula and the
    // cap are shown, without a computed value between them.
    if (price.BeyondCaps)
        return formula + QStringLiteral(", но не более ") + GroupedRoubles(scale.Cap);
    // A flat bracket has nothing to compute, so it names its upper bound, taken from where the
    // next bracket begins: with Fixed 4 000 and the next one above 100 000 it reads "цена иска до
    // 100 000 — 4 000". Without a next bracket the figure stands alone.
    if (bracket.Rate == 0) {
        const TDutyBracket *next = NextBracket(scale, &bracket);
        return next ? QStringLiteral("цена иска до ") + GroupedRoubles(next->Above) + QStringLiteral(" — ") + formula
                    : formula;
    }
    // Formula is the value before the limits, so the reader sees why a limit applied: "4 % × 5 000
    // = 200, но не менее 300".
    QString text = formula + QStringLiteral(" = ") + ShownDecimal(result.Formula);
    if (result.Floored)
        text += QStringLiteral(", но не менее ") + GroupedRoubles(scale.Floor);
    if (result.Capped)
        text += QStringLiteral(", но не более ") + GroupedRoubles(scale.Cap);
    return text;
}

// The claim duty as an operand of a further step: the formula where it stood
// unlimited, else the figure that stood.
QString ScaleOperand(const TScaleResult &result, const TClaimPrice &price, const QString &amount)
{
    const TDutyBracket &bracket = *result.Bracket;
    // Where a limit decided the duty, the formula would give a different number, so the operand is
    // the final Duty.
    if (price.BeyondCaps || result.Floored || result.Capped)
        return ShownDecimal(result.Duty);
    const QString formula = BracketFormula(bracket, amount);
    // The parentheses make a preceding share apply to the whole formula, as in "50 % × (800 + 3 %
    // × (50 000 − 20 000))". A flat figure needs none.
    return bracket.Rate != 0 ? QLatin1Char('(') + formula + QLatin1Char(')') : formula;
}

// The caller must pass the same edition, court and price that duty was computed from; nothing is
// recomputed here except the half of the claim duty.
TExplained ExplainFirstInstance(const TDutyEdition &edition, TCourtKind court, const TClaimPrice &price,
                                const QString &amount, const TFirstInstanceDuty &duty, bool untilEdition)
{
    const TCourtSchedule &schedule = edition.Court(court);
    if (!duty.Order)
        return {ProvisionText(schedule.Claim.Provision, untilEdition),
                ScaleArithmetic(schedule.Claim, duty.Claim, price, amount)};
    // 5000 hundredths of a per cent reads "50 %" and must agree with Half() on the same line. The
    // value shown is the half before the minimum, which is added as a separate remark when it
    // applied.
    QString text = ShownRate(5000) + Times + ScaleOperand(duty.Claim, price, amount) + QStringLiteral(" = ")
                   + ShownDecimal(duty.Claim.Duty.Half());
    if (duty.OrderMinimum)
        text += QStringLiteral(", но не менее ") + GroupedRoubles(schedule.Order.Minimum);
    return {ProvisionText(schedule.Order.Provision, untilEdition), text};
}

// Does not round: roubles must already be the rounded form of exact. A whole result is returned
// unchanged, with no arrow.
QString WithRounding(const QString &arithmetic, const TExactDecimal &exact, std::int64_t roubles)
{
    return exact.IsWhole() ? arithmetic : arithmetic + Arrow + GroupedRoubles(roubles);
}

// Uses Arithmetic as it is, so WithRounding has to be applied before this call if the arrow is
// wanted.
QString CalculatedSentence(const QString &sum, const TExplained &explained)
{
    return QStringLiteral("Государственная пошлина в размере ") + sum + QStringLiteral(" руб. рассчитана по ")
           + explained.Provision + QStringLiteral(": ") + explained.Arithmetic + QLatin1Char('.');
}

QString GroupedRoubles(std::int64_t roubles)
{
    // The longest 64-bit value takes 20 characters with its sign. to_chars writes no terminator,
    // so the view below is built from the end pointer.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, roubles).ptr;
    const QLatin1StringView digits(buffer, end - buffer);
    // The ASCII minus is cut off and a typographic one put in front after grouping, so that it is
    // not counted as a digit.
    if (roubles < 0)
        return QChar(0x2212) + GroupDigits(digits.mid(1));
    return GroupDigits(digits);
}

QString ShownAmount(const QString &filtered)
{
    const qsizetype point = filtered.indexOf(QLatin1Char('.'));
    QStringView whole = QStringView(filtered).left(point < 0 ? filtered.size() : point);
    // Stops at the last character, so "007" reads "7" and "000" reads "0".
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole = whole.mid(1);
    // Text that begins with the point has no whole part: ".5" reads "0,5", and an empty field
    // reads "0".
    if (whole.isEmpty() || whole == QLatin1String("0"))
        whole = u"0";
    if (whole.size() > ShownWholeDigits) {
        // Cut at a group boundary of the whole number, so that each group shown
        // keeps its place: 1 111 111 110 111 111 reads "1 111 111 110 111…",
        // never "111 111 111 011 111…", which would be a different number.
        const qsizetype lead = (whole.size() - 1) % 3 + 1;
        // With 16 digits lead is 1, and 1 + 14 / 3 * 3 = 13 digits are kept. The fraction is
        // dropped, as the ellipsis already marks the cut.
        return GroupDigits(whole.left(lead + (ShownWholeDigits - lead) / 3 * 3)) + QChar(0x2026);
    }
    return GroupDigits(whole) + (point < 0 ? QString() : ShownFraction(QStringView(filtered).mid(point + 1)));
}

// Expects a rate that is not negative, because the remainder is turned into digits directly.
QString ShownRate(std::int32_t hundredthsPercent)
{
    // "3 %", "2,5 %", "0,35 %": whole per cents, then up to two decimals.
    char buffer[24];
    char *end = std::to_chars(buffer, buffer + 12, hundredthsPercent / 100).ptr;
    // 250 leaves 50 and gives "2,5"; 35 gives "0,35"; 5 gives "0,05". The tens digit is written
    // even when it is zero, while a trailing zero is dropped.
    if (const int rest = hundredthsPercent % 100) {
        *end++ = ',';
        *end++ = char('0' + rest / 10);
        if (rest % 10)
            *end++ = char('0' + rest % 10);
    }
    return QLatin1StringView(buffer, end - buffer) + NoBreak + QLatin1Char('%');
}


QString CourtOrderLimitNote(TCourtKind court, const TClaimPrice &price, const QString &amount)
{
    if (!IsPastCourtOrderLimit(court, price))
        return {};
    // The limit is dereferenced without a null check of its own, so the check above must stay
    // first.
    const TCourtOrderLimit &limit = *CourtOrderLimitFor(court);
    const TDutyEdition &edition = EditionFrom2024;
    // The false asks for the duty on an ordinary claim, not on the order, since that is what would
    // be paid instead.
    const TFirstInstanceDuty claim = FirstInstanceDuty(edition, court, price, false);
    return QStringLiteral("Судебный приказ выдаётся только по требованиям до ") + GroupedRoubles(limit.Roubles)
           + QStringLiteral(" руб. (") + QString::fromUtf8(limit.Provision) + QStringLiteral("). При цене ") + amount
           + QStringLiteral(" подаётся иск: пошлина ") + GroupedRoubles(claim.Roubles) + QStringLiteral(" руб. (")
           + ProvisionText(edition.Court(court).Claim.Provision, false) + QStringLiteral(").");
}
