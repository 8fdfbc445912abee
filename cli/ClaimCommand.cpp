/*
 * Runs the interest or penalty command and the housing penalty command, and reads the rate options
 * for the batch. Both commands follow one path: option texts become an input structure, the
 * computation gives a result or a refusal, and then the total, the price and a tab-separated line
 * per period are printed. PrintPriceAndSheet finishes with the duty of that price, the sentence,
 * the notes and the sheet. Faults in the options are gathered in TFaults and printed together, and
 * the computation starts only when there were none.
 */
#include "cli/ClaimCommand.h"

#include "claimprice/ClaimPriceDuty.h"
#include "claimprice/PastedKeyRates.h"
#include "cli/ClaimSheet.h"
#include "pricesheet/ClaimPriceSheet.h"
#include "batchrun/ClaimValues.h"
#include "cli/Diagnostics.h"
#include "cli/StatementOutput.h"
#include "batchrun/InputFile.h"
#include "payments/TextDecoding.h"
#include "wording/ClaimPriceExplanation.h"
#include "wording/FilingExplanation.h"
#include "wording/HousingPenaltyExplanation.h"

#include <cstdio>
#include <functional>

namespace {

// UsageError is for values that cannot be used; NotComputedHere is for a calculation that stopped
// because it needs something more from the person, such as a rate, and the message then names the
// option that supplies it.
enum ExitCode { Computed = 0, UsageError = 2, NotComputedHere = 3 };

QString Plain(const TExactDecimal &value)
{
    // Two decimals at least, but no rounding of a finer value: 1234.5 is shown as 1234.50 and
    // 0.125 stays 0.125.
    return QString::fromStdString(value.ToFixed(std::max(2u, value.Decimals())));
}

QString Day(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// The faults of the values, each a stderr line; true when there were any.
struct TFaults {
    bool Any = false;
    void Add(const std::string &problem)
    {
        // The value readers return their fault as text, and an empty text means the value was
        // read. This lets a call be wrapped in Add without a test of its own.
        if (problem.empty())
            return;
        PrintError(problem);
        Any = true;
    }
};

// The rates file: its rows, or false after a line for each fault.
bool ReadRatesFile(const std::optional<std::string> &file, std::vector<TGivenRate> &rates)
{
    // The file is optional: without one rates is left as it was, and the program's table is what
    // remains.
    if (!file)
        return true;
    QByteArray bytes;
    std::string error;
    if (!ReadInputFile(*file, bytes, error)) {
        PrintError(error);
        return false;
    }
    // The file may come in another encoding; ReadPastedKeyRates expects UTF-8, which toStdString
    // gives.
    const std::string text = DecodeText(bytes).Text.toStdString();
    const TPastedRates read = ReadPastedKeyRates(text);
    for (const TPastedRateFault &fault : read.Faults)
        PrintError("файл ставок «" + *file + "», строка " + std::to_string(fault.Line) +
                   ": нужны дата и ставка в процентах годовых: «" + fault.Text + "»");
    // A file with no dated line produces no faults, so without this check it would pass as read
    // and the calculation would quietly go on without the person's rates.
    if (read.Faults.empty() && read.Rates.empty())
        PrintError("в файле ставок «" + *file + "» нет ни одной строки с датой и ставкой");
    // Filled even when some lines were faulty; the false returned below is what tells the caller
    // not to use them.
    rates = read.Rates;
    return read.Faults.empty() && !read.Rates.empty();
}

std::string WhatToGive(bool canHold)
{
    // Both texts begin with a semicolon because they are appended to the refusal's reason. Holding
    // the last rate is offered only when the refusal says it would help.
    return canHold ? "; укажите ставки Банка России (--rates FILE) или день, до которого действовала последняя "
                     "известная ставка (--rate-held-to ДД.ММ.ГГГГ)"
                   : "; укажите ставки за этот период (--rates FILE)";
}

// The duty of the price, printed as a claim's duty is; the exit code.
int PrintDuty(const TExactDecimal &price, const TCommand &command, TStatementBlock &block)
{
    const TStatementRequest request =
        ClaimPriceRequest(price, command.Statement.Court, command.Statement.Payer,
                          command.Claim.Order ? TClaimFiling::CourtOrder : TClaimFiling::Claim);
    // Prints the duty and also fills block, from which SheetDuty later takes the sum and the lines
    // for the sheet.
    return PrintStatementDuty(request, &block);
}

TSheetDuty SheetDuty(const TStatementBlock &duty)
{
    return {duty.Sum, duty.Lines.join(QStringLiteral("; "))};
}

// After the periods: the duty of the price, the sentence for the claim, the
// notes, and the sheet when one is asked for; the exit code.
int PrintPriceAndSheet(const TCommand &command, const TExactDecimal &price, const QString &sentence,
                       const QStringList &notes, const std::function<TPriceSheet(const TSheetDuty &)> &sheet)
{
    TStatementBlock duty;
    // The total, the price and the periods are already printed by now; a duty that could not be
    // computed leaves out the sentence, the notes and the sheet and passes its own code on.
    if (const int code = PrintDuty(price, command, duty); code != Computed)
        return code;
    PrintOutputLine(sentence);
    for (const QString &note : notes)
        PrintOutputLine(note);
    // The sheet arrives as a function because it needs the duty, known only at this point. It is
    // not built at all when no sheet file was asked for.
    if (command.Claim.SheetFile && !WriteClaimSheet(sheet(SheetDuty(duty)), *command.Claim.SheetFile))
        return UsageError;
    return Computed;
}

std::string ReadCommonOptions(const TClaimOptions &options, TFaults &faults, std::vector<TGivenRate> &rates,
                              std::optional<QDate> &heldTo, QDate &to)
{
    // Faults are recorded in the caller's faults, so both commands must test faults.Any after this
    // call and before computing.
    faults.Add(ReadDayValue(options.To, "дата расчёта", to));
    if (options.RateHeldTo) {
        QDate day;
        faults.Add(ReadDayValue(*options.RateHeldTo, "день, до которого действовала ставка", day));
        // Set even when the day could not be read; the fault just recorded stops the command
        // before the value is used.
        heldTo = day;
    }
    if (!ReadRatesFile(options.RatesFile, rates))
        faults.Any = true;
    return {};
}

} // namespace

// Reads the rate options alone, without the calculation day, for RunBatchCommand. On false the
// faults are already on standard error, so the caller just returns its exit code.
bool ReadClaimRates(const TClaimOptions &options, std::vector<TGivenRate> &rates, std::optional<QDate> &heldTo)
{
    TFaults faults;
    if (options.RateHeldTo) {
        QDate day;
        faults.Add(ReadDayValue(*options.RateHeldTo, "день, до которого действовала ставка", day));
        heldTo = day;
    }
    if (!ReadRatesFile(options.RatesFile, rates))
        faults.Any = true;
    return !faults.Any;
}

int RunInterest(const TCommand &command)
{
    const TClaimOptions &options = command.Claim;
    TFaults faults;
    TClaimInput input;
    faults.Add(ReadSumValue(options.Debt, "долга", input.Debt));
    faults.Add(ReadDayValue(options.Due, "срок оплаты", input.Due));
    for (const std::string &text : options.Payments) {
        TDatedSum payment;
        faults.Add(ReadDatedSumValue(text, "оплата", payment));
        // A payment that could not be read is still added, which does no harm because the check of
        // faults.Any comes before ComputeClaim. Going on lets the next faults be printed in the
        // same run.
        input.Payments.push_back(payment);
    }
    for (const std::string &text : options.Additions) {
        TDatedSum addition;
        faults.Add(ReadDatedSumValue(text, "увеличение долга", addition));
        input.Additions.push_back(addition);
    }
    if (options.Penalty) {
        input.Kind = TAccrualKind::Penalty;
        // Must come before the check of the rate day below, which looks at the Basis that this
        // call fills in.
        faults.Add(ReadPenaltyRateValue(*options.Penalty, input.Penalty));
        if (options.Cap)
            faults.Add(ReadCapValue(*options.Cap, input.Penalty));
        if (options.RateOn) {
            QDate day;
            faults.Add(ReadDayValue(*options.RateOn, "день ставки", day));
            input.Penalty.RateOn = day;
            if (input.Penalty.Basis != TPenaltyBasis::KeyRateShare)
                faults.Add("--rate-on бывает только у неустойки в доле ключевой ставки (1/300)");
        }
    }
    if (options.Moratorium)
        faults.Add(ReadMoratoriumValue(*options.Moratorium, input.Moratorium));
    ReadCommonOptions(options, faults, input.GivenRates, input.RateHeldTo, input.To);
    if (faults.Any)
        return UsageError;

    const TClaimResult result = ComputeClaim(input);
    if (!result.Computed()) {
        const std::string reason = ClaimRefusalText(input, result).toStdString();
        // A missing rate is the one refusal the person can settle by giving more data, so it gets
        // its own code and advice; the others end as UsageError.
        if (result.Refusal.Problem == TClaimProblem::NoRate) {
            PrintError(reason + WhatToGive(result.Refusal.CanHoldLastRate));
            return NotComputedHere;
        }
        PrintError(reason);
        return UsageError;
    }
    PrintOutputLine(Plain(result.Total));
    PrintOutputLine(Plain(result.Price));
    for (const TAccrualPeriod &row : result.Periods) {
        // The columns are first day, last day, days, debt, rate, days in the year and amount.
        // YearDays of 0 is printed as a dash so that the amount stays in the seventh column.
        QString line = Day(row.From) + u'\t' + Day(row.To) + u'\t' + QString::number(row.Days) + u'\t' +
                       Plain(row.Debt) + u'\t' + QString::fromStdString(row.RateText) + u'\t' +
                       (row.YearDays ? QString::number(row.YearDays) : QStringLiteral("-")) + u'\t' + Plain(row.Amount);
        QString reason = PeriodReason(row);
        // A reason given by PeriodReason goes first. Otherwise an accrual row whose rate is not
        // from the program's table says whether the person gave the rate or had it held on; a row
        // with neither has no eighth column.
        if (reason.isEmpty() && row.Kind == TPeriodKind::Accrual && row.RateOrigin != TRateOrigin::Table)
            reason = row.RateOrigin == TRateOrigin::Given ? QStringLiteral("ставка указана вами")
                                                          : QStringLiteral("ставка продлена вами");
        if (!reason.isEmpty())
            line += u'\t' + reason;
        PrintOutputLine(line);
    }
    return PrintPriceAndSheet(command, result.Price, ClaimPriceSentence(input, result), ClaimNotes(input, result),
                              [&](const TSheetDuty &duty) {
                                  return ClaimPriceSheet(input, result, {}, duty, QDate::currentDate());
                              });
}

int RunHousingPenalty(const TCommand &command)
{
    const TClaimOptions &options = command.Claim;
    TFaults faults;
    THousingInput input;
    input.CapitalRepair = options.CapitalRepair;
    for (const std::string &text : options.Charges) {
        THousingCharge charge;
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) {
            faults.Add("начисление «" + text + "»: нужно ММ.ГГГГ=СУММА[@ДД.ММ.ГГГГ]");
            // Without the equals sign neither part can be told from the other, so reading them
            // would only add misleading faults; the remaining charges are still checked.
            continue;
        }
        const std::string month = text.substr(0, equals);
        std::string sum = text.substr(equals + 1);
        if (const std::size_t at = sum.find('@'); at != std::string::npos) {
            QDate due;
            faults.Add(ReadDayValue(std::string_view(sum).substr(at + 1), "срок оплаты начисления", due));
            charge.Due = due;
            // Cut only after the due day has been read, because that text is the tail of the same
            // string.
            sum.resize(at);
        }
        faults.Add(ReadMonthValue(month, "месяц начисления", charge.Month));
        faults.Add(ReadSumValue(sum, "начисления за " + month, charge.Sum));
        input.Charges.push_back(charge);
    }
    for (const std::string &text : options.Payments) {
        THousingPayment payment;
        std::string dated = text;
        // Here the part after the @ sign is the month the payment is meant for, not a day. It is
        // cut off first so that the rest is read by the same function as a payment in RunInterest.
        if (const std::size_t at = dated.find('@'); at != std::string::npos) {
            QDate month;
            faults.Add(ReadMonthValue(std::string_view(dated).substr(at + 1), "месяц оплаты", month));
            payment.Month = month;
            dated.resize(at);
        }
        TDatedSum sum;
        faults.Add(ReadDatedSumValue(dated, "оплата", sum));
        payment.Day = sum.Day;
        payment.Sum = sum.Sum;
        input.Payments.push_back(payment);
    }
    if (options.Moratorium) {
        // Just a switch here, unlike the value RunInterest reads: auto changes nothing and leaves
        // the input's default.
        if (*options.Moratorium == "off")
            input.Moratorium2022 = false;
        else if (*options.Moratorium != "auto")
            faults.Add("мораторий «" + *options.Moratorium + "»: у housing-penalty auto или off");
    }
    // When the option is absent the input is left without a choice made here, and a calculation
    // that needs one comes back as NoRuleAfter2026, answered below with the option's two values.
    if (options.After2026) {
        if (*options.After2026 == "general")
            input.AfterSpecialRates = THousingRuleAfter2026::General;
        else if (*options.After2026 == "special")
            input.AfterSpecialRates = THousingRuleAfter2026::Special;
        else
            faults.Add("правило после 31.12.2026 «" + *options.After2026 + "»: general или special");
    }
    ReadCommonOptions(options, faults, input.GivenRates, input.RateHeldTo, input.To);
    if (faults.Any)
        return UsageError;

