/*
 * Works out duties from the edition passed in and keeps no state between calls. Amounts stay exact
 * decimals until a last rounding to roubles.
 */
#include "fees/DutyEdition.h"

TFirstInstanceDuty FirstInstanceDuty(const TDutyEdition &edition, TCourtKind court, const TClaimPrice &price,
                                     bool order)
{
    const TCourtSchedule &schedule = edition.Court(court);
    TFirstInstanceDuty duty;
    duty.Claim = ApplyScale(schedule.Claim, price);
    duty.Exact = duty.Claim.Duty;
    if (order && schedule.Order.Halves) {
        duty.Order = true;
        // Half of the claim duty as it stands after its floor and cap.
        duty.Exact = duty.Claim.Duty.Half();
        // A Minimum of 0 sets no floor. With a minimum of 100, a claim duty of 150 halves to 75
        // and is raised to 100.
        if (schedule.Order.Minimum > 0 && duty.Exact < TExactDecimal::Whole(schedule.Order.Minimum)) {
            duty.OrderMinimum = true;
            duty.Exact = TExactDecimal::Whole(schedule.Order.Minimum);
        }
    }
    // Rounded once, at the end.
    duty.Roubles = duty.Exact.RoundedRoubles();
    return duty;
}

TConsumerDuty ConsumerDuty(const TDutyEdition &edition, const TClaimPrice &price)
{
    const TConsumerRule &rule = edition.Consumer;
    TConsumerDuty duty;
    // The result goes back as constructed unless the price is over the threshold.
    if (!price.IsOver(rule.Threshold))
        return duty;
    duty.Exempt = false;
    duty.Claim = ApplyScale(edition.General.Claim, price);
    duty.AtThreshold = ApplyScale(edition.General.Claim, TClaimPrice::Whole(rule.Threshold)).Duty;
    // The exact duties are subtracted before rounding; rounding each first could shift the result
    // by a rouble.
    duty.Exact = duty.Claim.Duty - duty.AtThreshold;
    duty.Roubles = duty.Exact.RoundedRoubles();
    return duty;
}

std::span<const TFlatFee> FlatFees(const TDutyEdition &edition, TCourtKind court, TInstanceKind instance)
{
    const TCourtSchedule &schedule = edition.Court(court);
    switch (instance) {
    case TInstanceKind::AppealOrCassation: return schedule.AppealOrCassation;
    case TInstanceKind::Supervisory: return schedule.Supervisory;
    // Other instances give an empty span, which a caller can loop over without a special case.
    default: return {};
    }
}
