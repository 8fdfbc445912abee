// Built on every keystroke: concatenations go through QStringBuilder.
#define QT_USE_QSTRINGBUILDER
#include "app/DutyExplanation.h"

#include <QStringList>

#include <charconv>
#include <span>

#include <vector>

namespace {

// Joins digit groups, and abbreviations such as "п." with their numbers, so that a line break
// cannot part them.
const QChar NoBreak(0x00A0);
const QString Minus = QStringLiteral(" \u2212 ");
const QString Times = QStringLiteral(" \u00d7 ");
const QString Arrow = QStringLiteral(" \u2192 ");
const QString UntilEdition = QStringLiteral(" (ред. до 09.09.2024)");

// Fraction digits shown before the rest is cut with an ellipsis, and whole
// digits of an amount so long that it is past every cap anyway.
constexpr int ShownFractionDigits = 6;
constexpr int ShownWholeDigits = 15;

// Takes a Latin-1 or a UTF-16 view. The digits must come without sign or point, because each
// character counts towards the groups of three.
template <class Digits>
QString GroupDigits(Digits digits)
{
    const qsizetype count = digits.size();
    // Seven digits need 7 + 6 / 3 = 9 characters. The string starts uninitialised, so the loop
    // must fill exactly this length; no digits at all give a length of 0.
    QString grouped(count + (count - 1) / 3, Qt::Uninitialized);
    QChar *out = grouped.data();
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            *out++ = NoBreak;
        *out++ = QChar(digits[i]);
    }
    return grouped;
}

template <class Digits>
QString ShownFraction(Digits fraction)
{
    // An amount that ends in its point, such as "12.", gets no comma.
    if (fraction.isEmpty())
        return {};
    // The rest is cut, not rounded: "1234567" becomes ",123456…", while exactly six digits stay
    // whole.
    if (fraction.size() > ShownFractionDigits)
        return QLatin1Char(',') + fraction.left(ShownFractionDigits).toString() + QChar(0x2026);
    return QLatin1Char(',') + fraction.toString();
}

QString ShownDecimal(const TExactDecimal &value)
{
    const std::string text = value.ToString();
    // The view borrows the bytes of text, which has to stay alive until the grouped copy is built.
    // A leading minus would be counted as a digit, so the value must not be negative.
    const QLatin1StringView plain(text.data(), qsizetype(text.size()));
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if (point < 0)
        return GroupDigits(plain);
    return GroupDigits(plain.left(point)) + ShownFraction(plain.mid(point + 1));
}

// Sub-points of one point of one article are named together: "пп. 19 и 20 п. 1 ст. 333.19".
QString ComposeProvisionText(std::span<const TProvision> units, bool untilEdition)
{
    QStringList subPoints;
    for (const TProvision &unit : units)
        if (unit.SubPoint > 0)
            subPoints << QString::number(unit.SubPoint);
    // Point and article are taken from the first unit for the whole list, so the list must not be
    // empty and its units must share both. Only the sub-points are gathered from every unit, and a
    // SubPoint of 0 adds none.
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
    // The edition flag is part of the key because the same provision gets an extra note in the
    // older edition. Texts are handed out by value, so growth of the vector cannot harm one
    // already returned.
    static std::vector<TCached> cache;
    for (const TCached &entry : cache)
        if (entry.Unit.Article == unit.Article && entry.Unit.Point == unit.Point
            && entry.Unit.SubPoint == unit.SubPoint && entry.UntilEdition == untilEdition)
            return entry.Text;
    cache.push_back({unit, untilEdition, ComposeProvisionText({&unit, 1}, untilEdition)});
    return cache.back().Text;
}

// "800 + 3 % × (50 000 − 20 000)", "4 % × 5 000", or the flat first bracket "4 000".
QString BracketFormula(const TDutyBracket &bracket, const QString &amount)
{
    // A rate of 0 marks a flat bracket: its fixed sum is the whole duty and the amount is not
    // mentioned.
    if (bracket.Rate == 0)
        return GroupedRoubles(bracket.Fixed);
    // Rate is in hundredths of a per cent. Rate 400 with Above 0 and Fixed 0 on "5 000" gives "4 %
    // × 5 000"; a non-zero Above adds the subtraction in brackets, a non-zero Fixed the leading
    // sum.
    QString product = ShownRate(bracket.Rate) + Times;
    product += bracket.Above == 0 ? amount
                                  : QLatin1Char('(') + amount + Minus + GroupedRoubles(bracket.Above) + QLatin1Char(')');
    return bracket.Fixed == 0 ? product : GroupedRoubles(bracket.Fixed) + QStringLiteral(" + ") + product;
}

