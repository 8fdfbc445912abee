#pragma once
// The largest claim for which a court issues a court order: a rule of
// procedure, not of the duty, but it decides whether the order's duty is the
// one to pay at all. Above it the claim goes to court as a claim and pays the
// claim's duty.

#include "fees/DutyEdition.h"

#include <cstdint>

struct TCourtOrderLimit {
    TCourtKind Court;
    std::int64_t Roubles;  // an order is issued for claims up to and including this
    const char *Provision; // UTF-8, as it is cited
};

// nullptr where the limit is not established here: in arbitration courts it
// depends on the kind of claim and is not in the fact sheets, so nothing is
// said rather than a guess.
const TCourtOrderLimit *CourtOrderLimitFor(TCourtKind court);

// Whether a court order on this price is past the limit of its court.
bool IsPastCourtOrderLimit(TCourtKind court, const TClaimPrice &price);
