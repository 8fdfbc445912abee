/*
 * Turns the typed inputs and the checked table rows into an outcome that is either held, with one
 * reason in words, or ready with price, duty, sheet and notes. ComputePriceOutcome reads what both
 * kinds of calculation share, the pasted rates and the day the last rate is held to, then passes
 * housing to ComputeHousing and builds the input for the others itself. A refusal by the
 * calculation is put into words; otherwise ShowPrice comes first, because the sheet needs the duty
 * it works out, and the notes are taken from the sheet. RateHeldCaption and KeyRateState describe
 * the rates alone, without a calculation.
 */
#include "pricewindow/PriceComputation.h"

#include "pricewindow/DateText.h"
#include "pricesheet/ClaimPriceSheet.h"
#include "claimprice/ClaimAccrual.h"
#include "claimprice/KeyRateTable.h"
#include "claimprice/HousingPenalty.h"
#include "claimprice/Moratoria.h"
#include "claimprice/PastedKeyRates.h"
#include "wording/ExplanationText.h"
#include "fees/AmountText.h"

#include <QRegularExpression>

namespace {

QString Money(const TExactDecimal &value)
{
    return ShownAmount(QString::fromStdString(value.ToFixed(2)));
}

QString Roubles(const TExactDecimal &value)
{
    return Money(value) + NoBreak + QStringLiteral("руб.");
}

QString Percent(const TExactDecimal &value)
{
    return ShownDecimal(value) + NoBreak + QLatin1Char('%');
}

// Tries the common amount reader first and a looser pattern after it. On false `sum` is left as it
// was.
bool ReadSum(const QString &text, TExactDecimal &sum)
{
    std::string digits;
    if (ReadAmountText(text.trimmed().toStdString(), digits) == TAmountError::None) {
        sum = TExactDecimal::FromDigits(digits);
        return true;
    }
    // What a screen's amount field keeps, and so brings here: «250000.» typed as «250 000 руб.».
    static const QRegularExpression filtered(QStringLiteral("^(?=.*\\d)\\d*\\.?\\d*$"));
    // The pattern wants at least one digit and lets the point stand at either end: «250000.» and
    // «.5» pass, while a lone point, an empty text, a minus sign or a second point do not.
    if (!filtered.match(text.trimmed()).hasMatch())
        return false;
    sum = TExactDecimal::FromDigits(text.trimmed().toStdString());
    return true;
}

// Explains the tick for the moratorium from the dates alone, so it has words even while other
// fields are empty. The order matters: a debt the moratorium does not reach, or a period that ends
// before it, is named first, because for them the debtor's refusal changes nothing.
QString MoratoriumReason(const TPriceInputs &in, const QDate &due, const QDate &to)
{
    const TMoratorium &m = MoratoriumOf(TMoratoriumKind::Of2022);
    const QString span = DateText(m.From) + QStringLiteral(" – ") + DateText(m.To);
    // Without a due date nothing can be said of this debt, so the general rule is given.
    if (!due.isValid())
        return QStringLiteral("Применяется к долгу, срок оплаты которого наступил до ") + DateText(m.From);
    // A debt due on the first day of the moratorium itself already falls outside it.
    if (due >= m.From)
        return QStringLiteral("Не применяется: срок оплаты долга наступил после начала моратория ") + DateText(m.From)
               + QStringLiteral(", такой долг в мораторий начисляется как обычно");
    if (to.isValid() && to < m.From)
        return QStringLiteral("Не затрагивает расчёт: период расчёта кончается до ") + DateText(m.From);
    if (in.MoratoriumOptOut)
        return QStringLiteral("Выключен: должник отказался от моратория. Иначе с ") + span
               + QStringLiteral(" проценты и неустойка не начислялись бы");
    return QStringLiteral("Применяется: долг возник до ") + DateText(m.From) + QStringLiteral(", с ") + span
           + QStringLiteral(" проценты и неустойка не начисляются (п. 7 постановления Пленума ВС РФ от 24.12.2020 № 44). "
                            "Снимите отметку, если должник отказался от моратория");
}

// Most problems return a finished sentence. NoRate leaves the switch, and its sentence is put
// together below from the day, the reason and what the user can do.
QString RefusalWords(const TClaimResult &result, const TPriceInputs &in)
{
    const TClaimRefusal &r = result.Refusal;
    switch (r.Problem) {
    case TClaimProblem::None:
        return {};
    case TClaimProblem::DebtNotPositive:
        return QStringLiteral("Сумма долга должна быть больше нуля");
    case TClaimProblem::DueMissing:
        return QStringLiteral("Впишите срок оплаты долга");
    case TClaimProblem::ToBeforeDue:
        return QStringLiteral("Дата расчёта раньше срока оплаты долга");
    case TClaimProblem::PaymentNotPositive:
    case TClaimProblem::PaymentAfterTo:
        return QStringLiteral("Оплата %1 не входит в период расчёта").arg(r.Index + 1);
    case TClaimProblem::AdditionNotPositive:
    case TClaimProblem::AdditionAfterTo:
        return QStringLiteral("Увеличение долга %1 не входит в период расчёта").arg(r.Index + 1);
    case TClaimProblem::PenaltyRateNotPositive:
        return QStringLiteral("Размер неустойки должен быть больше нуля");
    case TClaimProblem::CapNotPositive:
        return QStringLiteral("Предел неустойки должен быть больше нуля");
    case TClaimProblem::RateContradicted:
        // The conflict is looked at before it is used; without one the words go out with no day or
        // figures.
        if (r.Conflict)
            return QStringLiteral("Вставленная ставка на %1 (%2) расходится с таблицей программы (%3): проверьте, что "
                                  "вставлена таблица ключевой ставки, а даты — дни вступления ставки в силу")
                .arg(DateText(r.Conflict->Day), Percent(r.Conflict->Given), Percent(r.Conflict->Known));
        return QStringLiteral("Вставленные ставки расходятся с таблицей программы");
    case TClaimProblem::NoRate:
        break;
    }
    // A day without a rate: the result is held back, never guessed.
    QString words = QStringLiteral("Расчёт не выполнен: ставка на ") + DateText(r.Day) + QStringLiteral(" программе не известна");
    // Two different reasons for a gap: the day lies beyond the last one known, or, for interest
    // only, before the key rate was the measure. A gap that is neither gets no explanation.
    if (r.Day > KeyRateKnownTo())
        words += QStringLiteral(" (ставки Банка России известны по ") + DateText(KeyRateKnownTo()) + QLatin1Char(')');
    else if (in.Kind == TPriceKind::Interest && r.Day < InterestAtKeyRateFrom())
        words += QStringLiteral(": до ") + DateText(InterestAtKeyRateFrom())
                 + QStringLiteral(" ст. 395 ГК РФ применяла не ключевую ставку, а иные (средние ставки по вкладам), их в программе нет");
    if (r.CanGiveRates)
        words += QStringLiteral(". Вставьте ставки Банка России («Вставить ставки…»)");
    // The second remedy continues the sentence with «или» if pasting was offered, and otherwise
    // opens one of its own.
    if (r.CanHoldLastRate)
        words += r.CanGiveRates ? QStringLiteral(" или отметьте, по какой день действовала последняя известная ставка")
                                : QStringLiteral(". Отметьте, по какой день действовала последняя известная ставка");
    return words;
}

// The contract's terms as typed; empty: they read, else what is wrong.
QString ReadPenalty(const TPriceInputs &in, TPenaltyTerms &terms)
{
    // The sign may be typed with a space before it: «0,1 %» loses the sign, then the space. A
    // fault below can leave `terms` half filled, so the caller must drop it when words come back.
    QString rate = in.PenaltyRate.trimmed();
    rate.remove(QLatin1Char('%'));
    rate = rate.trimmed();
    if (rate.isEmpty())
        return QStringLiteral("Впишите размер неустойки по договору");
    switch (in.PenaltyUnit) {
    case TPenaltyUnit::KeyRateShare: {
        static const QRegularExpression share(QStringLiteral("^(?:1\\s*/\\s*)?(\\d{1,6})$"));
        // «1/300», «1 / 300» and plain «300» all give 300. Six digits at most keep the number well
        // within range, and zero is refused since a share of 1/0 has no meaning.
        const QRegularExpressionMatch m = share.match(rate);
        if (!m.hasMatch() || m.captured(1).toLongLong() == 0)
            return QStringLiteral("Доля ключевой ставки пишется как 1/300");
        terms.Basis = TPenaltyBasis::KeyRateShare;
        terms.ShareOf = m.captured(1).toLongLong();
        // An empty field is no fault and leaves terms.RateOn unset here; only a text that is not a
        // date stops the reading.
        if (!in.RateOn.trimmed().isEmpty()) {
            const QDate day = ReadDateText(in.RateOn);
            if (!day.isValid())
                return QStringLiteral("День ставки — не дата: впишите его как 15.03.2024");
            terms.RateOn = day;
        }
        break;
    }
    case TPenaltyUnit::PerDay:
    case TPenaltyUnit::PerYear:
        // The message quotes the field as it was typed, not the text with the sign taken off.
        if (!ReadSum(rate, terms.Percent))
            return QStringLiteral("Размер неустойки не читается как число процентов: «") + in.PenaltyRate + QStringLiteral("»");
        terms.Basis = in.PenaltyUnit == TPenaltyUnit::PerDay ? TPenaltyBasis::PercentPerDay : TPenaltyBasis::PercentPerYear;
        break;
    }
    QString cap = in.Cap.trimmed();
    if (!cap.isEmpty()) {
        // Settled before the percent sign is removed, as the sign alone makes the cap a share:
        // «10%» is a tenth of the debt even if CapIsShare is off, «10» then is ten roubles. An
        // empty cap leaves terms.Cap at its default.
        const bool share = in.CapIsShare || cap.endsWith(QLatin1Char('%'));
        cap.remove(QLatin1Char('%'));
        if (!ReadSum(cap, terms.CapValue))
            return QStringLiteral("Предел неустойки не читается как сумма: «") + in.Cap + QStringLiteral("»");
        terms.Cap = share ? TPenaltyCap::ShareOfDebt : TPenaltyCap::Sum;
    }
    return {};
}

// The pasted table read; `fault` names what keeps it from being used.
std::vector<TGivenRate> GivenRatesOf(const QString &pasted, QString &fault)
{
    // Cleared first, so words from an earlier call do not outlive their cause. An empty text is no
    // fault: nothing was pasted.
    fault.clear();
    if (pasted.trimmed().isEmpty())
        return {};
    const TPastedRates read = ReadPastedKeyRates(pasted.toStdString());
    // One unreadable line drops the whole table. A missing line would let the rate before it run
    // on over days it did not cover, and the result would be wrong without a sign of it.
    if (!read.Faults.empty()) {
        // The pasted text goes in last, so a «%1» inside it is not taken for a place to fill.
        fault = QStringLiteral("Вставленные ставки: строка %1 не читается как дата и ставка: «%2»")
                    .arg(read.Faults.front().Line)
                    .arg(QString::fromStdString(read.Faults.front().Text));
        return {};
    }
    // Text was pasted but gave no rates; without this fault it would pass for an empty field.
    if (read.Rates.empty())
        fault = QStringLiteral("Во вставленном тексте нет строк с датой и ставкой");
    return read.Rates;
}

// Built with no held day, so that it speaks of the rates themselves and not of an extension. A
// schedule comes back even with a fault, and callers must look at `fault` before they use it.
TRateSchedule ScheduleOf(const QString &pasted, QString &fault)
{
    const std::vector<TGivenRate> given = GivenRatesOf(pasted, fault);
    TRateSchedule schedule(TRatePurpose::KeyRate, given, std::nullopt);
    if (fault.isEmpty() && schedule.Conflict())
        fault = QStringLiteral("Вставленная ставка на %1 (%2) расходится с таблицей программы (%3): проверьте, что вставлена "
                               "таблица ключевой ставки, а даты — дни вступления ставки в силу")
                    .arg(DateText(schedule.Conflict()->Day), Percent(schedule.Conflict()->Given), Percent(schedule.Conflict()->Known));
    return schedule;
}

// `chargeRows`, `paymentRows`: each charge's and payment's row in the table, from 1.
QString HousingRefusalWords(const THousingResult &result, const THousingInput &input, const std::vector<int> &chargeRows,
                            const std::vector<int> &paymentRows)
{
    const THousingRefusal &r = result.Refusal;
    // The index counts only the charges that were sent to the calculation, so the table row is
    // looked up in chargeRows. An index past the end gives the bare word instead of reading
    // outside the vector.
    const auto charge = [&] {
        return r.Index < input.Charges.size() ? QStringLiteral("Начисление за %1 (строка %2)")
                                                    .arg(input.Charges[r.Index].Month.toString(QStringLiteral("MM.yyyy")))
                                                    .arg(chargeRows[r.Index])
                                              : QStringLiteral("Начисление");
    };
    const auto payment = [&] {
        return r.Index < paymentRows.size() ? QStringLiteral("Оплата в строке %1").arg(paymentRows[r.Index]) : QStringLiteral("Оплата");
    };
    switch (r.Problem) {
    case THousingProblem::None:
        return {};
    case THousingProblem::NoCharges:
        return QStringLiteral("Впишите начисления за месяцы в таблицу: месяц (03.2024) и сумма в строке");
    case THousingProblem::ChargeNotPositive:
        return charge() + QStringLiteral(" должно быть больше нуля");
    case THousingProblem::ChargeDueUnknown:
        return QStringLiteral("Срок оплаты начисления за февраль 2026 г. законом не установлен однозначно (10-е или 15-е марта): "
                              "впишите его в столбец «За месяц / срок» строки %1")
            .arg(r.Index < chargeRows.size() ? chargeRows[r.Index] : 0);
    case THousingProblem::ChargeNotDue: {
        QString words = charge();
        if (r.Index < input.Charges.size()) {
            // The date given for the charge goes before the one set by law. If neither is known
            // the sentence goes on without a date.
            const std::optional<QDate> due = input.Charges[r.Index].Due ? input.Charges[r.Index].Due
                                                                         : HousingDueDate(input.Charges[r.Index].Month);
            if (due)
                words += QStringLiteral(": срок оплаты ") + DateText(*due) + QStringLiteral(" позже даты расчёта");
        }
        return words + QStringLiteral(" — пени по нему ещё не начисляются; уберите его из таблицы или передвиньте дату расчёта");
    }
    case THousingProblem::PaymentNotPositive:
    case THousingProblem::PaymentAfterTo:
        return payment() + QStringLiteral(" не входит в период расчёта");
    case THousingProblem::PaymentMonthUnknown:
        return payment() + QStringLiteral(" названа за месяц, которого нет среди начислений");
    case THousingProblem::RateContradicted:
        return r.Conflict ? QStringLiteral("Вставленная ставка на %1 расходится с таблицей программы").arg(DateText(r.Conflict->Day))
                          : QStringLiteral("Вставленные ставки расходятся с таблицей программы");
    case THousingProblem::NoRuleAfter2026:
        // The gap here is a missing rule and not a missing rate, so the words send the user to the
        // choice that arrives as in.After2026.
        return QStringLiteral("Расчёт не выполнен: правило пеней ЖКУ на дни после 31.12.2026 не установлено (особые ставки "
                              "действуют до 01.01.2027), первый такой день — ") + DateText(r.Day)
               + QStringLiteral(". Если правило вам известно, выберите его в «Пени за дни после 31.12.2026»");
    case THousingProblem::NoRate:
        break;
    }
    QString words = QStringLiteral("Расчёт не выполнен: ставка на ") + DateText(r.Day) + QStringLiteral(" программе не известна");
    if (r.Day > KeyRateKnownTo())
        words += QStringLiteral(" (ставки Банка России известны по ") + DateText(KeyRateKnownTo()) + QLatin1Char(')');
    if (r.CanGiveRates)
        words += QStringLiteral(". Вставьте ставки Банка России («Вставить ставки…»)");
    if (r.CanHoldLastRate)
        words += QStringLiteral(" или отметьте, по какой день действовала последняя известная ставка");
    return words;
}

} // namespace