const TDutyBracket *NextBracket(const TDutyScale &scale, const TDutyBracket *bracket)
{
    // The index comes from pointer arithmetic, so bracket must point into this scale's own
    // Brackets, not to a copy. The last bracket has no successor and gives null.
    const auto index = std::size_t(bracket - scale.Brackets.data()) + 1;
    return index < scale.Brackets.size() ? &scale.Brackets[index] : nullptr;
}

// The claim duty by the scale: the formula, its value, and the floor or cap that stood.
QString ScaleArithmetic(const TDutyScale &scale, const TScaleResult &result, const TClaimPrice &price,
                        const QString &amount)
{
    const TDutyBracket &bracket = *result.Bracket;
    const QString formula = BracketFormula(bracket, amount);
    // For a price beyond the caps only the formula and the cap are shown; this returns before
    // result.Formula would be printed.
    if (price.BeyondCaps)
        return formula + QStringLiteral(", но не более ") + GroupedRoubles(scale.Cap);
    // A flat bracket has no calculation to show, so its upper limit is named instead, which is
    // where the next bracket begins. If the flat bracket is the last one, the sum stands alone.
    if (bracket.Rate == 0) {
        const TDutyBracket *next = NextBracket(scale, &bracket);
        return next ? QStringLiteral("цена иска до ") + GroupedRoubles(next->Above) + QStringLiteral(" — ") + formula
                    : formula;
    }
    // The formula's own value comes first and the limit after it: 4 % of 5 000 with a floor of 400
    // reads "4 % × 5 000 = 200, но не менее 400".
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
    // Once a limit has replaced the formula's value, repeating the formula would make the next
    // step's arithmetic wrong, so the resulting duty is used.
    if (price.BeyondCaps || result.Floored || result.Capped)
        return ShownDecimal(result.Duty);
    const QString formula = BracketFormula(bracket, amount);
    // The brackets keep a following factor or subtraction applied to the whole formula, as in "50
    // % × (800 + 3 % × (50 000 − 20 000))". A flat sum needs none.
    return bracket.Rate != 0 ? QLatin1Char('(') + formula + QLatin1Char(')') : formula;
}

// The two halves stay apart until the end, so that a caller can still extend the arithmetic with
// the rounding step or set the provision elsewhere in a sentence.
struct TExplained {
    QString Provision;
    QString Arithmetic;
    QString How() const { return Provision + QStringLiteral(": ") + Arithmetic; }
};

TExplained ExplainFirstInstance(const TDutyEdition &edition, TCourtKind court, const TClaimPrice &price,
                                const QString &amount, const TFirstInstanceDuty &duty, bool untilEdition)
{
    const TCourtSchedule &schedule = edition.Court(court);
    if (!duty.Order)
        return {ProvisionText(schedule.Claim.Provision, untilEdition),
                ScaleArithmetic(schedule.Claim, duty.Claim, price, amount)};
    // The 5000 only words the rate as "50 %"; the value beside it comes from Half(). The two must
    // be changed together. The claim duty enters as an operand, with its own floor or cap already
    // applied.
    QString text = ShownRate(5000) + Times + ScaleOperand(duty.Claim, price, amount) + QStringLiteral(" = ")
                   + ShownDecimal(duty.Claim.Duty.Half());
    if (duty.OrderMinimum)
        text += QStringLiteral(", но не менее ") + GroupedRoubles(schedule.Order.Minimum);
    return {ProvisionText(schedule.Order.Provision, untilEdition), text};
}

QString WithRounding(const QString &arithmetic, const TExactDecimal &exact, std::int64_t roubles)
{
    // Nothing is rounded here: the arrow only leads from the exact value to the roubles the caller
    // passes, and a whole value needs no such step. The texts for the edition until 2024 do not
    // use this and end with the exact figure.
    return exact.IsWhole() ? arithmetic : arithmetic + Arrow + GroupedRoubles(roubles);
}