    const THousingResult result = ComputeHousingPenalty(input);
    if (!result.Computed()) {
        const std::string reason = HousingRefusalText(input, result).toStdString();
        // The three named problems can each be settled by one more option, so the message shows it
        // and the code is NotComputedHere. Any other problem falls to default and ends as
        // UsageError.
        switch (result.Refusal.Problem) {
        case THousingProblem::NoRate:
            PrintError(reason + WhatToGive(result.Refusal.CanHoldLastRate));
            return NotComputedHere;
        case THousingProblem::NoRuleAfter2026:
            PrintError(reason + ": --after-2026 general (ставка на день оплаты) или special (меньшая из 9,5 % и её)");
            return NotComputedHere;
        case THousingProblem::ChargeDueUnknown:
            PrintError(reason + " (--charge 02.2026=СУММА@ДД.ММ.ГГГГ)");
            return NotComputedHere;
        default:
            PrintError(reason);
            return UsageError;
        }
    }
    PrintOutputLine(Plain(result.Total));
    PrintOutputLine(Plain(result.Price));
    for (const THousingRow &row : result.Rows) {
        // Each row starts its reason with the month of the charge, so unlike in RunInterest the
        // eighth column is present on every line.
        QString reason = QStringLiteral("за ") + HousingMonth(input, row);
        if (const QString why = HousingRowReason(row); !why.isEmpty())
            reason += QStringLiteral("; ") + why;
        // The columns stand in RunInterest's order; the dash before the amount holds the place of
        // the days in the year, so a reader of either output finds the amount in the seventh
        // column.
        PrintOutputLine(Day(row.From) + u'\t' + Day(row.To) + u'\t' + QString::number(row.Days) + u'\t' + Plain(row.Debt) +
                  u'\t' + (row.RateText.empty() ? QStringLiteral("-") : QString::fromStdString(row.RateText)) + u'\t' +
                  QStringLiteral("-") + u'\t' + Plain(row.Amount) + u'\t' + reason);
    }
    return PrintPriceAndSheet(command, result.Price, HousingPriceSentence(input, result), HousingNotes(input, result),
                              [&](const TSheetDuty &duty) {
                                  return HousingPriceSheet(input, result, {}, duty, QDate::currentDate());
                              });
}
