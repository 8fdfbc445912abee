// Cost of one keystroke's current-law work: the exact duty under the law in
// force from 09.09.2024 with its how-computed line and copied sentence.

#include <benchmark/benchmark.h>

#include <QString>
#include <vector>

#include "TypedAmounts.h"
#include "app/ScreenRules.h"
#include "wording/DutyExplanation.h"
#include "fees/DutyEdition.h"

namespace {

// The shared typed amounts as the filtered field text holds them.
const std::vector<QString> &Amounts()
{
    // Built once, on the first call. Kopecks are padded to two digits, so 1500 roubles 7 kopecks
    // gives "1500.07" and not "1500.7"; a negative Kopecks leaves the roubles alone, "1500".
    static const std::vector<QString> amounts = [] {
        std::vector<QString> v;
        for (const TTypedAmount &a : TypedAmounts())
            v.push_back(a.Kopecks < 0 ? QString::number(a.Roubles)
                                      : QStringLiteral("%1.%2").arg(a.Roubles).arg(a.Kopecks, 2, 10, QLatin1Char('0')));
        return v;
    }();
    return amounts;
}

void BM_CurrentDutyOnly(benchmark::State &state)
{
    const auto &amounts = Amounts();
    // Converted before the timed loop, so that the figure covers parsing the digits and the duty,
    // not the change from QString.
    std::vector<std::string> texts;
    for (const QString &a : amounts)
        texts.push_back(a.toStdString());
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index after 4095 and relies on there being exactly 4096 amounts.
        const TClaimPrice price = TClaimPrice::FromDigits(texts[i++ & 4095]);
        benchmark::DoNotOptimize(
            FirstInstanceDuty(EditionFrom2024, (i & 4) ? TCourtKind::General : TCourtKind::Arbitration, price, false)
                .Roubles);
    }
}
BENCHMARK(BM_CurrentDutyOnly);

void BM_CurrentDutyWithExplanation(benchmark::State &state)
{
    const auto &amounts = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        // Bit 2 switches the first index every four calls and bit 3 the flag every eight. The
        // pattern repeats after 16 calls, which divides 4096, so an amount meets the same choice
        // on every pass.
        const TDutyChoice choice = ChoiceFromIndices((i & 4) ? 0 : 1, 0, 0, (i & 8) != 0);
        TDutyBlock block = DescribeCurrentDuty(amounts[i++ & 4095], choice);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_CurrentDutyWithExplanation);

void BM_UntilEditionExplanation(benchmark::State &state)
{
    const auto &amounts = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        QString how = DescribeDutyUntil2024(amounts[i++ & 4095], ChoiceFromIndices(0, 0, 0, false));
        benchmark::DoNotOptimize(how);
    }
}
BENCHMARK(BM_UntilEditionExplanation);

void BM_FourHundredNines(benchmark::State &state)
{
    // Far longer than a 64-bit integer can hold (at most 20 digits).
    const QString amount(400, QLatin1Char('9'));
    for (auto _ : state) {
        TDutyBlock block = DescribeCurrentDuty(amount, ChoiceFromIndices(0, 0, 0, false));
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_FourHundredNines);

} // namespace

BENCHMARK_MAIN();
