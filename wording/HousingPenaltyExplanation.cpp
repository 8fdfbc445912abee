/*
 * Puts a finished housing penalty computation into Russian words and computes no penalty itself.
 * The functions read the input, the result or one of its rows and keep nothing between calls.
 * Percent, Roubles and Article give figures and the cited law one form across the texts. Rows and
 * refusals point to charges and payments by index, so input and result must belong to the same
 * run. HousingRefusalText serves a run that stopped with a problem, while the price sentence
 * expects one that reached its totals.
 */
#include "wording/HousingPenaltyExplanation.h"

#include "claimprice/KeyRateTable.h"
#include "wording/ClaimPriceExplanation.h"
#include "wording/ExplanationText.h"

namespace {

// Shows at least two decimals and keeps more where the value has them: 9.5 has one, so max(2, 1)
// gives «9,50 %», while 9.125 keeps its three.
QString Percent(const TExactDecimal &percent)
{
    return ShownAmount(QString::fromStdString(percent.ToFixed(std::max(2u, percent.Decimals())))) + NoBreak +
           QLatin1Char('%');
}

QString Roubles(const TExactDecimal &value)
{
    return ShownKopecks(value) + NoBreak + QStringLiteral("руб.");
}

// CapitalRepair alone picks the part of the article. The title, the note on days after 2026 and
// the claim sentence all cite through here, so they cannot name different parts for one input.
QString Article(const THousingInput &input)
{
    return (input.CapitalRepair ? QStringLiteral("ч.") + NoBreak + QStringLiteral("14.1")
                                : QStringLiteral("ч.") + NoBreak + QStringLiteral("14")) +
           QStringLiteral(" ст.") + NoBreak + QStringLiteral("155 ЖК РФ");
}

} // namespace

QString HousingTitle(const THousingInput &input)
{
    return input.CapitalRepair ? QStringLiteral("Расчёт пеней по взносам на капитальный ремонт (") + Article(input) +
                                     QLatin1Char(')')
                               : QStringLiteral("Расчёт пеней за жилое помещение и коммунальные услуги (") +
                                     Article(input) + QLatin1Char(')');
}

// The row holds only the position of its charge in input.Charges, so the input must be the one the
// row was computed from, with its charges in the same order.
QString HousingMonth(const THousingInput &input, const THousingRow &row)
{
    return input.Charges[row.Charge].Month.toString(QStringLiteral("MM.yyyy"));
}

// A ShareOf of zero marks a row without a rate. Otherwise it is the divisor: 130 with a rate of 21
// gives «1/130 × 21,00 %».
QString HousingShownRate(const THousingRow &row)
{
    if (row.ShareOf == 0)
        return QString();
    return QStringLiteral("1/") + QString::number(row.ShareOf) + Times + Percent(row.RatePercent);
}

// Decides in two steps. A row of a free kind returns its reason at once and its rate rule is not
// looked at; only Accrual goes on to the rule that chose the rate.
QString HousingRowReason(const THousingRow &row)
{
    switch (row.Kind) {
    case THousingRowKind::FreeDays:
        return QStringLiteral("дни 1–30 просрочки");
    case THousingRowKind::Free2020:
        return QStringLiteral("пени не начислялись (постановление Правительства РФ от 02.04.2020 № 424)");
    case THousingRowKind::Moratorium2022:
        return QStringLiteral("мораторий 2022 г.");
    case THousingRowKind::Accrual:
        break;
    }
    switch (row.RateRule) {
    // The 9,5 % is fixed text, while HousingShownRate prints row.RatePercent, so rows under this
    // rule must carry that same rate.
    case THousingRateRule::Flat2022:
        return QStringLiteral("9,5 % (постановление № 474)");
    case THousingRateRule::LesserOf95:
        return QStringLiteral("меньшая из 9,5 % и ставки на ") + ShownDay(row.RateDay);
    case THousingRateRule::PaymentDay:
        break;
    }
    return QStringLiteral("ставка на ") + ShownDay(row.RateDay);
}

