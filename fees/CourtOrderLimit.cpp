/*
 * Finds a court's limit in a table and compares the price with it.
 */
#include "fees/CourtOrderLimit.h"

namespace {

constexpr TCourtOrderLimit Limits[] = {
    {TCourtKind::General, 500'000, "ч.\u00a01 ст.\u00a0121 ГПК РФ"},
};

} // namespace

const TCourtOrderLimit *CourtOrderLimitFor(TCourtKind court)
{
    for (const TCourtOrderLimit &limit : Limits)
        if (limit.Court == court)
            return &limit;
    return nullptr;
}

bool IsPastCourtOrderLimit(TCourtKind court, const TClaimPrice &price)
{
    const TCourtOrderLimit *limit = CourtOrderLimitFor(court);
    // False for a court without a row; 500 000 exactly is within the limit, 500 000.01 past it.
    return limit && price.IsOver(limit->Roubles);
}
