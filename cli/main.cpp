// gosposhlina-duty: the court duty from the command line or for a CSV file of
// statements, through the same rules and words as the window; the court's
// requisites checked, the payment's QR code, receipt and bank-client order.
// No display, no widgets: a receipt is drawn on the offscreen platform.
#include "wording/FilingExplanation.h"
#include "cli/CommandLine.h"
#include "cli/BatchCommand.h"
#include "cli/ClaimCommand.h"
#include "cli/Diagnostics.h"
#include "cli/PayCommand.h"
#include "cli/StatementOutput.h"
#include "cli/RequisitesCommand.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// PrintStatementDuty has its own enum with the same numbers, and its result passes through Compute
// unchanged, so the two must agree.
enum ExitCode { Computed = 0, SomeRowsFailed = 1, UsageError = 2, NotComputedHere = 3 };

// Returns the code it is given, so a caller can report and leave in one statement.
int Fail(int code, const std::string &message)
{
    std::fprintf(stderr, "gosposhlina-duty: %s\n", message.c_str());
    return code;
}

int Compute(const TStatementRequest &request)
{
    return PrintStatementDuty(request);
}

// The amount stays text until ComputeRefund reads it; a rejected one is quoted back as typed, with
// nothing on standard output. Otherwise the first line is the bare sum with two decimals and the
// second says how to get it.
int Refund(TRefundStage stage, const std::string &paid)
{
    const TRefund refund = ComputeRefund(stage, paid);
    if (refund.Error != TAmountError::None)
        return Fail(UsageError, AmountProblemText(refund.Error, QString::fromStdString(paid),
                                                  QStringLiteral("уплаченной пошлины"))
                                    .toStdString());
    std::printf("%s\n", refund.Kopecks.ToFixed(2).c_str());
    PrintOutputLine(RefundHow(refund));
    return Computed;
}

int List(TCourtKind court)
{
    for (const TFiling &filing : FilingsOf(court)) {
        // Five tab-separated columns: identifier, provision, the figure for an individual, the
        // figure for an organisation, description.
        const QString line = QString::fromLatin1(filing.Id) + QLatin1Char('\t') + FilingProvisionText(filing)
                             + QLatin1Char('\t') + FilingFigureText(filing, court, TPayerKind::Individual)
                             + QLatin1Char('\t') + FilingFigureText(filing, court, TPayerKind::Organisation)
                             + QLatin1Char('\t') + QString::fromUtf8(filing.Description);
        PrintOutputLine(line);
    }
    return Computed;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const TCommand command = ReadCommandLine(arguments);
    // A command line that does not parse ends here, before any command runs.
    if (!command.Error.empty())
        return Fail(UsageError, command.Error);
    // Help sets no code of its own and so exits with 0.
    int code = Computed;
    switch (command.Kind) {
    case TCommandKind::Help: std::fputs(UsageText().c_str(), stdout); break;
    case TCommandKind::Compute: code = Compute(command.Statement); break;
    case TCommandKind::Refund: code = Refund(command.Stage, command.Paid); break;
    case TCommandKind::List: code = List(command.Statement.Court); break;
    case TCommandKind::Requisites: code = ListRequisites(command.RequisitesFile); break;
    case TCommandKind::Pay: code = Pay(command.Payment); break;
    case TCommandKind::Interest: code = RunInterest(command); break;
    case TCommandKind::HousingPenalty: code = RunHousingPenalty(command); break;
    case TCommandKind::Csv: code = RunBatchCommand(command); break;
    }
    // Standard output is buffered, so a failed write, to a full disk for instance, may surface
    // only at this flush. The exit code then becomes 2 even if the command returned 0.
    if (std::fflush(stdout) != 0)
        return Fail(UsageError, "ошибка записи вывода");
    return code;
}