// The order of the notes is fixed. The source of the rates, the day bands and the single-rate rule
// are stated for every computation; each later note depends on what result.Notes holds, and
// nothing is worked out again here.
QStringList HousingNotes(const THousingInput &input, const THousingResult &result)
{
    const THousingNotes &n = result.Notes;
    QStringList notes;
    notes << QStringLiteral("Ставки: ") + QString::fromUtf8(KeyRateSource()) +
                 QStringLiteral("; ставка рефинансирования равна ключевой с 01.01.2016.");
    if (input.CapitalRepair)
        notes << QStringLiteral("Взносы на капитальный ремонт: 1/300 ставки с 31-го дня просрочки, без 1/130 "
                                "(с 31-го дня — по одному источнику; в старых текстах — со следующего дня). "
                                "Особые ставки 2022–2026 гг. и 2020 г. применены к ним так же, как к плате за "
                                "жильё.");
    else
        notes << QStringLiteral("Дни 1–30 просрочки без пеней, с 31-го по 90-й — 1/300 ставки, с 91-го — 1/130.");
    notes << QStringLiteral("Ставка одна на всю просрочку — действовавшая в день оплаты: часть начисления, "
                            "погашенная платежом, считается по ставке дня этого платежа.");
    if (n.UnpaidAtComputationDay)
        notes << QStringLiteral("Для неоплаченного долга взята ставка на дату расчёта ") + ShownDay(input.To) +
                     QStringLiteral(" (суд берёт ставку на день резолютивной части решения; по одному источнику).");
    if (n.DueByLaw)
        notes << QStringLiteral("Срок оплаты, где он не указан, — 10-е число следующего месяца, а если этот день "
                                "с 01.03.2026 — 15-е (Федеральный закон от 24.06.2025 № 177-ФЗ). Для начислений за "
                                "февраль 2026 г. источники расходятся: срок надо указать.");
    if (n.DueMovedFromDayOff)
        notes << QStringLiteral("Срок, выпавший на субботу или воскресенье, перенесён на понедельник (ст. 193 ГК "
                                "РФ); переносы выходных дней Правительством программа не знает — где срок выпал на "
                                "праздник или перенесённый выходной, укажите его.");
    if (n.OldestFirstUsed)
        notes << QStringLiteral("Оплата без указания месяца (и излишек оплаты за месяц) зачтена в самое раннее "
                                "неоплаченное начисление: так обычно толкуют закон, но это не установлено; срок "
                                "исковой давности не проверялся.");
    // The periods and decree numbers in this note and the two after it are literal text, so a
    // change of dates in the computation has to be repeated here.
    if (n.Free2020Applied)
        notes << QStringLiteral("С 06.04.2020 по 01.01.2021 пени не начислялись (постановление Правительства РФ от "
                                "02.04.2020 № 424; начисление возобновлено 02.01.2021 — последний день по "
                                "источникам расходится); дни просрочки при этом продолжают считаться.");
    if (n.Flat2022Applied)
        notes << QStringLiteral("С 28.02.2022 по 31.07.2022 — ставка 9,5 % (постановление Правительства РФ от "
                                "26.03.2022 № 474).");
    if (n.LesserOf95Applied)
        notes << QStringLiteral("С 01.08.2022 по 31.12.2026 — меньшая из 9,5 % и ставки на день оплаты "
                                "(постановления Правительства РФ № 1681, 2479, 2382 и 329; по одному источнику, "
                                "с 01.01 по 17.03.2025 действовала ставка 21 %).");
    if (n.Moratorium2022Applied)
        notes << QStringLiteral("С 01.04.2022 по 01.10.2022 на начисления со сроком до 01.04.2022 пени не "
                                "начислялись: ") +
                     QString::fromUtf8(MoratoriumOf(TMoratoriumKind::Of2022).Provision) + QLatin1Char('.');
    if (n.Moratorium2022Off)
        notes << QStringLiteral("Мораторий 2022 г. не применён по вашему указанию: должник от него отказался.");
    // AfterSpecialRates is compared with Special alone, so any other value reads as the ordinary
    // payment-day rate under Article(input).
    if (n.RuleAfter2026Given)
        notes << QStringLiteral("Правило для дней после 31.12.2026 не установлено; применено указанное вами: ") +
                     (input.AfterSpecialRates == THousingRuleAfter2026::Special
                          ? QStringLiteral("меньшая из 9,5 % и ставки на день оплаты.")
                          : QStringLiteral("ставка на день оплаты по ") + Article(input) + QLatin1Char('.'));
    if (n.GivenRateUsed)
        notes << QStringLiteral("Часть ставок указана вами, а не взята из таблицы программы.");
    // RateHeldTo is dereferenced on the strength of this mark, so the mark may be set only when
    // the input carries that date. The 31.10.2026 is literal, while the refusal text asks
    // KeyRateKnownTo(); extending the rate table means editing it by hand.
    if (n.HeldRateUsed)
        notes << QStringLiteral("После 31.10.2026 взята последняя известная ставка: по вашим словам, она "
                                "действовала до ") +
                     ShownDay(*input.RateHeldTo) + QLatin1Char('.');
    // Rounding each row and rounding the sum can disagree: two rows of 0.004 both show as 0,00,
    // but their exact sum 0.008 rounds to 0,01. The note explains the gap to a reader who adds up
    // the rows.
    if (n.RowsDifferFromTotal)
        notes << QStringLiteral("Итог — сумма точных значений строк, округлённая до копейки; сумма показанных "
                                "строк (") +
                     ShownKopecks(n.ShownRowsSum) + QStringLiteral(") отличается от него на копейку.");
    if (n.Overpaid > TExactDecimal())
        notes << QStringLiteral("Оплаты больше начислений на ") + Roubles(n.Overpaid) +
                     QStringLiteral(": излишек не учтён.");
    return notes;
}

