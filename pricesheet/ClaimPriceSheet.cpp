/*
 * Turns a finished claim calculation into the texts of a price sheet: facts, one table row per
 * period, totals and notes. Two builders, one for interest or a contract penalty and one for
 * housing arrears, fill the same sheet structure from the user's input, the result, the parties
 * and the duty. Small helpers format dates, sums and rates, and others put a row's remark or the
 * closing notes into words. No accrual is worked out here: periods, totals and flags come ready in
 * the result, and only payments, charges and debt additions are summed. The result must belong to
 * the input passed with it, since both are read side by side.
 */
#include "pricesheet/ClaimPriceSheet.h"

#include "claimprice/KeyRateTable.h"
#include "claimprice/Moratoria.h"
#include "wording/ExplanationText.h"

#include <algorithm>


namespace {

// The pattern is fixed, so the user's locale does not change it: 1 March 2026 gives 01.03.2026. An
// invalid date gives an empty string, as QDate does.
QString Day(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The sum goes to text straight from the exact decimal, with two places, and never through a
// double, so large sums keep their kopecks. Table cells use this form without a unit; facts,
// totals and notes use Roubles.
QString Money(const TExactDecimal &value)
{
    return ShownAmount(QString::fromStdString(value.ToFixed(2)));
}

// The unit ends in a full stop. Notes that close with a sum therefore add none of their own.
QString Roubles(const TExactDecimal &value)
{
    return Money(value) + NoBreak + QStringLiteral("руб.");
}

// The rules write a rate with a point and no space («16.00%», «1/300×9.50%»).
QString ShownRateText(const std::string &text)
{
    // By hand, not by patterns: it runs for every row at every key.
    QString shown;
    // A guess at the final length, to spare reallocations; a longer text would simply grow. The
    // size counted is that of the UTF-8 bytes, which is never below the number of UTF-16 units.
    shown.reserve(qsizetype(text.size()) + 8);
    // Decoded before the scan, so that the multiplication sign and the Cyrillic letters, two bytes
    // each in UTF-8, are single characters to the comparisons and the index steps below.
    const QString source = QString::fromStdString(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == QLatin1Char('.'))
            shown += QLatin1Char(',');
        else if (c == QChar(0x00D7))
            shown += QStringLiteral(" × ");
        else if (c == QLatin1Char('%')) {
            shown += NoBreak;
            shown += QLatin1Char('%');
            // The unit is recognised only right after the percent sign, so the slash of a share
            // stays as it is: «1/300×9.50%/день» becomes «1/300 × 9,50 % в день».
            if (source.mid(i + 1).startsWith(QStringLiteral("/день"))) {
                shown += QStringLiteral(" в день");
                // Skips the five characters of the suffix just replaced; the loop's own step then
                // passes the percent sign. The count must match the literal tested above, as the 4
                // below matches its shorter one.
                i += 5;
            } else if (source.mid(i + 1).startsWith(QStringLiteral("/год"))) {
                shown += QStringLiteral(" в год");
                i += 4;
            }
        } else
            shown += c;
    }
    return shown;
}

QString Percent(const TExactDecimal &value)
{
    return ShownDecimal(value) + NoBreak + QLatin1Char('%');
}

// Whatever is not Interest395 gets the penalty title, so a kind added to TAccrualKind needs its
// own branch here, and in the totals of ClaimPriceSheet, which choose the same way.
QString Title(const TClaimInput &input)
{
    return input.Kind == TAccrualKind::Interest395 ? QStringLiteral("Расчёт процентов по ст. 395 ГК РФ")
                                                   : QStringLiteral("Расчёт неустойки по договору");
}

// A row without accrual returns its reason at once and says nothing of the rate. Only an accrual
// row goes on to collect remarks, and it may end up with none, which leaves the cell empty.
QString PeriodNote(const TAccrualPeriod &p)
{
    switch (p.Kind) {
    case TPeriodKind::Moratorium:
        // The decree is named once, in the notes under the table.
        return p.Moratorium == TMoratoriumKind::Of2022 ? QStringLiteral("мораторий 2022 г.: не начисляется")
                                                       : QStringLiteral("мораторий 2020 г.: не начисляется");
    case TPeriodKind::CapReached:
        return QStringLiteral("достигнут предел неустойки: не начисляется");
    case TPeriodKind::Accrual:
        break;
    }
    // A cut by the cap and the origin of the rate are independent, so both may stand in one row,
    // parted by a semicolon. The two origins exclude each other, being values of one field.
    QStringList notes;
    if (p.CutByCap)
        notes << QStringLiteral("до предела неустойки");
    if (p.RateOrigin == TRateOrigin::Given)
        notes << QStringLiteral("ставка вставлена пользователем");
    else if (p.RateOrigin == TRateOrigin::Held)
        notes << QStringLiteral("ставка — по указанию пользователя, что она действовала и позже");
    return notes.join(QStringLiteral("; "));
}

// Builds the contract's terms in two steps, the basis and then the cap. ShareOf 300 with no RateOn
// and no cap reads «1/300 ключевой ставки за каждый день, ставка каждого периода».
QString PenaltyWords(const TPenaltyTerms &terms)
{
    QString words;
    switch (terms.Basis) {
    case TPenaltyBasis::PercentPerDay:
        words = Percent(terms.Percent) + QStringLiteral(" от просроченной суммы за каждый день");
        break;
    case TPenaltyBasis::PercentPerYear:
        words = Percent(terms.Percent) + QStringLiteral(" годовых от просроченной суммы");
        break;
    case TPenaltyBasis::KeyRateShare:
        // The choice stands in brackets because ?: binds more weakly than +. RateOn is read only
        // when set: it means one rate for the whole delay, and its absence means the rate of each
        // period.
        words = QStringLiteral("1/") + QString::number(terms.ShareOf) + QStringLiteral(" ключевой ставки за каждый день")
                + (terms.RateOn ? QStringLiteral(", ставка на ") + Day(*terms.RateOn) + QStringLiteral(" для всей просрочки")
                                : QStringLiteral(", ставка каждого периода"));
        break;
    }
    // CapValue has two meanings, roubles for a Sum cap and percent of the debt for ShareOfDebt, so
    // the unit must be picked by Cap. Other values of Cap add no words.
    if (terms.Cap == TPenaltyCap::Sum)
        words += QStringLiteral("; не более ") + Roubles(terms.CapValue);
    else if (terms.Cap == TPenaltyCap::ShareOfDebt)
        words += QStringLiteral("; не более ") + Percent(terms.CapValue) + QStringLiteral(" суммы долга");
    return words;
}

// The order of appending is the order on the sheet. The source of the rates and the closing remark
// on the consumer fine are always there; the rest depend on what the calculation flagged.
QStringList Notes(const TClaimResult &result)
{
    QStringList notes;
    notes << QStringLiteral("Ставки: ") + QString::fromUtf8(KeyRateSource()) + QLatin1Char('.');
    const TClaimNotes &n = result.Notes;
    if (n.GivenRateUsed)
        notes << QStringLiteral("Использованы ставки, вставленные пользователем со страницы Банка России.");
    if (n.HeldRateUsed)
        notes << QStringLiteral("С %1 по %2 применена последняя известная ставка: пользователь указал, что она действовала и позже.")
                     .arg(Day(n.HeldFrom), Day(n.HeldTo));
    const TMoratorium &m2022 = MoratoriumOf(TMoratoriumKind::Of2022);
    // All three values go into one arg() call, which fills the placeholders in a single pass. A
    // percent sign with a digit inside the provision's text would thus not be taken for a
    // placeholder.
    if (n.Moratorium2022Applied)
        notes << QStringLiteral("С %1 по %2 не начислено: %3; п. 7 постановления Пленума ВС РФ от 24.12.2020 № 44.")
                     .arg(Day(m2022.From), Day(m2022.To), QString::fromUtf8(m2022.Provision));
    if (n.Moratorium2022Off)
        notes << QStringLiteral("Мораторий 2022 г. не применён: пользователь указал, что должник от него отказался.");
    if (n.Moratorium2020Applied)
        notes << QStringLiteral("Применён мораторий 2020 г. (%1): пользователь указал, что должник был в перечне.")
                     .arg(QString::fromUtf8(MoratoriumOf(TMoratoriumKind::Of2020).Provision));
    if (n.CapReached)
        notes << QStringLiteral("Неустойка достигла предела по договору.");
    // Rounding each row and rounding the sum can part ways: three rows of exactly 10.004 show
    // 10,00 each, 30,00 together, while the exact 30.012 gives a total of 30,01. The note keeps a
    // reader who adds up the column from taking that for an error.
    if (n.RowsDifferFromTotal)
        notes << QStringLiteral("Итог — сумма точных значений строк, округлённая до копейки; округлённые строки дают ")
                     + Roubles(n.ShownRowsSum);
    // A default-constructed TExactDecimal serves as zero here, as it does where the sums of
    // payments start.
    if (n.Overpaid > TExactDecimal())
        notes << QStringLiteral("Оплачено больше долга на ") + Roubles(n.Overpaid);
    if (n.OneSource.YearDays)
        notes << QStringLiteral("Сумма за день — долг × ставка ÷ число дней в году этого дня (365 или 366), как в таблицах судов "
                                "(по одному источнику).");
    // One sentence covers both points, so either flag alone brings in the whole of it.
    if (n.OneSource.FromDayAfterDue || n.OneSource.PaymentDayCounted)
        notes << QStringLiteral("Начислено со дня, следующего за сроком оплаты; день оплаты считается днём просрочки "
                                "(ст. 191 и п. 3 ст. 395 ГК РФ; по одному источнику).");
    notes << QStringLiteral("Штраф по Закону о защите прав потребителей и компенсация морального вреда в цену иска не добавлены: "
                            "что просить, решает истец.");
    return notes;
}

// Free days and moratorium rows return early with just the month and the reason. An accrual row
// gets the range of delay days, then the rule that chose the rate, then the rate's origin if the
// user had a part in it.
QString HousingNote(const THousingRow &row, const QString &month)
{
    QString note = QStringLiteral("за ") + month;
    switch (row.Kind) {
    case THousingRowKind::FreeDays:
        return note + QStringLiteral(": дни 1–30 просрочки, не начисляется");
    case THousingRowKind::Free2020:
        return note + QStringLiteral(": постановление Правительства РФ от 02.04.2020 № 424, не начисляется");
    case THousingRowKind::Moratorium2022:
        return note + QStringLiteral(": мораторий 2022 г., не начисляется");
    case THousingRowKind::Accrual:
        break;
    }
    // Both ends are inclusive, hence the minus one: a row that starts on delay day 31 and lasts 60
    // days reads «дни 31–90».
    note += QStringLiteral(", дни %1–%2").arg(row.FirstDelayDay).arg(row.FirstDelayDay + row.Days - 1);
    switch (row.RateRule) {
    case THousingRateRule::Flat2022:
        note += QStringLiteral("; 9,5 % (постановление № 474)");
        break;
    case THousingRateRule::LesserOf95:
        note += QStringLiteral("; меньшая из 9,5 % и ставки на ") + Day(row.RateDay);
        break;
    case THousingRateRule::PaymentDay:
        // The outer brackets make Day apply to both wordings. Paid decides only what RateDay is
        // called: the day of payment, or the day taken for a debt still unpaid.
        note += (row.Paid ? QStringLiteral("; ставка на день оплаты ") : QStringLiteral("; не оплачено, ставка на ")) + Day(row.RateDay);
        break;
    }
    if (row.RateOrigin == TRateOrigin::Given)
        note += QStringLiteral(" (вставлена пользователем)");
    else if (row.RateOrigin == TRateOrigin::Held)
        note += QStringLiteral(" (по указанию пользователя, что она действовала и позже)");
    return note;
}

// Unlike Notes, this list does not end with the remark on the consumer fine; HousingPriceSheet
// appends it.
QStringList HousingNotes(const THousingInput &input, const THousingResult &result)
{
    QStringList notes;
    notes << QStringLiteral("Ставки: ") + QString::fromUtf8(KeyRateSource()) + QStringLiteral("; ставка рефинансирования "
                                                                                              "равна ключевой с 01.01.2016.");
    notes << (input.CapitalRepair ? QStringLiteral("Пени по ч. 14.1 ст. 155 ЖК РФ: 1/300 ставки с 31-го дня просрочки, без ступени 1/130 "
                                                   "(с 31-го дня — по одному источнику).")
                                  : QStringLiteral("Пени по ч. 14 ст. 155 ЖК РФ: дни 1–30 не начисляются, с 31-го по 90-й — 1/300, "
                                                   "с 91-го — 1/130 одной ставки: на день оплаты, неоплаченное — на день расчёта."));
    const THousingNotes &n = result.Notes;
    // Due dates given by the user are gathered first because the note on dates set by law depends
    // on them: with some given, it speaks of the remaining charges only.
    QStringList givenDue;
    for (const THousingCharge &c : input.Charges)
        if (c.Due)
            givenDue << QStringLiteral("за ") + c.Month.toString(QStringLiteral("MM.yyyy")) + QStringLiteral(" — ") + Day(*c.Due);
    if (!givenDue.isEmpty())
        notes << QStringLiteral("Срок оплаты указан пользователем: ") + givenDue.join(QStringLiteral("; ")) + QLatin1Char('.');
    if (n.DueByLaw)
        notes << (givenDue.isEmpty() ? QStringLiteral("Срок оплаты начисления — по закону: 10-е число следующего месяца, с 01.03.2026 — 15-е.")
                                     : QStringLiteral("Срок оплаты остальных начислений — по закону: 10-е число следующего месяца, "
                                                      "с 01.03.2026 — 15-е."));
    if (n.DueMovedFromDayOff)
        notes << QStringLiteral("Срок, пришедшийся на субботу или воскресенье, перенесён на понедельник (ст. 193 ГК РФ; "
                                "праздничные переносы не учтены).");
    // Which order was used is said only where a payment left the choice to the program.
    const bool unnamed = std::any_of(input.Payments.begin(), input.Payments.end(), [](const THousingPayment &p) { return !p.Month; });
    // The flag alone is not enough: a payment without a month must also exist, and with no
    // payments any_of is false. The excess note below needs no such test, as it concerns payments
    // that do name a month.
    if (n.OldestFirstUsed && unnamed)
        notes << QStringLiteral("Оплата без указания месяца отнесена на самое старое неоплаченное начисление: такой порядок "
                                "применён программой, правилом он не установлен.");
    if (n.ExcessOldestFirst)
        notes << QStringLiteral("Оплата сверх начисления названного в ней месяца отнесена на самое старое неоплаченное начисление: "
                                "такой порядок применён программой, правилом он не установлен.");
    if (n.Free2020Applied)
        notes << QStringLiteral("С 06.04.2020 по 01.01.2021 пени не начислялись (постановление Правительства РФ от 02.04.2020 № 424).");
    if (n.Flat2022Applied)
        notes << QStringLiteral("С 28.02.2022 по 31.07.2022 — ставка 9,5 % (постановление Правительства РФ от 26.03.2022 № 474).");
    if (n.LesserOf95Applied)
        notes << QStringLiteral("С 01.08.2022 — меньшая из 9,5 % и ставки на день оплаты (постановления № 1681, 2479, 2382, 329).");
    // The dates here and in the neighbouring notes are typed into the sentences, whereas Notes
    // takes those of the 2022 moratorium from MoratoriumOf. If a period changes in the
    // calculation, these texts must be changed by hand.
    if (n.Moratorium2022Applied)
        notes << QStringLiteral("С 01.04.2022 по 01.10.2022 не начислено на начисления, срок которых наступил до 01.04.2022: мораторий "
                                "(постановление № 497).");
    if (n.Moratorium2022Off)
        notes << QStringLiteral("Мораторий 2022 г. не применён: пользователь указал, что должник от него отказался.");
    // AfterSpecialRates is consulted only under this flag, so the user's choice is mentioned only
    // where it was applied.
    if (n.RuleAfter2026Given)
        notes << QStringLiteral("Правило пеней для дней после 31.12.2026 не установлено; применено указанное пользователем: ")
                     + (input.AfterSpecialRates == THousingRuleAfter2026::Special
                            ? QStringLiteral("меньшая из 9,5 % и ставки на день оплаты.")
                            : QStringLiteral("ставка на день оплаты, как в статье."));
    if (n.GivenRateUsed)
        notes << QStringLiteral("Использованы ставки, вставленные пользователем со страницы Банка России.");
    if (n.HeldRateUsed)
        notes << QStringLiteral("Применена последняя известная ставка на дни после её известного срока: пользователь указал, что она действовала и позже.");
    if (n.RowsDifferFromTotal)
        notes << QStringLiteral("Итог — сумма точных значений строк, округлённая до копейки; округлённые строки дают ")
                     + Roubles(n.ShownRowsSum);
    if (n.Overpaid > TExactDecimal())
        notes << QStringLiteral("Оплачено больше начисленного на ") + Roubles(n.Overpaid);
    return notes;
}

} // namespace