QString RateHeldCaption(const QString &pastedRates)
{
    // Two decimals, as the Bank of Russia writes its rate («14,00»).
    QString fault;
    const TRateSchedule schedule = ScheduleOf(pastedRates, fault);
    // A paste that did not read or contradicts the table must not name the rate, so the last row
    // of the program's own table is used. Its hundredths are taken as units with two decimals:
    // 1400 gives 14.00.
    const TExactDecimal last = !schedule.Rates().empty() && fault.isEmpty()
                                   ? schedule.Rates().back().Percent
                                   : TExactDecimal::FromUnits(KeyRateRows().back().Hundredths, 2);
    // Two decimals at least, more if the rate has them: 14 is written with two, while 7.125 keeps
    // its three and is not rounded.
    return QStringLiteral("ставка ") + ShownAmount(QString::fromStdString(last.ToFixed(std::max(2u, last.Decimals()))))
           + QStringLiteral(" % действовала и позже, по");
}

QString KeyRateState(const QString &pastedRates, QString *fault)
{
    QString problem;
    const TRateSchedule schedule = ScheduleOf(pastedRates, problem);
    // Written even when there is no problem, which clears what the caller had there. The state
    // itself is returned in both cases.
    if (fault)
        *fault = problem;
    QString state = QStringLiteral("ставки Банка России известны по ") + DateText(KeyRateKnownTo());
    // Pasted rates are mentioned only if they read and reach further than the program's table; a
    // paste of earlier days would add nothing here.
    if (problem.isEmpty() && schedule.LastDay() > KeyRateKnownTo())
        state += QStringLiteral(", со вставленными — по ") + DateText(schedule.LastDay());
    return state;
}