QString ComplaintWords(TComplaintKind kind)
{
    // Nominative forms, for lists of the kind "complaint — sum". A new kind needs a case here and
    // in ComplaintWordsFor; without one it gets an empty text.
    switch (kind) {
    case TComplaintKind::Appeal: return QStringLiteral("апелляционная жалоба");
    case TComplaintKind::Cassation: return QStringLiteral("кассационная жалоба");
    case TComplaintKind::AppealOrCassation: return QStringLiteral("апелляционная или кассационная жалоба");
    case TComplaintKind::Supervisory: return QStringLiteral("надзорная жалоба");
    }
    return {};
}

QString ComplaintWordsFor(TComplaintKind kind)
{
    // The same kinds in the accusative after "за", as the full sentence of FlatSentence needs
    // them.
    switch (kind) {
    case TComplaintKind::Appeal: return QStringLiteral("за апелляционную жалобу");
    case TComplaintKind::Cassation: return QStringLiteral("за кассационную жалобу");
    case TComplaintKind::AppealOrCassation: return QStringLiteral("за апелляционную или кассационную жалобу");
    case TComplaintKind::Supervisory: return QStringLiteral("за надзорную жалобу");
    }
    return {};
}

// Keeps the order of the fees, since ComposeProvisionText reads point and article from the first
// one.
std::vector<TProvision> ProvisionsOf(std::span<const TFlatFee> fees)
{
    std::vector<TProvision> units;
    for (const TFlatFee &fee : fees)
        units.push_back(fee.Provision);
    return units;
}

// With several fees the result is a list and not one number: 100 and 200 give "100 / 200".
QString FlatSums(std::span<const TFlatFee> fees, bool isCompany)
{
    QStringList sums;
    for (const TFlatFee &fee : fees)
        sums << GroupedRoubles(FeeFor(fee, isCompany));
    return sums.join(QStringLiteral(" / "));
}

TExplained ExplainFlat(std::span<const TFlatFee> fees, bool isCompany, bool untilEdition)
{
    QStringList parts;
    for (const TFlatFee &fee : fees)
        parts << ComplaintWords(fee.Kind) + QStringLiteral(" — ") + GroupedRoubles(FeeFor(fee, isCompany));
    // All provisions are named once in front, the sums follow in the same order. The fees must not
    // be empty, because the composed text needs a first provision.
    return {ComposeProvisionText(ProvisionsOf(fees), untilEdition), parts.join(QStringLiteral(", "))};
}

QString FlatSentence(std::span<const TFlatFee> fees, bool isCompany)
{
    // The verb stands only after the first complaint; parts is still empty while that first entry
    // is being composed. Unlike in ExplainFlat, each sum carries its own provision in brackets.
    QStringList parts;
    for (const TFlatFee &fee : fees)
        parts << ComplaintWordsFor(fee.Kind) + (parts.isEmpty() ? QStringLiteral(" составляет ") : QStringLiteral(" — "))
                     + GroupedRoubles(FeeFor(fee, isCompany)) + QStringLiteral(" руб. (")
                     + ProvisionText(fee.Provision, false) + QLatin1Char(')');
    return QStringLiteral("Государственная пошлина ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

const QString NoInstance = QStringLiteral("Инстанция не выбрана");
// Built from NoInstance during static initialisation, so it has to stay below it in this file.
const QString NoInstanceSentence = NoInstance + QStringLiteral(": государственная пошлина не рассчитана.");

QString CalculatedSentence(const QString &sum, const TExplained &explained)
{
    return QStringLiteral("Государственная пошлина в размере ") + sum + QStringLiteral(" руб. рассчитана по ")
           + explained.Provision + QStringLiteral(": ") + explained.Arithmetic + QLatin1Char('.');
}

QString UnchangedSentence(const QString &how)
{
    return QStringLiteral("Размер государственной пошлины не изменился (") + how + QStringLiteral(").");
}

TClaimPrice PriceOf(const QString &filtered)
{
    return TClaimPrice::FromDigits(filtered.toStdString());
}

// The duty on one amount for the change screens: exact figure and how it is named.
struct TChangeSide {
    TFirstInstanceDuty Duty;
    QString Amount;
};

TChangeSide ChangeSide(const TDutyEdition &edition, TCourtKind court, const QString &filtered)
{
    // The order flag is fixed to false: the change screens compare full claim duties, whatever
    // choice.Order says.
    return {FirstInstanceDuty(edition, court, PriceOf(filtered), false), ShownAmount(filtered)};
}

QString ChangeArithmetic(const QString &before, const QString &after, const QString &amountBefore,
                         const QString &amountAfter, const QString &difference, bool rises, bool same)
{
    QString text = before + QStringLiteral(" при цене иска ") + amountBefore + QStringLiteral(", ") + after
                   + QStringLiteral(" при цене иска ") + amountAfter;
    // The larger figure goes first, so the printed difference has no sign: 4 000 before and 10 000
    // after give "10 000 − 4 000 = 6 000". Equal figures get no subtraction.
    if (!same)
        text += QStringLiteral("; ") + (rises ? after : before) + Minus + (rises ? before : after)
                + QStringLiteral(" = ") + difference;
    return text;
}

QString FixedSizeArithmetic(const TExplained &flat)
{
    return flat.Arithmetic + QStringLiteral(" независимо от цены иска");
}

} // namespace

QString GroupedRoubles(std::int64_t roubles)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room and its error code is not needed.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, roubles).ptr;
    const QLatin1StringView digits(buffer, end - buffer);
    // The sign is taken off before grouping, or it would count as a digit: -123456 becomes "−123
    // 456".
    if (roubles < 0)
        return QChar(0x2212) + GroupDigits(digits.mid(1));
    return GroupDigits(digits);
}

