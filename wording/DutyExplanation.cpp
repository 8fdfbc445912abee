// Built on every keystroke: concatenations go through QStringBuilder.
#define QT_USE_QSTRINGBUILDER
#include "wording/DutyExplanation.h"

#include "wording/ExplanationText.h"

#include <QStringList>

#include <charconv>
#include <span>

#include <vector>

namespace {

// These words are in the nominative, while ComplaintWordsFor holds the same kinds in the
// accusative after "за", so a new kind needs a case in both. A value outside the four gives an
// empty string.
QString ComplaintWords(TComplaintKind kind)
{
    switch (kind) {
    case TComplaintKind::Appeal: return QStringLiteral("апелляционная жалоба");
    case TComplaintKind::Cassation: return QStringLiteral("кассационная жалоба");
    case TComplaintKind::AppealOrCassation: return QStringLiteral("апелляционная или кассационная жалоба");
    case TComplaintKind::Supervisory: return QStringLiteral("надзорная жалоба");
    }
    return {};
}

// Raises only the first letter, so "апелляционная жалоба" becomes "Апелляционная жалоба". The kind
// has to be one that ComplaintWords knows, because words[0] must exist.
QString ComplaintTitle(TComplaintKind kind)
{
    QString words = ComplaintWords(kind);
    words[0] = words[0].toUpper();
    return words;
}

QString ComplaintWordsFor(TComplaintKind kind)
{
    switch (kind) {
    case TComplaintKind::Appeal: return QStringLiteral("за апелляционную жалобу");
    case TComplaintKind::Cassation: return QStringLiteral("за кассационную жалобу");
    case TComplaintKind::AppealOrCassation: return QStringLiteral("за апелляционную или кассационную жалобу");
    case TComplaintKind::Supervisory: return QStringLiteral("за надзорную жалобу");
    }
    return {};
}

// Keeps the order of the fees, one provision per fee. The result goes to ComposeProvisionText,
// which takes the article and point from the first unit, so the fees must not be empty and should
// share both.
std::vector<TProvision> ProvisionsOf(std::span<const TFlatFee> fees)
{
    std::vector<TProvision> units;
    for (const TFlatFee &fee : fees)
        units.push_back(fee.Provision);
    return units;
}

// Two fees of 3 000 and 5 000 give "3 000 или 5 000"; a single fee gives its bare figure with no
// joining word.
QString FlatSums(std::span<const TFlatFee> fees, bool isCompany)
{
    QStringList sums;
    for (const TFlatFee &fee : fees)
        sums << GroupedRoubles(FeeFor(fee, isCompany));
    // Alternatives, never a sum: the person pays the one of the complaint filed.
    return sums.join(QStringLiteral(" или "));
}

// Joins all provisions into one citation and all fees into one list, such as "апелляционная жалоба
// — 3 000, кассационная жалоба — 5 000". untilEdition affects only the citation; the figures
// depend on the fees and the payer.
TExplained ExplainFlat(std::span<const TFlatFee> fees, bool isCompany, bool untilEdition)
{
    QStringList parts;
    for (const TFlatFee &fee : fees)
        parts << ComplaintWords(fee.Kind) + QStringLiteral(" — ") + GroupedRoubles(FeeFor(fee, isCompany));
    return {ComposeProvisionText(ProvisionsOf(fees), untilEdition), parts.join(QStringLiteral(", "))};
}

// Here each fee carries its own provision, unlike the joint citation of ExplainFlat, and always
// without the edition suffix.
QString FlatSentence(std::span<const TFlatFee> fees, bool isCompany)
{
    // The first part holds the verb and later ones take a dash: "за апелляционную жалобу
    // составляет 3 000 руб. (…), за кассационную жалобу — 5 000 руб. (…)". The list being still
    // empty is what marks the first part.
    QStringList parts;
    for (const TFlatFee &fee : fees)
        parts << ComplaintWordsFor(fee.Kind) + (parts.isEmpty() ? QStringLiteral(" составляет ") : QStringLiteral(" — "))
                     + GroupedRoubles(FeeFor(fee, isCompany)) + QStringLiteral(" руб. (")
                     + ProvisionText(fee.Provision, false) + QLatin1Char(')');
    return QStringLiteral("Государственная пошлина ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

const QString NoInstance = QStringLiteral("Инстанция не выбрана");
// Built from NoInstance, so it must stay defined after it: objects at namespace scope in one
// source file are initialised from top to bottom.
const QString NoInstanceSentence = NoInstance + QStringLiteral(": государственная пошлина не рассчитана.");

// Takes a finished how-line, provision included, and puts it in the parentheses, so the caller
// must not add a full stop to it.
QString UnchangedSentence(const QString &how)
{
    return QStringLiteral("Размер государственной пошлины не изменился (") + how + QStringLiteral(").");
}

// Expects the filtered field text, digits with at most one point, and not the grouped text from
// ShownAmount, which has no-break spaces and a comma.
TClaimPrice PriceOf(const QString &filtered)
{
    return TClaimPrice::FromDigits(filtered.toStdString());
}

// The duty on one amount for the change screens: exact figure and how it is named.
struct TChangeSide {
    TFirstInstanceDuty Duty;
    QString Amount;
};

// The last argument is false for both sides, so a change always compares the duty on a claim; the
// Order flag of the choice plays no part on these screens.
TChangeSide ChangeSide(const TDutyEdition &edition, TCourtKind court, const QString &filtered)
{
    return {FirstInstanceDuty(edition, court, PriceOf(filtered), false), ShownAmount(filtered)};
}

// The three figures arrive already formatted, so whole roubles and exact decimals share this
// wording. rises puts the larger figure first: from 4 000 to 8 500 the tail reads "8 500 − 4 000 =
// 4 500", and in the opposite direction it reads the same.
QString ChangeArithmetic(const QString &before, const QString &after, const QString &amountBefore,
                         const QString &amountAfter, const QString &difference, bool rises, bool same)
{
    QString text = before + QStringLiteral(" при цене иска ") + amountBefore + QStringLiteral(", ") + after
                   + QStringLiteral(" при цене иска ") + amountAfter;
    // With equal figures the subtraction is left out, and neither rises nor difference is read.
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

// Without an instance, or with a flat fee, the result does not depend on the amount, which is not
// even parsed; only the first instance goes through the scale. Order matters only there, and
// IsCompany only for flat fees.
TDutyBlock DescribeCurrentDuty(const QString &amount, const TDutyChoice &choice)
{
    const TDutyEdition &edition = EditionFrom2024;
    if (choice.Instance == TInstanceKind::None)
        return {QStringLiteral("0"), NoInstance, NoInstanceSentence};
    if (choice.Instance != TInstanceKind::First) {
        const auto fees = FlatFees(edition, choice.Court, choice.Instance);
        const TExplained flat = ExplainFlat(fees, choice.IsCompany, false);
        // The values follow the field order of TDutyBlock: the two empty braces are Warning and
        // Figures, and the joint provision comes last. Moving a field in the struct means moving
        // it here.
        TDutyBlock block{FlatSums(fees, choice.IsCompany), flat.How(), FlatSentence(fees, choice.IsCompany), {}, {},
                         flat.Provision};
        // A single fee leaves Figures empty and keeps the how-line of ExplainFlat. With several,
        // only How is rewritten below; Sum, Copy and Provision keep their joint form.
        if (fees.size() > 1) {
            // Each complaint on a line of its own, with its own provision.
            QStringList lines;
            for (const TFlatFee &fee : fees) {
                const QString sum = GroupedRoubles(FeeFor(fee, choice.IsCompany));
                const QString title = ComplaintTitle(fee.Kind);
                const QString provision = ProvisionText(fee.Provision, false);
                block.Figures.push_back({fee.Kind, title, sum,
                                         title + QStringLiteral(": ") + sum + QStringLiteral(" руб. (") + provision
                                             + QLatin1Char(')'),
                                         provision});
                // Reads the line back from the figure just stored, so the block's How and the
                // figures' own How cannot differ.
                lines << block.Figures.back().How;
            }
            block.How = lines.join(QLatin1Char('\n'));
        }
        return block;
    }
    const TClaimPrice price = PriceOf(amount);
    const TFirstInstanceDuty duty = FirstInstanceDuty(edition, choice.Court, price, choice.Order);
    TExplained explained = ExplainFirstInstance(edition, choice.Court, price, ShownAmount(amount), duty, false);
    // Must come before the return, since both How() and CalculatedSentence read Arithmetic; done
    // later, the rounded figure would be absent from the shown line and the copied sentence.
    explained.Arithmetic = WithRounding(explained.Arithmetic, duty.Exact, duty.Roubles);
    const QString sum = GroupedRoubles(duty.Roubles);
    // The limit is looked at only when a court order is chosen. An ordinary claim gets an empty
    // warning whatever its price.
    const QString warning = choice.Order ? CourtOrderLimitNote(choice.Court, price, ShownAmount(amount)) : QString();
    return {sum, explained.How(), CalculatedSentence(sum, explained), warning, {}, explained.Provision};
}

// The figures compared are whole roubles, so Before, After and Difference always agree with each
// other on the screen. DescribeChangeUntil2024 compares exact values instead.
TChangeBlock DescribeCurrentChange(const QString &before, const QString &after, const TDutyChoice &choice)
{
    const TDutyEdition &edition = EditionFrom2024;
    TChangeBlock block;
    // Result and Difference start as "unchanged", which the no-instance, flat-fee and equal-duty
    // returns rely on. Only a real difference replaces Result, at the end.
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
        // A flat fee does not depend on the price, so one text serves both sides and the two
        // amounts are not used.
        block.Before = block.After = FlatSums(fees, choice.IsCompany);
        block.How = flat.Provision + QStringLiteral(": ") + FixedSizeArithmetic(flat);
        block.Copy = UnchangedSentence(block.How);
        return block;
    }
    const TChangeSide first = ChangeSide(edition, choice.Court, before);
    const TChangeSide second = ChangeSide(edition, choice.Court, after);
    const std::int64_t from = first.Duty.Roubles;
    const std::int64_t to = second.Duty.Roubles;
    block.Before = GroupedRoubles(from);
    block.After = GroupedRoubles(to);
    // Always the larger minus the smaller. The direction is told by the words in Result and Copy,
    // not by a sign.
    block.Difference = GroupedRoubles(to > from ? to - from : from - to);
    // Cites the claim scale of the court, matching ChangeSide, which computes both sides as
    // claims.
    const QString provision = ProvisionText(edition.Court(choice.Court).Claim.Provision, false);
    block.How = provision + QStringLiteral(": ")
                + ChangeArithmetic(block.Before, block.After, first.Amount, second.Amount, block.Difference,
                                   to > from, to == from);
    // Two different prices can end in the same whole-rouble duty; that counts as unchanged, and
    // How then shows both prices without a subtraction.
    if (to == from) {
        block.Copy = UnchangedSentence(block.How);
        return block;
    }
    // A higher duty after the change means a payment is due, a lower one means a refund: from 8
    // 500 to 4 000 gives "К возврату: 4 500".
    block.Result = (to > from ? QStringLiteral("К доплате: ") : QStringLiteral("К возврату: ")) + block.Difference;
    block.Copy = QStringLiteral("Государственная пошлина ") + (to > from ? QStringLiteral("к доплате") : QStringLiteral("к возврату"))
                 + QStringLiteral(" составляет ") + block.Difference + QStringLiteral(" руб. (") + block.How
                 + QStringLiteral(").");
    return block;
}

namespace {

// An exempt price cites the exemption and compares the price with the threshold; any other price
// cites the reduction and subtracts duty.AtThreshold from the claim duty. The result stops at the
// exact value, and rounding is left to the caller.
TExplained ExplainConsumer(const TDutyEdition &edition, const TClaimPrice &price, const QString &amount,
                           const TConsumerDuty &duty, bool untilEdition)
{
    const TConsumerRule &rule = edition.Consumer;
    if (duty.Exempt)
        return {ProvisionText(rule.Exemption, untilEdition),
                QStringLiteral("цена иска ") + amount + QStringLiteral(" не превышает ") + GroupedRoubles(rule.Threshold)
                    + QStringLiteral(", пошлина не уплачивается")};
    // ScaleOperand gives either a bracketed formula or the bare figure that a limit left standing,
    // so the subtraction reads correctly in both cases.
    const QString claim = ScaleOperand(duty.Claim, price, amount);
    return {ProvisionText(rule.Reduction, untilEdition),
            claim + Minus + ShownDecimal(duty.AtThreshold) + QStringLiteral(" = ") + ShownDecimal(duty.Exact)};
}

} // namespace

// Warning, Figures and Provision stay empty here; the provision appears only inside How and Copy.
TDutyBlock DescribeCurrentConsumerDuty(const QString &amount)
{
    const TDutyEdition &edition = EditionFrom2024;
    const TClaimPrice price = PriceOf(amount);
    const TConsumerDuty duty = ConsumerDuty(edition, price);
    const QString shown = ShownAmount(amount);
    TExplained explained = ExplainConsumer(edition, price, shown, duty, false);
    const QString sum = GroupedRoubles(duty.Roubles);
    // Returns before WithRounding, because the exemption text is a comparison and has no computed
    // result for an arrow to follow.
    if (duty.Exempt)
        return {sum, explained.How(),
                QStringLiteral("Истец освобожден от уплаты государственной пошлины по ") + explained.Provision
                    + QStringLiteral(": ") + explained.Arithmetic + QLatin1Char('.')};
    explained.Arithmetic = WithRounding(explained.Arithmetic, duty.Exact, duty.Roubles);
    return {sum, explained.How(), CalculatedSentence(sum, explained)};
}

// Gives only the how-line and ends at the exact value: WithRounding is not applied and no court
// order limit is mentioned. The provisions carry the edition suffix.
QString DescribeDutyUntil2024(const QString &amount, const TDutyChoice &choice)
{
    const TDutyEdition &edition = EditionUntil2024;
    if (choice.Instance == TInstanceKind::None)
        return NoInstance;
    if (choice.Instance != TInstanceKind::First)
        return ExplainFlat(FlatFees(edition, choice.Court, choice.Instance), choice.IsCompany, true).How();
    const TClaimPrice price = PriceOf(amount);
    const TFirstInstanceDuty duty = FirstInstanceDuty(edition, choice.Court, price, choice.Order);
    return ExplainFirstInstance(edition, choice.Court, price, ShownAmount(amount), duty, true).How();
}

// Works like DescribeCurrentChange but returns just the how-line, with exact decimals in place of
// whole roubles.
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
    // One comparison drives both the order of the subtraction and the wording. Since it works on
    // exact values, duties that differ only by kopecks still show a difference.
    const int order = Compare(second.Duty.Exact, first.Duty.Exact);
    // The smaller is taken from the larger, so ShownDecimal never receives a negative value here.
    const TExactDecimal difference = order > 0 ? second.Duty.Exact - first.Duty.Exact
                                               : first.Duty.Exact - second.Duty.Exact;
    return ProvisionText(edition.Court(choice.Court).Claim.Provision, true) + QStringLiteral(": ")
           + ChangeArithmetic(ShownDecimal(first.Duty.Exact), ShownDecimal(second.Duty.Exact), first.Amount,
                              second.Amount, ShownDecimal(difference), order > 0, order == 0);
}

// ConsumerDuty and ExplainConsumer must get the same edition, or the threshold in the words would
// not match the one the duty was computed by.
QString DescribeConsumerDutyUntil2024(const QString &amount)
{
    const TDutyEdition &edition = EditionUntil2024;
    const TClaimPrice price = PriceOf(amount);
    return ExplainConsumer(edition, price, ShownAmount(amount), ConsumerDuty(edition, price), true).How();
}
