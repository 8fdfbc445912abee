/*
 * Computes a statement and splits the outcome between the two output streams: a failure gives one
 * error and an exit code, a success gives warnings first and then the duty with its explanation.
 * Standard output stays empty on failure.
 */
#include "cli/StatementOutput.h"

#include "cli/Diagnostics.h"

#include <cstdio>

void PrintOutputLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

int PrintStatementDuty(const TStatementRequest &request, TStatementBlock *block)
{
    enum { Computed = 0, UsageError = 2, NotComputedHere = 3 };
    const TStatement statement = ComputeStatement(request);
    if (!statement.Computed()) {
        // FirstProblem is used as an index only once the problem is known to lie in a demand.
        const bool notComputed = statement.Problem == TStatementProblem::Demand &&
                                 IsNotComputed(statement.Demands[statement.FirstProblem].Problem);
        PrintError(StatementProblemText(request, statement));
        return notComputed ? NotComputedHere : UsageError;
    }
    const TStatementBlock described = DescribeStatement(request, statement);
    for (const QString &warning : described.Warnings)
        PrintWarning(warning);
    std::printf("%lld\n", static_cast<long long>(statement.Roubles));
    for (const QString &line : described.Lines)
        PrintOutputLine(line);
    if (!described.Total.isEmpty())
        PrintOutputLine(described.Total);
    PrintOutputLine(described.Sentence);
    // Reached only on success, so after a failure the caller's block is unchanged.
    if (block)
        *block = described;
    return Computed;
}
