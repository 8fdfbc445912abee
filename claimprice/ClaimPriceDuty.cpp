/*
 * Puts a claim price into a statement with a single demand and hands it to ComputeStatement, so
 * the duty comes from the statement rules alone.
 */
#include "claimprice/ClaimPriceDuty.h"

TStatementRequest ClaimPriceRequest(const TExactDecimal &price, TCourtKind court, TPayerKind payer,
                                    TClaimFiling filing)
{
    TStatementRequest request;
    request.Court = court;
    request.Payer = payer;
    TDemand demand;
    demand.Item = filing == TClaimFiling::Claim ? "claim" : "order";
    demand.HasAmount = true;
    // A fraction keeps at least two decimals, so 1234.5 is written 1234.50; longer fractions are
    // not rounded.
    demand.Amount = price.IsWhole() ? price.ToString() : price.ToFixed(std::max(2u, price.Decimals()));
    request.Demands.push_back(std::move(demand));
    return request;
}

TStatement ComputeClaimPriceDuty(const TExactDecimal &price, TCourtKind court, TPayerKind payer,
                                 TClaimFiling filing)
{
    return ComputeStatement(ClaimPriceRequest(price, court, payer, filing));
}