QString HousingRefusalText(const THousingInput &input, const THousingResult &result)
{
    const THousingRefusal &r = result.Refusal;
    const QString index = QString::number(r.Index + 1);
    // A lambda rather than a ready string: for a payment problem the index may lie beyond the end
    // of Charges, so the month is looked up only in cases about a charge.
    auto month = [&] { return input.Charges[r.Index].Month.toString(QStringLiteral("MM.yyyy")); };
    switch (r.Problem) {
    case THousingProblem::None:
        return QString();
    case THousingProblem::NoCharges:
        return QStringLiteral("нет ни одного начисления");
    case THousingProblem::ChargeNotPositive:
        return QStringLiteral("начисление за ") + month() + QStringLiteral(": сумма должна быть больше нуля");
    case THousingProblem::ChargeDueUnknown:
        return QStringLiteral("начисление за ") + month() +
               QStringLiteral(": срок оплаты за февраль 2026 г. источники называют разный (10 или 15 марта) — "
                              "укажите его");
    case THousingProblem::ChargeNotDue:
        return QStringLiteral("начисление за ") + month() + QStringLiteral(": срок оплаты ") +
               ShownDay(result.Due[r.Index]) + QStringLiteral(" позже даты расчёта");
    case THousingProblem::PaymentNotPositive:
        return QStringLiteral("оплата ") + index + QStringLiteral(": сумма должна быть больше нуля");
    case THousingProblem::PaymentAfterTo:
        return QStringLiteral("оплата ") + index + QStringLiteral(" позже даты расчёта ") + ShownDay(input.To);
    case THousingProblem::PaymentMonthUnknown:
        return QStringLiteral("оплата ") + index + QStringLiteral(" названа за ") +
               input.Payments[r.Index].Month->toString(QStringLiteral("MM.yyyy")) +
               QStringLiteral(", а начисления за этот месяц нет");
    case THousingProblem::RateContradicted:
        return QStringLiteral("ставка на ") + ShownDay(r.Day) + QStringLiteral(" указана как ") +
               Percent(r.Conflict->Given) + QStringLiteral(", а по таблице программы на этот день ") +
               Percent(r.Conflict->Known) + QStringLiteral(": проверьте вставленную таблицу");
    case THousingProblem::NoRuleAfter2026:
        return QStringLiteral("пени за ") + ShownDay(r.Day) +
               QStringLiteral(": правило для дней после 31.12.2026 не установлено (особая ставка действует по "
                              "31.12.2026) — укажите, какое применить");
    case THousingProblem::NoRate:
        break;
    }
    // NoRate has two texts. The comparison is strict, so the last known day does not count as too
    // late; a day that is not later is explained as lying before 01.01.2016, so NoRate must not be
    // raised for a day inside the table.
    if (r.Day > KeyRateKnownTo())
        return QStringLiteral("нет ставки на ") + ShownDay(r.Day) +
               QStringLiteral(": программа знает ключевую ставку по ") + ShownDay(KeyRateKnownTo()) +
               QStringLiteral(" и не продолжает её сама");
    return QStringLiteral("нет ставки на ") + ShownDay(r.Day) +
           QStringLiteral(": ставки рефинансирования до 01.01.2016 в программе нет");
}

// Prints the three sums as the result gives them, without adding them up or looking at
// result.Refusal. It needs a computed result whose Price already equals Outstanding plus Total.
QString HousingPriceSentence(const THousingInput &input, const THousingResult &result)
{
    return QStringLiteral("Цена иска ") + Roubles(result.Price) + QStringLiteral(": долг ") +
           Roubles(result.Outstanding) + QStringLiteral(" и пени по ") + Article(input) + QLatin1Char(' ') +
           Roubles(result.Total) + QStringLiteral(" по ") + ShownDay(input.To) +
           QStringLiteral(" (расчёт приложен).");
}
