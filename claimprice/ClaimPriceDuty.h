#pragma once
// The duty of a money claim whose price is its debt and what accrued on it:
// the existing rules of a property claim, or of a court order, on that price.

#include "fees/Statement.h"
#include "fees/ExactDecimal.h"

enum class TClaimFiling { Claim, CourtOrder };

// The price to the kopeck as the statement's one property demand.
TStatementRequest ClaimPriceRequest(const TExactDecimal &price, TCourtKind court, TPayerKind payer,
                                    TClaimFiling filing);
TStatement ComputeClaimPriceDuty(const TExactDecimal &price, TCourtKind court, TPayerKind payer,
                                 TClaimFiling filing);
