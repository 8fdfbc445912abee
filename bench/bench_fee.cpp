// Cost of one keystroke's arithmetic: the duty and its two-decimal text.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "TypedAmounts.h"
#include "fees/FeeCalculatorClass.h"
#include "platform/FloatFormat.h"

namespace {

// The typed amounts as doubles, built on the first call and shared after that. The benchmarks
// fetch them before their loops, so the conversion is not timed.
const std::vector<double> &Amounts()
{
    static const std::vector<double> amounts = [] {
        std::vector<double> v;
        // A negative Kopecks is a mark, not a value, so it must not reach the division: 500 and -1
        // give 500.0, while 500 and 25 give 500.25.
        for (const TTypedAmount &a : TypedAmounts())
            v.push_back(a.Kopecks < 0 ? double(a.Roubles) : double(a.Roubles) + double(a.Kopecks) / 100);
        return v;
    }();
    return amounts;
}

const std::vector<double> &Fees()
{
    // Computed ahead of the formatting benchmarks, so that their loops time the text alone. The
    // third argument stays true here, while the timed calculations alternate it.
    static const std::vector<double> fees = [] {
        std::vector<double> v;
        for (const double a : Amounts())
            v.push_back(TFeeCalculator::CalculateFee(a, 1, true, false, false));
        return v;
    }();
    return fees;
}

void BM_CalculateFeeAndFormat(benchmark::State &state)
{
    const auto &amounts = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division. It works because the list holds 4096
        // amounts, a power of two; another length would need another mask.
        const double amount = amounts[i++ & 4095];
        // The index has already moved on, so the flag is false for the first three calls, then
        // changes every four.
        const double fee = TFeeCalculator::CalculateFee(amount, 1, (i & 4) != 0, false, false);
        QString text = FormatFloat2(fee);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_CalculateFeeAndFormat);

void BM_CalculateFee(benchmark::State &state)
{
    const auto &amounts = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        double fee = TFeeCalculator::CalculateFee(amounts[i++ & 4095], 1, (i & 4) != 0, false, false);
        benchmark::DoNotOptimize(fee);
    }
}
BENCHMARK(BM_CalculateFee);

void BM_FormatFloat2(benchmark::State &state)
{
    const auto &fees = Fees();
    std::size_t i = 0;
    for (auto _ : state) {
        QString text = FormatFloat2(fees[i++ & 4095]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatFloat2);

// The digit-by-digit route that values beyond the fast range take.
void BM_FormatFloat2Exact(benchmark::State &state)
{
    const auto &fees = Fees();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto parts = FloatFormatDetail::Decompose(static_cast<Extended>(fees[i++ & 4095]));
        QString text = FloatFormatDetail::FormatPartsExact(parts);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatFloat2Exact);

// The C library's 18-digit conversion alone, for scale.
void BM_SnprintfLe17(benchmark::State &state)
{
    const auto &fees = Fees();
    std::size_t i = 0;
    char text[64];
    for (auto _ : state) {
        // One digit before the point and 17 after it make the 18. The L modifier requires a long
        // double, hence the cast.
        std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(fees[i++ & 4095]));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SnprintfLe17);

} // namespace

BENCHMARK_MAIN();