namespace {

// Fills the figures both kinds of calculation show. It must run before the sheet is made, which
// takes outcome.Duty. The price comes from the calculation and is not added up here.
void ShowPrice(TPriceOutcome &outcome, const TExactDecimal &total, const TExactDecimal &outstanding, const TExactDecimal &price,
               const QString &word, const TDutyChoice &choice, bool consumer)
{
    outcome.Ready = true;
    outcome.Accrued = Money(total);
    outcome.Price = Money(price);
    // The price is kept a second time as plain digits, because the duty is worked out from text,
    // and the shown form is laid out for reading. It must be set before the duty is asked for.
    outcome.PriceDigits = QString::fromStdString(price.ToFixed(2));
    outcome.Parts = QStringLiteral("долг ") + Roubles(outstanding) + QStringLiteral(" + ") + word + QLatin1Char(' ') + Roubles(total)
                    + QStringLiteral(" = ") + Roubles(price);
    // A consumer's duty does not depend on `choice`, which is used only for the others.
    outcome.Duty = consumer ? DescribeCurrentConsumerDuty(outcome.PriceDigits) : DescribeCurrentDuty(outcome.PriceDigits, choice);
}

// The sheet's notes but the duty's, which the window shows on its own line.
QStringList WindowNotes(const TPriceSheet &sheet, int faults)
{
    QStringList notes = sheet.Notes;
    // Recognised by its opening words alone, so a change of that wording in the sheet must be made
    // here too, or the duty would be shown twice.
    notes.removeIf([](const QString &note) { return note.startsWith(QStringLiteral("Госпошлина: ")); });
    if (faults > 0)
        notes << QStringLiteral("Строк таблицы с ошибкой не учтено: %1.").arg(faults);
    return notes;
}

TPriceOutcome ComputeHousing(const TPriceInputs &in, const std::vector<TCheckedPayment> &rows,
                             const std::vector<TGivenRate> &given, const std::optional<QDate> &heldTo,
                             const TDutyChoice &choice, bool consumer)
{
    // Starts an outcome of its own. Housing needs neither a debt nor a due date from the inputs,
    // since the charges bring both, and so only the calculation date is asked for.
    TPriceOutcome outcome;
    outcome.Moratorium = QStringLiteral("Применяется к начислениям, срок оплаты которых наступил до 01.04.2022. "
                                        "Снимите отметку, если должник отказался от моратория");
    const QDate to = ReadDateText(in.To);
    if (!to.isValid()) {
        outcome.Held = QStringLiteral("Впишите дату расчёта (ДД.ММ.ГГГГ)");
        return outcome;
    }
    THousingInput input;
    input.To = to;
    input.CapitalRepair = in.CapitalRepair;
    input.AfterSpecialRates = in.After2026;
    // The input says whether the moratorium applies, the tick that the debtor refused it, hence
    // the negation.
    input.Moratorium2022 = !in.MoratoriumOptOut;
    input.GivenRates = given;
    input.RateHeldTo = heldTo;
    int faults = 0;
    // Filled in step with input.Charges and input.Payments, so that a refusal can name the table
    // row. With a charge, a faulty row and another charge, the second charge has index 1 and
    // chargeRows[1] is 3.
    std::vector<int> chargeRows, paymentRows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TCheckedPayment &row = rows[i];
        // A faulty row is left out and counted, not a reason to stop: the price is computed from
        // the rest, and the notes say how many rows are missing.
        if (!row.Fault.isEmpty()) {
            ++faults;
            continue;
        }
        // Digits can be relied on here, because the check leaves it empty only for rows with a
        // fault, and those were passed over above.
        const TExactDecimal sum = TExactDecimal::FromDigits(row.Digits.toStdString());
        // The table marks a date not given by an invalid QDate, the calculation by an empty
        // optional. The name hides the rates parameter inside the loop; the rates are in `input`
        // by then.
        const auto given = [](const QDate &day) { return day.isValid() ? std::optional<QDate>(day) : std::nullopt; };
        if (row.Kind == TPaymentKind::Charge) {
            input.Charges.push_back({row.Date, sum, given(row.Due)});
            chargeRows.push_back(int(i) + 1);
        } else if (row.Kind == TPaymentKind::Payment) {
            input.Payments.push_back({row.Date, sum, given(row.Month)});
            paymentRows.push_back(int(i) + 1);
        }
    }
    const THousingResult result = ComputeHousingPenalty(input);
    if (!result.Computed()) {
        outcome.Held = HousingRefusalWords(result, input, chargeRows, paymentRows);
        return outcome;
    }
    ShowPrice(outcome, result.Total, result.Outstanding, result.Price, QStringLiteral("пени"), choice, consumer);
    // Dated with the day of the computation, so the same inputs give a sheet with another date
    // tomorrow.
    outcome.Sheet = HousingPriceSheet(input, result, {in.Claimant, in.Defendant, in.CaseNumber, QString()},
                                      {outcome.Duty.Sum, outcome.Duty.How}, QDate::currentDate());
    outcome.Notes = WindowNotes(outcome.Sheet, faults);
    if (in.MoratoriumOptOut && in.Moratorium2020)
        outcome.Notes << QStringLiteral("Мораторий 2020 г. не применён: вместе с отказом должника от моратория 2022 г. "
                                        "программа его не считает; снимите одну из отметок.");
    return outcome;
}

} // namespace

