/*
 * Works out the penalty on a set of monthly charges from validated input. Charges get their due
 * dates, payments are split over them into parts with one payment day each, and the delay of each
 * part is cut into rows at the days where a rule changes. A row is classed as free or accruing,
 * priced exactly and added to the total before rounding. Parts refer to charges by input index,
 * while a separate month order decides which charge is paid first and how rows are listed. A
 * refusal returns a fresh result without rows.
 */
#include "claimprice/HousingPenalty.h"

#include "claimprice/Moratoria.h"

#include <algorithm>

namespace {

const QDate Free2020From(2020, 4, 6), Free2020To(2021, 1, 1);   // decree 424 of 02.04.2020
const QDate Flat2022From(2022, 2, 28), Flat2022To(2022, 7, 31); // decree 474 of 26.03.2022
// LesserFrom is the day after Flat2022To, so the edge that ends the flat rate also starts this
// one; moving either date apart needs an edge of its own.
const QDate LesserFrom(2022, 8, 1), SpecialTo(2026, 12, 31);    // decrees 1681, 2479, 2382, 329
const QDate FifteenthFrom(2026, 3, 1);                          // 177-ФЗ of 24.06.2025

const TExactDecimal &NinePointFive()
{
    static const TExactDecimal rate = TExactDecimal::FromUnits(95, 1);
    return rate;
}

// At least two decimals, and more if the rate has them: 9.5 gives 9.50%, 7.125 gives 7.125%.
std::string PercentText(const TExactDecimal &percent)
{
    return percent.ToFixed(std::max(2u, percent.Decimals())) + "%";
}

// A part of a charge: paid on a day, or unpaid at the computation day.
struct TPart {
    TExactDecimal Sum;
    QDate PaidOn; // invalid: unpaid
};

THousingResult Refuse(THousingProblem problem, std::size_t index = 0)
{
    THousingResult result;
    result.Refusal.Problem = problem;
    result.Refusal.Index = index;
    return result;
}

} // namespace

std::optional<QDate> HousingDueDate(QDate month, bool *movedFromDayOff)
{
    // The choice of day hangs on the month after the charge: January 2026 gives 10.02.2026, March
    // 2026 gives 15.04.2026.
    const QDate next = QDate(month.year(), month.month(), 1).addMonths(1);
    QDate due;
    if (next < FifteenthFrom)
        due = QDate(next.year(), next.month(), 10);
    else if (next > FifteenthFrom)
        due = QDate(next.year(), next.month(), 15);
    else
        return std::nullopt; // which of the two days February's bill has is not established
    bool moved = false;
    // Qt numbers Monday as 1, so 6 and 7 are the weekend. A July 2024 charge falls on Saturday
    // 10.08.2024 and moves to Monday 12.08.2024.
    while (due.dayOfWeek() > 5) {
        due = due.addDays(1);
        moved = true;
    }
    if (movedFromDayOff)
        *movedFromDayOff = moved;
    return due;
}