TPriceSheet HousingPriceSheet(const THousingInput &input, const THousingResult &result, const TSheetParties &parties,
                              const TSheetDuty &duty, const QDate &made)
{
    TPriceSheet sheet;
    sheet.Title = input.CapitalRepair ? QStringLiteral("Расчёт пеней по ч. 14.1 ст. 155 ЖК РФ (взносы на капитальный ремонт)")
                                      : QStringLiteral("Расчёт пеней по ч. 14 ст. 155 ЖК РФ");
    sheet.Date = made;
    sheet.Claimant = parties.Claimant.trimmed();
    sheet.Defendant = parties.Defendant.trimmed();
    sheet.CaseNumber = parties.CaseNumber.trimmed();
    sheet.Court = parties.Court.trimmed();
    // Both sums run over the input, not over the result's rows, where the same charge may appear
    // in several periods and would be counted again.
    TExactDecimal charged, paid;
    for (const THousingCharge &c : input.Charges)
        charged = charged + c.Sum;
    for (const THousingPayment &p : input.Payments)
        paid = paid + p.Sum;
    sheet.Facts.push_back({QStringLiteral("Начислено"), QStringLiteral("%1 (месяцев: %2)").arg(Roubles(charged)).arg(input.Charges.size())});
    const auto named = std::count_if(input.Payments.begin(), input.Payments.end(), [](const THousingPayment &p) { return bool(p.Month); });
    // Without payments there is no such line at all. The count of payments naming a month shows
    // only when it is above zero: three payments, two of them with a month, read «платежей: 3, с
    // указанием месяца: 2».
    if (!input.Payments.empty())
        sheet.Facts.push_back({QStringLiteral("Оплачено"), named == 0 ? QStringLiteral("%1 (платежей: %2)").arg(Roubles(paid)).arg(input.Payments.size())
                                                                      : QStringLiteral("%1 (платежей: %2, с указанием месяца: %3)")
                                                                            .arg(Roubles(paid))
                                                                            .arg(input.Payments.size())
                                                                            .arg(named)});
    sheet.Facts.push_back({QStringLiteral("Расчёт по"), Day(input.To) + QStringLiteral(" включительно")});
    for (const THousingRow &row : result.Rows) {
        // Charge is an index into the input's charges, so the rows make sense only with the input
        // they were computed from. The bounds test keeps an index past the end from reading
        // outside the list; the month is then left blank.
        const QString month = row.Charge < input.Charges.size() ? input.Charges[row.Charge].Month.toString(QStringLiteral("MM.yyyy"))
                                                                : QString();
        // Cells are matched by position, in the same order as in ClaimPriceSheet. The empty string
        // holds the place of the days-in-year column, which housing rows do not use; dropping it
        // would shift the amount and the note.
        sheet.Rows.push_back({Day(row.From), Day(row.To), QString::number(row.Days), Money(row.Debt), ShownRateText(row.RateText),
                              QString(), Money(row.Amount), HousingNote(row, month)});
    }
    // Taken from the result as they are, not added up from the rows, whose shown amounts are
    // already rounded.
    sheet.Totals = {{QStringLiteral("Итого пени"), Roubles(result.Total)},
                    {QStringLiteral("Долг на ") + Day(input.To), Roubles(result.Outstanding)},
                    {QStringLiteral("Цена иска"), Roubles(result.Price)}};
    // The duty arrives as ready text, so the unit is attached here rather than by Roubles. An
    // empty sum leaves the line out, and the explanation in How is tested separately below.
    if (!duty.Sum.isEmpty())
        sheet.Totals.push_back({QStringLiteral("Госпошлина с цены иска"), duty.Sum + NoBreak + QStringLiteral("руб.")});
    sheet.Notes = HousingNotes(input, result);
    sheet.Notes << QStringLiteral("Штраф по Закону о защите прав потребителей и компенсация морального вреда в цену иска не добавлены: "
                                  "что просить, решает истец.");
    if (!duty.How.isEmpty())
        sheet.Notes << QStringLiteral("Госпошлина: ") + duty.How;
    return sheet;
}