QString ShownAmount(const QString &filtered)
{
    const qsizetype point = filtered.indexOf(QLatin1Char('.'));
    QStringView whole = QStringView(filtered).left(point < 0 ? filtered.size() : point);
    // Leading zeros go, but one digit stays: "007" becomes "7" and "000" becomes "0".
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole = whole.mid(1);
    // An empty whole part, as in "" or ".5", is shown as zero, so ".5" reads "0,5".
    if (whole.isEmpty() || whole == QLatin1String("0"))
        whole = u"0";
    // Past 15 whole digits only the first 15 are shown with an ellipsis, and the fraction is
    // dropped altogether.
    if (whole.size() > ShownWholeDigits)
        return GroupDigits(whole.left(ShownWholeDigits)) + QChar(0x2026);
    return GroupDigits(whole) + (point < 0 ? QString() : ShownFraction(QStringView(filtered).mid(point + 1)));
}

QString ShownRate(std::int32_t hundredthsPercent)
{
    // "3 %", "2,5 %", "0,35 %": whole per cents, then up to two decimals.
    char buffer[24];
    // 250 gives 2 and a rest of 50, shown as "2,5 %"; 5 gives 0 and a rest of 5, shown as "0,05
    // %". The rate must not be negative, since the digits of the rest are made by adding to '0'.
    // The limit of 12 leaves room for the comma and two decimals.
    char *end = std::to_chars(buffer, buffer + 12, hundredthsPercent / 100).ptr;
    if (const int rest = hundredthsPercent % 100) {
        *end++ = ',';
        *end++ = char('0' + rest / 10);
        if (rest % 10)
            *end++ = char('0' + rest % 10);
    }
    return QLatin1StringView(buffer, end - buffer) + NoBreak + QLatin1Char('%');
}

TDutyChoice ChoiceFromIndices(int courtIndex, int instanceIndex, int payerIndex, bool order)
{
    TDutyChoice choice;
    // The indices are combo box rows, so their order must match the cases here. With no row
    // selected (-1) the court becomes Arbitration, the instance None and the payer not a company.
    choice.Court = courtIndex == 0 ? TCourtKind::General : TCourtKind::Arbitration;
    switch (instanceIndex) {
    case 0: choice.Instance = TInstanceKind::First; break;
    case 1: choice.Instance = TInstanceKind::AppealOrCassation; break;
    case 2: choice.Instance = TInstanceKind::Supervisory; break;
    default: choice.Instance = TInstanceKind::None; break;
    }
    choice.IsCompany = payerIndex == 1;
    choice.Order = order;
    return choice;
}