TPriceOutcome ComputePriceOutcome(const TPriceInputs &in, const std::vector<TCheckedPayment> &rows,
                                  const TDutyChoice &choice, bool consumer)
{
    TPriceOutcome outcome;
    const QDate due = ReadDateText(in.Due);
    const QDate to = ReadDateText(in.To);
    // Set before any check, so that a held outcome also carries the explanation of the moratorium.
    outcome.Moratorium = MoratoriumReason(in, due, to);
    // Ends the computation with one reason. The checks below run in order and the first failure is
    // the one shown.
    const auto held = [&](const QString &why) {
        outcome.Held = why;
        return outcome;
    };
    QString ratesFault;
    const std::vector<TGivenRate> given = GivenRatesOf(in.Rates, ratesFault);
    if (!ratesFault.isEmpty())
        return held(ratesFault);
    // An empty field means that no rate is held, and heldTo stays without a value. A text that is
    // not a date stops here, since an invalid day must not reach the calculation as if one had
    // been given.
    std::optional<QDate> heldTo;
    if (!in.RateHeldTo.trimmed().isEmpty()) {
        heldTo = ReadDateText(in.RateHeldTo);
        if (!heldTo->isValid())
            return held(QStringLiteral("День, по который действовала ставка, — не дата: впишите его как 31.12.2026"));
    }
    // Leaves before the debt and the due date are asked for, which housing does not use. The
    // outcome begun here is dropped for the one ComputeHousing builds.
    if (in.Kind == TPriceKind::Housing)
        return ComputeHousing(in, rows, given, heldTo, choice, consumer);

    TClaimInput input;
    input.Kind = in.Kind == TPriceKind::Penalty ? TAccrualKind::Penalty : TAccrualKind::Interest395;
    // An empty field and an unreadable one are told apart, here and for the two dates below: the
    // first asks for a value, the second shows how to write it.
    if (in.Debt.trimmed().isEmpty())
        return held(QStringLiteral("Впишите сумму долга"));
    if (!ReadSum(in.Debt, input.Debt))
        return held(QStringLiteral("Сумма долга не читается как сумма: «") + in.Debt.trimmed() + QStringLiteral("»"));
    if (!due.isValid())
        return held(in.Due.trimmed().isEmpty() ? QStringLiteral("Впишите срок оплаты долга (ДД.ММ.ГГГГ)")
                                               : QStringLiteral("Срок оплаты — не дата: впишите его как 31.12.2023"));
    if (!to.isValid())
        return held(in.To.trimmed().isEmpty() ? QStringLiteral("Впишите дату расчёта (ДД.ММ.ГГГГ)")
                                              : QStringLiteral("Дата расчёта — не дата: впишите её как 31.12.2024"));
    input.Due = due;
    input.To = to;
    int faults = 0;
    // Faulty rows are counted and left out, as in housing. A charge is taken by neither branch,
    // since outside housing its check marks it as a fault.
    for (const TCheckedPayment &row : rows) {
        if (!row.Fault.isEmpty()) {
            ++faults;
            continue;
        }
        const TDatedSum sum{row.Date, TExactDecimal::FromDigits(row.Digits.toStdString())};
        if (row.Kind == TPaymentKind::Payment) {
            input.Payments.push_back(sum);
        } else if (row.Kind == TPaymentKind::Addition) {
            input.Additions.push_back(sum);
        }
    }
    // The contract's terms are read only for a penalty, so what is left in those fields cannot
    // hold back a calculation of interest.
    if (input.Kind == TAccrualKind::Penalty)
        if (const QString fault = ReadPenalty(in, input.Penalty); !fault.isEmpty())
            return held(fault);
    // The debtor's refusal is tested first and outweighs the tick for 2020: with both set the
    // moratorium is off altogether, which the note at the end tells the user.
    input.Moratorium = in.MoratoriumOptOut ? TMoratoriumSetting::Off
                       : in.Moratorium2020 ? TMoratoriumSetting::With2020
                                           : TMoratoriumSetting::Auto;
    input.GivenRates = given;
    input.RateHeldTo = heldTo;

    const TClaimResult result = ComputeClaim(input);
    if (!result.Computed())
        return held(RefusalWords(result, in));

    // Before the sheet for the sake of the duty. The word names what was accrued in the line that
    // adds debt and accrual up to the price.
    ShowPrice(outcome, result.Total, result.Outstanding, result.Price,
              in.Kind == TPriceKind::Interest ? QStringLiteral("проценты") : QStringLiteral("неустойка"), choice, consumer);
    outcome.Sheet = ClaimPriceSheet(input, result, {in.Claimant, in.Defendant, in.CaseNumber, QString()},
                                    {outcome.Duty.Sum, outcome.Duty.How}, QDate::currentDate());
    outcome.Notes = WindowNotes(outcome.Sheet, faults);
    // Added after the sheet's notes were copied, so it appears in the window and not in the sheet.
    if (in.MoratoriumOptOut && in.Moratorium2020)
        outcome.Notes << QStringLiteral("Мораторий 2020 г. не применён: вместе с отказом должника от моратория 2022 г. "
                                        "программа его не считает; снимите одну из отметок.");
    return outcome;
}