TPriceSheet ClaimPriceSheet(const TClaimInput &input, const TClaimResult &result, const TSheetParties &parties,
                            const TSheetDuty &duty, const QDate &made)
{
    TPriceSheet sheet;
    sheet.Title = Title(input);
    sheet.Date = made;
    sheet.Claimant = parties.Claimant.trimmed();
    sheet.Defendant = parties.Defendant.trimmed();
    sheet.CaseNumber = parties.CaseNumber.trimmed();
    sheet.Court = parties.Court.trimmed();
    sheet.Facts.push_back({QStringLiteral("Сумма долга"), Roubles(input.Debt)});
    sheet.Facts.push_back({QStringLiteral("Срок оплаты"), Day(input.Due)});
    // The period opens on the day after the due date and includes its last day: a debt due on
    // 10.03.2026 is shown from 11.03.2026.
    sheet.Facts.push_back({QStringLiteral("Период расчёта"), QStringLiteral("с ") + Day(input.Due.addDays(1)) + QStringLiteral(" по ")
                                                             + Day(input.To) + QStringLiteral(" включительно")});
    if (input.Kind == TAccrualKind::Penalty)
        sheet.Facts.push_back({QStringLiteral("Неустойка по договору"), PenaltyWords(input.Penalty)});
    if (!input.Payments.empty()) {
        TExactDecimal paid;
        for (const TDatedSum &p : input.Payments)
            paid = paid + p.Sum;
        sheet.Facts.push_back({QStringLiteral("Оплачено"), QStringLiteral("%1 (платежей: %2)").arg(Roubles(paid)).arg(input.Payments.size())});
    }
    if (!input.Additions.empty()) {
        TExactDecimal added;
        for (const TDatedSum &a : input.Additions)
            added = added + a.Sum;
        sheet.Facts.push_back({QStringLiteral("Увеличение долга"), QStringLiteral("%1 (раз: %2)").arg(Roubles(added)).arg(input.Additions.size())});
    }
    sheet.Rows.reserve(result.Periods.size());
    // A period with YearDays of zero gets an empty cell instead of a 0 in the days-in-year column.
    for (const TAccrualPeriod &p : result.Periods)
        sheet.Rows.push_back({Day(p.From), Day(p.To), QString::number(p.Days), Money(p.Debt), ShownRateText(p.RateText),
                              p.YearDays > 0 ? QString::number(p.YearDays) : QString(), Money(p.Amount), PeriodNote(p)});
    sheet.Totals = {{input.Kind == TAccrualKind::Interest395 ? QStringLiteral("Итого проценты") : QStringLiteral("Итого неустойка"),
                     Roubles(result.Total)},
                    {QStringLiteral("Долг на ") + Day(input.To), Roubles(result.Outstanding)},
                    {QStringLiteral("Цена иска"), Roubles(result.Price)}};
    if (!duty.Sum.isEmpty())
        sheet.Totals.push_back({QStringLiteral("Госпошлина с цены иска"), duty.Sum + NoBreak + QStringLiteral("руб.")});
    sheet.Notes = Notes(result);
    // Added after Notes has returned, so the duty's explanation comes last, as it does on the
    // housing sheet.
    if (!duty.How.isEmpty())
        sheet.Notes << QStringLiteral("Госпошлина: ") + duty.How;
    return sheet;
}

// Builds the sheet afresh from the same arguments ClaimPriceSheet takes, so the PDF carries the
// same texts as a sheet made from them elsewhere. It serves interest and contract penalties; a
// housing sheet has to be built by HousingPriceSheet.
void WriteClaimPriceSheetPdf(const TClaimInput &input, const TClaimResult &result, const TSheetParties &parties,
                             const TSheetDuty &duty, const QDate &made, const QString &fileName)
{
    WritePriceSheetPdf(ClaimPriceSheet(input, result, parties, duty, made), fileName);
}
