#pragma once
// The duty of a money claim whose price is its debt and what accrued on it:
// the existing rules of a property claim, or of a court order, on that price.

#include "fees/Statement.h"
#include "fees/ExactDecimal.h"

enum class TClaimFiling { Claim, CourtOrder };

// The price to the kopeck goes to the statement as the one property demand.
TStatement ComputeClaimPriceDuty(const TExactDecimal &price, TCourtKind court, TPayerKind payer,
                                 TClaimFiling filing);