TDutyBlock DescribeCurrentDuty(const QString &amount, const TDutyChoice &choice)
{
    const TDutyEdition &edition = EditionFrom2024;
    if (choice.Instance == TInstanceKind::None)
        return {QStringLiteral("0"), NoInstance, NoInstanceSentence};
    // Complaint fees are flat, so this branch returns without reading the amount.
    if (choice.Instance != TInstanceKind::First) {
        const auto fees = FlatFees(edition, choice.Court, choice.Instance);
        return {FlatSums(fees, choice.IsCompany), ExplainFlat(fees, choice.IsCompany, false).How(),
                FlatSentence(fees, choice.IsCompany)};
    }
    const TClaimPrice price = PriceOf(amount);
    const TFirstInstanceDuty duty = FirstInstanceDuty(edition, choice.Court, price, choice.Order);
    TExplained explained = ExplainFirstInstance(edition, choice.Court, price, ShownAmount(amount), duty, false);
    // The rounding step must be added before How() and the sentence are composed, so that both
    // texts carry it.
    explained.Arithmetic = WithRounding(explained.Arithmetic, duty.Exact, duty.Roubles);
    const QString sum = GroupedRoubles(duty.Roubles);
    return {sum, explained.How(), CalculatedSentence(sum, explained)};
}

TChangeBlock DescribeCurrentChange(const QString &before, const QString &after, const TDutyChoice &choice)
{
    const TDutyEdition &edition = EditionFrom2024;
    TChangeBlock block;
    // Preset to the unchanged case. The early returns below keep both values, and Result is
    // replaced only when the rounded duties differ.
    block.Result = QStringLiteral("Размер госпошлины не изменился");
    block.Difference = QStringLiteral("0");
    if (choice.Instance == TInstanceKind::None) {
        block.Before = block.After = QStringLiteral("0");
        block.How = NoInstance;
        block.Copy = NoInstanceSentence;
        return block;
    }
    if (choice.Instance != TInstanceKind::First) {
        const auto fees = FlatFees(edition, choice.Court, choice.Instance);
        const TExplained flat = ExplainFlat(fees, choice.IsCompany, false);
        block.Before = block.After = FlatSums(fees, choice.IsCompany);
        block.How = flat.Provision + QStringLiteral(": ") + FixedSizeArithmetic(flat);
        block.Copy = UnchangedSentence(block.How);
        return block;
    }
    const TChangeSide first = ChangeSide(edition, choice.Court, before);
    const TChangeSide second = ChangeSide(edition, choice.Court, after);
    // The comparison uses the rounded duties, so a change that rounding swallows counts as none.
    // DescribeChangeUntil2024 compares exact values instead.
    const std::int64_t from = first.Duty.Roubles;
    const std::int64_t to = second.Duty.Roubles;
    block.Before = GroupedRoubles(from);
    block.After = GroupedRoubles(to);
    block.Difference = GroupedRoubles(to > from ? to - from : from - to);
    const QString provision = ProvisionText(edition.Court(choice.Court).Claim.Provision, false);
    block.How = provision + QStringLiteral(": ")
                + ChangeArithmetic(block.Before, block.After, first.Amount, second.Amount, block.Difference,
                                   to > from, to == from);
    if (to == from) {
        block.Copy = UnchangedSentence(block.How);
        return block;
    }
    // The direction is told by the words, the difference itself has no sign. The payment button
    // recognises a top-up by the opening "К доплате", so a new wording here must be matched there.
    block.Result = (to > from ? QStringLiteral("К доплате: ") : QStringLiteral("К возврату: ")) + block.Difference;
    block.Copy = QStringLiteral("Государственная пошлина ") + (to > from ? QStringLiteral("к доплате") : QStringLiteral("к возврату"))
                 + QStringLiteral(" составляет ") + block.Difference + QStringLiteral(" руб. (") + block.How
                 + QStringLiteral(").");
    return block;
}

