// The claim price's rules alone, as the console program and the window link
// them: one claim with ten years of delay and 120 payments (the goal: within
// 50 µs), the same as a penalty at 1/300 of the key rate, and housing
// penalties on ten years of monthly charges each paid late.

#include <benchmark/benchmark.h>

#include "claimprice/ClaimAccrual.h"
#include "claimprice/HousingPenalty.h"

namespace {

// 1 000 000,00 due 31.12.2015, to 31.12.2025, paid 5 000,50 every month on the 20th.
TClaimInput TenYears(TAccrualKind kind)
{
    TClaimInput input;
    input.Kind = kind;
    input.Debt = TExactDecimal::FromDigits("1000000.00");
    input.Due = QDate(2016, 7, 31);
    input.To = QDate(2026, 7, 31);
    if (kind == TAccrualKind::Penalty) {
        input.Penalty.Basis = TPenaltyBasis::KeyRateShare;
        input.Penalty.ShareOf = 300;
    }
    for (int i = 0; i < 120; ++i)
        input.Payments.push_back({QDate(2016, 8, 20).addMonths(i), TExactDecimal::FromDigits("5000.50")});
    return input;
}

void BM_InterestTenYears120Payments(benchmark::State &state)
{
    const TClaimInput input = TenYears(TAccrualKind::Interest395);
    const TRateSchedule rates(RatePurposeOf(input), input.GivenRates, input.RateHeldTo);
    std::size_t periods = 0;
    for (auto _ : state) {
        const TClaimResult result = ComputeClaim(input, rates);
        periods = result.Periods.size();
        benchmark::DoNotOptimize(result.Total);
    }
    state.counters["periods"] = double(periods);
}
BENCHMARK(BM_InterestTenYears120Payments);

// With the key rates built on each call, as ComputeClaim(input) does.
void BM_InterestTenYearsWithRates(benchmark::State &state)
{
    const TClaimInput input = TenYears(TAccrualKind::Interest395);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeClaim(input).Total);
}
BENCHMARK(BM_InterestTenYearsWithRates);

void BM_PenaltyTenYears120Payments(benchmark::State &state)
{
    const TClaimInput input = TenYears(TAccrualKind::Penalty);
    const TRateSchedule rates(RatePurposeOf(input), input.GivenRates, input.RateHeldTo);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeClaim(input, rates).Total);
}
BENCHMARK(BM_PenaltyTenYears120Payments);

// 120 monthly charges from 01.2016, each paid 45 days after its due date, the last three unpaid.
void BM_HousingTenYears(benchmark::State &state)
{
    THousingInput input;
    input.To = QDate(2026, 6, 30);
    for (int i = 0; i < 120; ++i) {
        const QDate month = QDate(2016, 1, 1).addMonths(i);
        const QDate due = QDate(month.year(), month.month(), 10).addMonths(1);
        input.Charges.push_back({month, TExactDecimal::FromDigits("4321.09"), due});
        if (i < 117)
            input.Payments.push_back({due.addDays(45), TExactDecimal::FromDigits("4321.09"), month});
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        const THousingResult result = ComputeHousingPenalty(input);
        rows = result.Rows.size();
        benchmark::DoNotOptimize(result.Total);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_HousingTenYears);

} // namespace

BENCHMARK_MAIN();
