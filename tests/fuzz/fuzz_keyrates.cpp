// Any bytes as key rates pasted from the Bank of Russia's page. Nothing may
// crash or hang. Every rate read is a day of the calendar and a per cent a
// year between 0 and 100; faults name lines of the text in order; the rates
// written back one a line as «DD.MM.YYYY<tab>rate» read back the same with no
// fault; a schedule built on them either names a conflict on a day the table
// knows with a rate other than the table's, or gives each rate on its day; and
// interest over them is computed or refused, never both.
#include "FuzzCheck.h"

#include "claimprice/ClaimAccrual.h"
#include "claimprice/KeyRateTable.h"
#include "claimprice/PastedKeyRates.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const TPastedRates read = ReadPastedKeyRates(text);
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    int previous = 0;
    for (const TPastedRateFault &fault : read.Faults) {
        FUZZ_CHECK(fault.Line > previous && fault.Line <= lines, "fault line %d of %d", fault.Line, lines);
        previous = fault.Line;
    }
    std::string again;
    for (const TGivenRate &rate : read.Rates) {
        FUZZ_CHECK(rate.From.isValid(), "invalid day");
        FUZZ_CHECK(rate.Percent > TExactDecimal() && rate.Percent < TExactDecimal::Whole(100), "rate %s",
                   rate.Percent.ToString().c_str());
        again += rate.From.toString(QStringLiteral("dd.MM.yyyy")).toStdString() + '\t' + rate.Percent.ToString() + '\n';
    }
    const TPastedRates reread = ReadPastedKeyRates(again);
    FUZZ_CHECK(reread.Faults.empty() && reread.Rates.size() == read.Rates.size(), "written back: %zu faults",
               reread.Faults.size());
    for (std::size_t i = 0; i < read.Rates.size(); ++i)
        FUZZ_CHECK(reread.Rates[i].From == read.Rates[i].From && reread.Rates[i].Percent == read.Rates[i].Percent,
                   "rate %zu written back", i);

    const TRateSchedule schedule(TRatePurpose::KeyRate, read.Rates, std::nullopt);
    if (const auto &conflict = schedule.Conflict()) {
        FUZZ_CHECK(!(conflict->Given == conflict->Known), "a conflict of equal rates");
    } else if (!read.Rates.empty()) {
        for (const TGivenRate &rate : read.Rates) {
            const TRateSpan *span = schedule.On(rate.From);
            // A day before the table's start has the person's row in force; within the table, the table's.
            FUZZ_CHECK(span && span->Percent == rate.Percent, "%s has not its rate",
                       rate.From.toString(QStringLiteral("dd.MM.yyyy")).toUtf8().constData());
        }
    }

    if (!read.Rates.empty()) {
        TClaimInput input;
        input.Debt = TExactDecimal::Whole(100000);
        const auto [low, high] = std::minmax_element(read.Rates.begin(), read.Rates.end(),
                                                     [](const TGivenRate &a, const TGivenRate &b) { return a.From < b.From; });
        input.Due = low->From.addDays(-1);
        input.To = std::min(high->From.addDays(40), low->From.addDays(3700));
        input.GivenRates = read.Rates;
        const TClaimResult result = ComputeClaim(input);
        if (result.Computed()) {
            FUZZ_CHECK(result.Price == result.Outstanding + result.Total, "price");
            QDate next = input.Due.addDays(1);
            for (const TAccrualPeriod &row : result.Periods) {
                FUZZ_CHECK(row.From <= row.To && row.Days == row.From.daysTo(row.To) + 1, "row days");
                FUZZ_CHECK(row.From == next, "rows follow each other");
                next = row.To.addDays(1);
            }
        } else {
            FUZZ_CHECK(result.Periods.empty(), "a refusal with rows");
        }
    }
    return 0;
}