namespace {

TExplained ExplainConsumer(const TDutyEdition &edition, const TClaimPrice &price, const QString &amount,
                           const TConsumerDuty &duty, bool untilEdition)
{
    const TConsumerRule &rule = edition.Consumer;
    // The exemption cites its own provision and has no calculation, only the comparison with the
    // threshold.
    if (duty.Exempt)
        return {ProvisionText(rule.Exemption, untilEdition),
                QStringLiteral("цена иска ") + amount + QStringLiteral(" не превышает ") + GroupedRoubles(rule.Threshold)
                    + QStringLiteral(", пошлина не уплачивается")};
    // The claim duty less the duty at the threshold: operands of 2 000 and 500 would read "2 000 −
    // 500 = 1 500". A formula comes from ScaleOperand already in brackets.
    const QString claim = ScaleOperand(duty.Claim, price, amount);
    return {ProvisionText(rule.Reduction, untilEdition),
            claim + Minus + ShownDecimal(duty.AtThreshold) + QStringLiteral(" = ") + ShownDecimal(duty.Exact)};
}

} // namespace

TDutyBlock DescribeCurrentConsumerDuty(const QString &amount)
{
    const TDutyEdition &edition = EditionFrom2024;
    const TClaimPrice price = PriceOf(amount);
    const TConsumerDuty duty = ConsumerDuty(edition, price);
    const QString shown = ShownAmount(amount);
    TExplained explained = ExplainConsumer(edition, price, shown, duty, false);
    const QString sum = GroupedRoubles(duty.Roubles);
    // Returns before the rounding step, because an exempt claim has no figure to round and its
    // sentence speaks of an exemption instead of a sum.
    if (duty.Exempt)
        return {sum, explained.How(),
                QStringLiteral("Истец освобожден от уплаты государственной пошлины по ") + explained.Provision
                    + QStringLiteral(": ") + explained.Arithmetic + QLatin1Char('.')};
    explained.Arithmetic = WithRounding(explained.Arithmetic, duty.Exact, duty.Roubles);
    return {sum, explained.How(), CalculatedSentence(sum, explained)};
}

QString DescribeDutyUntil2024(const QString &amount, const TDutyChoice &choice)
{
    const TDutyEdition &edition = EditionUntil2024;
    if (choice.Instance == TInstanceKind::None)
        return NoInstance;
    // The older edition yields only the explanation, without a separate sum or a sentence to copy.
    if (choice.Instance != TInstanceKind::First)
        return ExplainFlat(FlatFees(edition, choice.Court, choice.Instance), choice.IsCompany, true).How();
    const TClaimPrice price = PriceOf(amount);
    const TFirstInstanceDuty duty = FirstInstanceDuty(edition, choice.Court, price, choice.Order);
    return ExplainFirstInstance(edition, choice.Court, price, ShownAmount(amount), duty, true).How();
}

QString DescribeChangeUntil2024(const QString &before, const QString &after, const TDutyChoice &choice)
{
    const TDutyEdition &edition = EditionUntil2024;
    if (choice.Instance == TInstanceKind::None)
        return NoInstance;
    if (choice.Instance != TInstanceKind::First) {
        const TExplained flat = ExplainFlat(FlatFees(edition, choice.Court, choice.Instance), choice.IsCompany, true);
        return flat.Provision + QStringLiteral(": ") + FixedSizeArithmetic(flat);
    }
    const TChangeSide first = ChangeSide(edition, choice.Court, before);
    const TChangeSide second = ChangeSide(edition, choice.Court, after);
    const int order = Compare(second.Duty.Exact, first.Duty.Exact);
    // The smaller value is subtracted from the larger, because ShownDecimal cannot group a number
    // with a sign. The direction goes on separately as order > 0.
    const TExactDecimal difference = order > 0 ? second.Duty.Exact - first.Duty.Exact
                                               : first.Duty.Exact - second.Duty.Exact;
    return ProvisionText(edition.Court(choice.Court).Claim.Provision, true) + QStringLiteral(": ")
           + ChangeArithmetic(ShownDecimal(first.Duty.Exact), ShownDecimal(second.Duty.Exact), first.Amount,
                              second.Amount, ShownDecimal(difference), order > 0, order == 0);
}

QString DescribeConsumerDutyUntil2024(const QString &amount)
{
    const TDutyEdition &edition = EditionUntil2024;
    const TClaimPrice price = PriceOf(amount);
    // No rounding is added, so the text ends with the exact duty.
    return ExplainConsumer(edition, price, ShownAmount(amount), ConsumerDuty(edition, price), true).How();
}
