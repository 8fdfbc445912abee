// Cost of one computation through the filings' rules: a statement of one demand
// of each kind (no words), statements of several demands per demand, the same
// with the how-lines and sentence, and a refund.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TypedAmounts.h"
#include "wording/FilingExplanation.h"
#include "fees/Refund.h"
#include "fees/Statement.h"

namespace {

// The shared typed amounts as a person writes them: "1234567,89".
const std::vector<std::string> &Amounts()
{
    // Built once and kept as std::string, the form in which the loops below assign amounts to
    // demands.
    static const std::vector<std::string> amounts = [] {
        std::vector<std::string> v;
        for (const TTypedAmount &a : TypedAmounts()) {
            std::string text = std::to_string(a.Roubles);
            // Zero kopecks are still written out, as ",00"; only the -1 mark leaves the roubles
            // bare. A single digit gets a leading zero, so 5 becomes ",05".
            if (a.Kopecks >= 0)
                text += (a.Kopecks < 10 ? ",0" : ",") + std::to_string(a.Kopecks);
            v.push_back(text);
        }
        return v;
    }();
    return amounts;
}

// Amount is left unset even for a priced demand: the benchmark loops fill it in before each
// computation.
TDemand Demand(const char *item, const char *sub = "", bool priced = false)
{
    TDemand demand;
    demand.Item = item;
    demand.SubItem = sub;
    demand.HasAmount = priced;
    return demand;
}

// The part of a request that stays the same while its amounts change.
struct TShape {
    TCourtKind Court;
    TReliefKind Relief;
    std::vector<TDemand> Demands;
};

// The position in this list is the benchmark's argument, so the DenseRange bounds at
// BM_OneDemand's registration must follow its length: eight shapes, arguments 0 to 7.
const std::vector<TShape> &Shapes()
{
    static const std::vector<TShape> shapes = {
        {TCourtKind::General, TReliefKind::None, {Demand("claim", "", true)}},
        {TCourtKind::General, TReliefKind::None, {Demand("order", "", true)}},
        {TCourtKind::General, TReliefKind::None, {Demand("non-property")}},
        {TCourtKind::General, TReliefKind::Consumer, {Demand("claim", "", true)}},
        {TCourtKind::Arbitration, TReliefKind::None, {Demand("award-writ", "", true)}},
        {TCourtKind::Arbitration, TReliefKind::None, {Demand("bankruptcy-dispute", "claim", true)}},
        {TCourtKind::Arbitration, TReliefKind::None, {Demand("appeal")}},
        {TCourtKind::Arbitration, TReliefKind::Disabled, {Demand("claim", "", true)}},
    };
    return shapes;
}

// state.range(0) picks the shape; the amounts rotate through the typed ones.
void BM_OneDemand(benchmark::State &state)
{
    const TShape &shape = Shapes()[std::size_t(state.range(0))];
    // The request has its own demands, because the loop writes amounts into them while the shared
    // shapes stay const.
    TStatementRequest request{shape.Court, TPayerKind::Organisation, shape.Relief, shape.Demands};
    const auto &amounts = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        // Demands without a price are passed over, so the non-property and appeal shapes are
        // computed with no amount. Copying the text into a priced demand is part of the measured
        // time.
        for (TDemand &demand : request.Demands)
            if (demand.HasAmount)
                demand.Amount = amounts[i & 4095];
        ++i;
        benchmark::DoNotOptimize(ComputeStatement(request).Roubles);
    }
    // The label names the shape in the results, as in "order", "bankruptcy-dispute:claim" or
    // "claim with relief".
    state.SetLabel(shape.Demands.front().Item + (shape.Demands.front().SubItem.empty() ? "" : ":" + shape.Demands.front().SubItem)
                   + (shape.Relief == TReliefKind::None ? "" : " with relief"));
    // One demand per iteration, which makes items/s comparable with the four-demand benchmarks.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneDemand)->DenseRange(0, 7);

// Two property claims summed and two non-property demands: per demand, see items/s.
TStatementRequest Mixed()
{
    // The priced demands stand at positions 0 and 2, and NextPrices writes to exactly those.
    // Reordering this list means changing the indices there too.
    return {TCourtKind::Arbitration, TPayerKind::Organisation, TReliefKind::None,
            {Demand("claim", "", true), Demand("non-property"), Demand("claim", "", true), Demand("contract")}};
}

// The next two prices of the typed amounts into the mixed statement.
void NextPrices(TStatementRequest &request, std::size_t &i)
{
    const auto &amounts = Amounts();
    request.Demands[0].Amount = amounts[i & 4095];
    // The offset of 7 gives the two claims different entries of the list. The mask is applied
    // after adding, so the end wraps: at 4090 the second price is entry 1.
    request.Demands[2].Amount = amounts[(i + 7) & 4095];
    ++i;
}

void BM_FourDemands(benchmark::State &state)
{
    // The same request serves every iteration; only its two prices are replaced, so building the
    // demands is not timed.
    TStatementRequest request = Mixed();
    std::size_t i = 0;
    for (auto _ : state) {
        NextPrices(request, i);
        benchmark::DoNotOptimize(ComputeStatement(request).Roubles);
    }
    // The factor is the number of demands in Mixed and must change with it, or items/s stops being
    // a rate per demand.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_FourDemands);

void BM_FourDemandsWithWords(benchmark::State &state)
{
    TStatementRequest request = Mixed();
    std::size_t i = 0;
    for (auto _ : state) {
        NextPrices(request, i);
        const TStatement statement = ComputeStatement(request);
        // The description takes both the request and the statement computed from it, so the
        // computation has to come first. Both are timed; the excess over BM_FourDemands is the
        // cost of the words.
        TStatementBlock block = DescribeStatement(request, statement);
        benchmark::DoNotOptimize(block);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_FourDemandsWithWords);

void BM_Refund(benchmark::State &state)
{
    const auto &amounts = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        // The stage cycles through 0, 1 and 2 while the amounts cycle through 4096. As 3 does not
        // divide 4096, every amount meets every stage within 12288 iterations.
        const TRefund refund = ComputeRefund(TRefundStage(i % 3), amounts[i & 4095]);
        ++i;
        benchmark::DoNotOptimize(refund.Kopecks);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Refund);

} // namespace

BENCHMARK_MAIN();