THousingResult ComputeHousingPenalty(const THousingInput &input)
{
    if (input.Charges.empty())
        return Refuse(THousingProblem::NoCharges);
    THousingResult result;
    THousingNotes &notes = result.Notes;
    // The charges in month order; Order[i] is the input's index.
    std::vector<std::size_t> order(input.Charges.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so charges of the same month are paid and listed in the order they were entered.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return input.Charges[a].Month < input.Charges[b].Month; });
    result.Due.resize(input.Charges.size());
    for (std::size_t i = 0; i < input.Charges.size(); ++i) {
        const THousingCharge &charge = input.Charges[i];
        if (!(charge.Sum > TExactDecimal()))
            return Refuse(THousingProblem::ChargeNotPositive, i);
        if (charge.Due) {
            result.Due[i] = *charge.Due;
        } else {
            bool moved = false;
            const auto due = HousingDueDate(charge.Month, &moved);
            if (!due)
                return Refuse(THousingProblem::ChargeDueUnknown, i);
            result.Due[i] = *due;
            notes.DueByLaw = true;
            notes.DueMovedFromDayOff = notes.DueMovedFromDayOff || moved;
        }
        // A due date equal to the computation day passes; that charge gives no rows but still
        // counts in Outstanding.
        if (result.Due[i] > input.To)
            return Refuse(THousingProblem::ChargeNotDue, i);
    }
    for (std::size_t i = 0; i < input.Payments.size(); ++i) {
        const THousingPayment &payment = input.Payments[i];
        if (!(payment.Sum > TExactDecimal()))
            return Refuse(THousingProblem::PaymentNotPositive, i);
        if (!payment.Day.isValid() || payment.Day > input.To)
            return Refuse(THousingProblem::PaymentAfterTo, i);
        // Only year and month are compared, so a payment may name its month by any day in it.
        if (payment.Month && std::none_of(input.Charges.begin(), input.Charges.end(), [&](const THousingCharge &c) {
                return c.Month.year() == payment.Month->year() && c.Month.month() == payment.Month->month();
            }))
            return Refuse(THousingProblem::PaymentMonthUnknown, i);
    }

    // Each payment, in the order of days, to the month it names, else (and its
    // rest) to the oldest charge with something unpaid.
    std::vector<TExactDecimal> left(input.Charges.size());
    std::vector<std::vector<TPart>> parts(input.Charges.size());
    for (std::size_t i = 0; i < input.Charges.size(); ++i)
        left[i] = input.Charges[i].Sum;
    std::vector<std::size_t> payments(input.Payments.size());
    for (std::size_t i = 0; i < payments.size(); ++i)
        payments[i] = i;
    std::stable_sort(payments.begin(), payments.end(),
                     [&](std::size_t a, std::size_t b) { return input.Payments[a].Day < input.Payments[b].Day; });
    // Takes the smaller of what the charge still needs and what the payment still has, and lowers
    // both. sum is a reference, so the rest carries on to the next charge; a zero take leaves no
    // empty part.
    auto pay = [&](std::size_t charge, TExactDecimal &sum, QDate day) {
        const TExactDecimal taken = left[charge] < sum ? left[charge] : sum;
        if (taken.IsZero())
            return;
        left[charge] = left[charge] - taken;
        sum = sum - taken;
        parts[charge].push_back({taken, day});
    };
    for (std::size_t p : payments) {
        const THousingPayment &payment = input.Payments[p];
        TExactDecimal sum = payment.Sum;
        if (payment.Month)
            for (std::size_t c : order)
                if (input.Charges[c].Month.year() == payment.Month->year() &&
                    input.Charges[c].Month.month() == payment.Month->month())
                    pay(c, sum, payment.Day);
        if (sum > TExactDecimal() && !payment.Month)
            notes.OldestFirstUsed = true;
        // Places what is left. If 1500 names a month charged 1000, that month takes 1000 above and
        // the other 500 goes here to the oldest unpaid charges; what no charge can take ends in
        // Overpaid.
        for (std::size_t c : order) {
            if (!(sum > TExactDecimal()))
                break;
            if (payment.Month && left[c] > TExactDecimal())
                notes.OldestFirstUsed = notes.ExcessOldestFirst = true;
            pay(c, sum, payment.Day);
        }
        if (sum > TExactDecimal())
            notes.Overpaid = notes.Overpaid + sum;
    }
    // The unpaid rest becomes a last part with an invalid date, so a charge's parts add up to its
    // sum.
    for (std::size_t c = 0; c < input.Charges.size(); ++c) {
        if (left[c] > TExactDecimal())
            parts[c].push_back({left[c], QDate()});
        result.Outstanding = result.Outstanding + left[c];
    }

    // Checked before any row is built, because a given rate that contradicts the schedule would
    // make the rows unreliable.
    const TRateSchedule rates(TRatePurpose::Refinancing, input.GivenRates, input.RateHeldTo);
    if (rates.Conflict()) {
        THousingResult refused = Refuse(THousingProblem::RateContradicted);
        refused.Refusal.Conflict = rates.Conflict();
        refused.Refusal.Day = rates.Conflict()->Day;
        return refused;
    }
    const TMoratorium &moratorium = MoratoriumOf(TMoratoriumKind::Of2022);
    auto refuseRate = [&](QDate day) {
        THousingResult refused = Refuse(THousingProblem::NoRate);
        refused.Refusal.Day = day;
        refused.Refusal.CanGiveRates = true;
        refused.Refusal.CanHoldLastRate = day > rates.TableKnownTo();
        return refused;
    };

    for (std::size_t c : order) {
        const QDate due = result.Due[c];
        // The due date must be strictly before the moratorium starts; a charge due on its first
        // day accrues through it.
        const bool covered = input.Moratorium2022 ? due < moratorium.From : false;
        for (const TPart &part : parts[c]) {
            // The day of payment itself counts as delay. A part paid on or before the due date
            // gives no rows.
            const QDate last = part.PaidOn.isValid() ? part.PaidOn : input.To;
            if (last <= due)
                continue;
            const QDate rateDay = last;
            // The lookup waits for a row that needs it, so a part whose days are all free or at
            // the flat rate is not refused for a missing rate.
            const TRateSpan *paymentRate = nullptr; // looked up when a row needs it
            bool looked = false;
            // The days where something about the row changes, in order.
            std::vector<QDate> edges{due.addDays(31), Free2020From, Free2020To.addDays(1), Flat2022From,
                                     Flat2022To.addDays(1), moratorium.From, moratorium.To.addDays(1),
                                     SpecialTo.addDays(1)};
            // An edge is the first day of a new step, so day 91 of the delay starts a new row;
            // capital repair has no such step.
            if (!input.CapitalRepair)
                edges.push_back(due.addDays(91));
            // Closes the last row and guarantees that the loop reaches the end of the delay.
            edges.push_back(last.addDays(1));
            std::sort(edges.begin(), edges.end());
            QDate from = due.addDays(1);
            for (const QDate &edge : edges) {
                // Skips steps before this delay began and repeated dates, which would give empty
                // rows.
                if (edge <= from)
                    continue;
                const QDate to = std::min(edge.addDays(-1), last);
                THousingRow row;
                row.Charge = c;
                row.From = from;
                row.To = to;
                row.Days = int(from.daysTo(to)) + 1;
                // No edge lies inside a row, so the tests below on its first day hold for all its
                // days.
                row.FirstDelayDay = int(due.daysTo(from));
                row.Debt = part.Sum;
                row.Paid = part.PaidOn.isValid();
                row.RateDay = rateDay;
                const bool inMoratorium = from >= moratorium.From && from <= moratorium.To;
                // The order matters: the first 30 days are free whatever else covers them, then
                // the 2020 period, then the moratorium, and only the remaining days accrue.
                if (row.FirstDelayDay <= 30) {
                    row.Kind = THousingRowKind::FreeDays;
                } else if (from >= Free2020From && from <= Free2020To) {
                    row.Kind = THousingRowKind::Free2020;
                    notes.Free2020Applied = true;
                } else if (inMoratorium && covered) {
                    row.Kind = THousingRowKind::Moratorium2022;
                    notes.Moratorium2022Applied = true;
                } else {
                    if (inMoratorium && !input.Moratorium2022 && due < moratorium.From)
                        notes.Moratorium2022Off = true;
                    // Reached only by days that would accrue, so free days after 2026 cause no
                    // refusal.
                    if (from > SpecialTo && input.AfterSpecialRates == THousingRuleAfter2026::NotGiven) {
                        THousingResult refused = Refuse(THousingProblem::NoRuleAfter2026);
                        refused.Refusal.Day = from;
                        return refused;
                    }
                    if (from > SpecialTo)
                        notes.RuleAfter2026Given = true;
                    // Day 90 is still at 1/300 and day 91 at 1/130.
                    row.ShareOf = input.CapitalRepair || row.FirstDelayDay <= 90 ? 300 : 130;
                    const bool flat = from >= Flat2022From && from <= Flat2022To;
                    const bool lesser = !flat && ((from >= LesserFrom && from <= SpecialTo) ||
                                                  (from > SpecialTo &&
                                                   input.AfterSpecialRates == THousingRuleAfter2026::Special));
                    if (flat) {
                        row.RateRule = THousingRateRule::Flat2022;
                        row.RatePercent = NinePointFive();
                        notes.Flat2022Applied = true;
                    } else {
                        if (!looked) {
                            paymentRate = rates.On(rateDay);
                            looked = true;
                        }
                        if (!paymentRate)
                            return refuseRate(rateDay);
                        row.RateOrigin = paymentRate->Origin;
                        notes.GivenRateUsed = notes.GivenRateUsed || paymentRate->Origin == TRateOrigin::Given;
                        notes.HeldRateUsed = notes.HeldRateUsed || paymentRate->Origin == TRateOrigin::Held;
                        if (!part.PaidOn.isValid())
                            notes.UnpaidAtComputationDay = true;
                        row.RatePercent = paymentRate->Percent;
                        // The rule is recorded even when the cap changes nothing: 16 becomes 9.5,
                        // while 7.5 stays. RateOrigin keeps describing the payment day's rate in
                        // both cases.
                        if (lesser) {
                            row.RateRule = THousingRateRule::LesserOf95;
                            notes.LesserOf95Applied = true;
                            if (NinePointFive() < row.RatePercent)
                                row.RatePercent = NinePointFive();
                        }
                    }
                    row.RateText = "1/" + std::to_string(row.ShareOf) + "×" + PercentText(row.RatePercent);
                    // The percent's 100 and the share go into the divisor: 10000 at 9.5 for 60
                    // days is 5700000 / 30000 = 190.
                    row.Exact = TExactQuotient((part.Sum * row.RatePercent).Times(row.Days), 100 * row.ShareOf);
                }
                // Free days of one kind run on as one row, whatever step they cross.
                if (row.Kind != THousingRowKind::Accrual && !result.Rows.empty()) {
                    THousingRow &previous = result.Rows.back();
                    if (previous.Kind == row.Kind && previous.Charge == c && previous.To.addDays(1) == from &&
                        previous.RateDay == row.RateDay && previous.Debt == row.Debt) {
                        previous.To = to;
                        previous.Days += row.Days;
                        from = to.addDays(1);
                        if (from > last)
                            break;
                        continue;
                    }
                }
                row.Amount = row.Exact.RoundedHalfUp(2);
                // The total adds the exact values, not the rounded amounts. Three rows of 0.005
                // show 0.01 each, 0.03 together, while their total 0.015 shows 0.02;
                // RowsDifferFromTotal reports such a gap.
                result.ExactTotal += row.Exact;
                notes.ShownRowsSum = notes.ShownRowsSum + row.Amount;
                result.Rows.push_back(std::move(row));
                from = to.addDays(1);
                // Later edges lie beyond the part's last day and would produce rows that end
                // before they start.
                if (from > last)
                    break;
            }
        }
    }
    result.Total = result.ExactTotal.RoundedHalfUp(2);
    // Paid parts add their penalty to the price but not their sum, which has already left
    // Outstanding.
    result.Price = result.Outstanding + result.Total;
    notes.RowsDifferFromTotal = !(notes.ShownRowsSum == result.Total);
    return result;
}
