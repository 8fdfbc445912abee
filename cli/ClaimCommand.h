#pragma once
// interest and housing-penalty: a money claim's interest or penalty to a day,
// its price and the price's duty. stdout: the accrual and the price (roubles,
// point, two decimals), a tab-separated line per period (from, to, days, debt,
// rate, days of the year, amount, and a last field naming a moratorium, a free
// period or a rate given by the person), the duty as a claim's duty is
// printed, the sentence for the claim, and the notes. Exit 0; 2 for a bad
// option or value (a stderr line each) or a given rate contradicting the
// program's; 3 for a day with no rate or rule here, naming it and what the
// person can give.

#include "claimprice/RateSchedule.h"
#include "cli/CommandLine.h"

int RunInterest(const TCommand &command);
// --rates and --rate-held-to read for a batch of claims; false after a stderr line for each fault.
bool ReadClaimRates(const TClaimOptions &options, std::vector<TGivenRate> &rates, std::optional<QDate> &heldTo);
int RunHousingPenalty(const TCommand &command);
