#pragma once
// One edition of the court duty law as data (scales, flat fees, the court
// order and consumer rules) and the exact evaluation of it. Nothing here is
// shared with TFeeCalculator, whose figures stay as they are.

#include "fees/DutyScale.h"

#include <cstdint>
#include <span>

enum class TCourtKind { General, Arbitration };
enum class TInstanceKind { None, First, AppealOrCassation, Supervisory };
enum class TComplaintKind { Appeal, Cassation, AppealOrCassation, Supervisory };

struct TFlatFee {
    TComplaintKind Kind;
    std::int64_t Individual;
    std::int64_t Organisation;
    TProvision Provision;
};

struct TOrderRule {
    bool Halves = false;      // false: the edition sets no court-order duty of its own
    std::int64_t Minimum = 0; // roubles; 0: none
    TProvision Provision;
};

struct TCourtSchedule {
    TDutyScale Claim;
    TOrderRule Order;
    std::span<const TFlatFee> AppealOrCassation; // in the order they are shown
    std::span<const TFlatFee> Supervisory;
};

struct TConsumerRule {
    std::int64_t Threshold;   // exempt up to and including this price
    TProvision Exemption;
    TProvision Reduction;     // above it: duty on the price less the duty at the threshold
};

struct TDutyEdition {
    TCourtSchedule General;
    TCourtSchedule Arbitration;
    TConsumerRule Consumer;

    const TCourtSchedule &Court(TCourtKind court) const
    {
        return court == TCourtKind::General ? General : Arbitration;
    }
};

// Claims sent to court from 09.09.2024 (Federal Law of 08.08.2024 N 259-FZ).
extern const TDutyEdition EditionFrom2024;
// Claims sent up to 08.09.2024: the figures TFeeCalculator computes.
extern const TDutyEdition EditionUntil2024;

struct TFirstInstanceDuty {
    TScaleResult Claim;
    bool Order = false;        // a court order, and the edition halves for it
    bool OrderMinimum = false; // the order's minimum stands instead of the half
    TExactDecimal Exact;       // due before rounding
    std::int64_t Roubles = 0;  // the sum to pay
};

TFirstInstanceDuty FirstInstanceDuty(const TDutyEdition &edition, TCourtKind court, const TClaimPrice &price,
                                     bool order);

struct TConsumerDuty {
    bool Exempt = true;
    TScaleResult Claim;           // the duty on the price (when not exempt)
    TExactDecimal AtThreshold;    // the duty on the threshold price
    TExactDecimal Exact;
    std::int64_t Roubles = 0;
};

TConsumerDuty ConsumerDuty(const TDutyEdition &edition, const TClaimPrice &price);

// The flat fees for a higher instance; empty for the first instance and for none.
std::span<const TFlatFee> FlatFees(const TDutyEdition &edition, TCourtKind court, TInstanceKind instance);

inline std::int64_t FeeFor(const TFlatFee &fee, bool isCompany)
{
    return isCompany ? fee.Organisation : fee.Individual;
}
