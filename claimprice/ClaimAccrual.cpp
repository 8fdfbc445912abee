/*
 * Computes interest or a penalty on an unpaid debt by walking from the day after the earliest due
 * date to the closing day. The walk is cut into segments within which the debt, the rate, the
 * calendar year and the moratorium state stay the same, so each segment is one multiplication.
 * ComputeClaim checks the input and the rate schedule first, because the walk relies on valid
 * dates and positive sums. Due dates and payments become events sorted by day, and the cursors
 * into events, pieces and rate spans move forward only, so one walk object serves one run. Amounts
 * stay exact until the total is rounded at the end.
 */
#include "claimprice/ClaimAccrual.h"

#include "claimprice/KeyRateTable.h"

#include <algorithm>

namespace {

// A sum that falls due: the debt itself or an addition.
struct TPiece {
    // Julian day number of the due date itself; the sum starts accruing on the day after it.
    qint64 Due;
    TExactDecimal Left;
    bool Of2022 = false; // arose before the 2022 moratorium
    bool Of2020 = false;
};

// Something that changes the debt from the start of a day.
struct TEvent {
    // First day on which the change counts, which is the day after the due date or the payment, so
    // a payment's own day still accrues on the old debt.
    qint64 Day;
    bool Payment;
    // Points into Input.Payments for a payment, otherwise into the sorted Pieces.
    std::size_t Index;
};

const TExactDecimal &Hundredth()
{
    static const TExactDecimal value = TExactDecimal::FromUnits(1, 2);
    return value;
}

// Shows at least two decimals but never drops further ones: 9.5 gives "9.50%", 0.125 gives
// "0.125%".
std::string PercentText(const TExactDecimal &percent)
{
    return percent.ToFixed(std::max(2u, percent.Decimals())) + "%";
}

int DaysOfYear(int year)
{
    return QDate::isLeapYear(year) ? 366 : 365;
}

TClaimResult Refuse(TClaimProblem problem, std::size_t index = 0)
{
    TClaimResult result;
    result.Refusal.Problem = problem;
    result.Refusal.Index = index;
    return result;
}

// Returns the first fault found, in the order of the checks; nullopt means the walk may start. No
// payment or addition lies after To, which lets Run use up all events by the day after To.
std::optional<TClaimResult> CheckInput(const TClaimInput &input)
{
    if (!input.Debt.IsPositive())
        return Refuse(TClaimProblem::DebtNotPositive);
    if (!input.Due.isValid())
        return Refuse(TClaimProblem::DueMissing);
    if (!input.To.isValid() || input.To < input.Due)
        return Refuse(TClaimProblem::ToBeforeDue);
    for (std::size_t i = 0; i < input.Payments.size(); ++i) {
        if (!(input.Payments[i].Sum.IsPositive()))
            return Refuse(TClaimProblem::PaymentNotPositive, i);
        if (!input.Payments[i].Day.isValid() || input.Payments[i].Day > input.To)
            return Refuse(TClaimProblem::PaymentAfterTo, i);
    }
    for (std::size_t i = 0; i < input.Additions.size(); ++i) {
        if (!(input.Additions[i].Sum.IsPositive()))
            return Refuse(TClaimProblem::AdditionNotPositive, i);
        if (!input.Additions[i].Day.isValid() || input.Additions[i].Day > input.To)
            return Refuse(TClaimProblem::AdditionAfterTo, i);
    }
    if (input.Kind == TAccrualKind::Penalty) {
        const TPenaltyTerms &terms = input.Penalty;
        // ShareOf ends up in a divisor, so zero must be refused here; the other two bases need a
        // positive percent instead.
        if (terms.Basis == TPenaltyBasis::KeyRateShare ? terms.ShareOf <= 0 : !(terms.Percent.IsPositive()))
            return Refuse(TClaimProblem::PenaltyRateNotPositive);
        if (terms.Cap != TPenaltyCap::None && !(terms.CapValue.IsPositive()))
            return Refuse(TClaimProblem::CapNotPositive);
    }
    return std::nullopt;
}

bool NeedsKeyRate(const TClaimInput &input)
{
    return input.Kind == TAccrualKind::Interest395 || input.Penalty.Basis == TPenaltyBasis::KeyRateShare;
}

// Walks the days once, period by period; every state it keeps changes only at a boundary.
class TAccrualWalk {
public:
    TAccrualWalk(const TClaimInput &input, const TRateSchedule &rates) : Input(input), Rates(rates) {}
    TClaimResult Run();

private:
    void Prepare();
    void ApplyEvent(const TEvent &event);
    void ApplyPayment(TExactDecimal sum);
    void Activate(TPiece &piece);
    qint64 NextBoundary(qint64 day, qint64 end) const;
    bool Segment(qint64 from, qint64 to);
    void AddRow(TAccrualPeriod row);
    const TRateSpan *SpanOn(qint64 day);

    const TClaimInput &Input;
    const TRateSchedule &Rates;
    std::vector<TPiece> Pieces;
    std::vector<TEvent> Events;
    std::size_t NextEvent = 0;
    qint64 CurrentDay = 0;
    TExactDecimal Active; // the sum accruing: due and unpaid
    TExactDecimal Active2022, Active2020;
    TExactDecimal Overpaid;
    std::size_t NextPiece = 0; // payments go to the oldest sum with something left
    // Moved forward by SpanOn alone, so days have to be asked for in ascending order.
    std::size_t SpanIndex = 0;
    const TRateSpan *FixedRate = nullptr; // a penalty at the one rate of a given day
    TClaimResult Result;
    TExactDecimal CapSum;
    // Kept up only for a penalty with a cap; otherwise it stays zero and Sum alone holds the
    // total.
    TExactQuotient CappedTotal;
    TQuotientSum Sum;
    bool Capped = false;
    const TRateSpan *TextSpan = nullptr; // the span RateText was last made for
    std::string SpanText;
    bool Apply2022 = false, Apply2020 = false;
    // Julian days, both ends included.
    qint64 Mor2022From = 0, Mor2022To = 0, Mor2020From = 0, Mor2020To = 0;
    // The starting values form an empty range, so with no rates in the schedule SpanOn finds
    // nothing for any day.
    qint64 SpanFirst = 0, SpanLast = -1;
    int Year = 0;             // the year of the day the walk is at
    // Zero makes the first pass of Run's loop set both Year and this field.
    qint64 NextYearStart = 0; // 1 January after it
};

// The moratorium sums are parts of Active, so a piece that arose early enough is added to both.
void TAccrualWalk::Activate(TPiece &piece)
{
    Active = Active + piece.Left;
    if (piece.Of2022)
        Active2022 = Active2022 + piece.Left;
    if (piece.Of2020)
        Active2020 = Active2020 + piece.Left;
}

// Spreads a payment over the pieces in order of due date. With 1000 and 500 left, a payment of
// 1200 closes the first and leaves 300 of the second; what no piece can take goes to Overpaid.
void TAccrualWalk::ApplyPayment(TExactDecimal sum)
{
    while (sum.IsPositive() && NextPiece < Pieces.size()) {
        TPiece &piece = Pieces[NextPiece];
        const bool active = piece.Due < CurrentDay;
        const TExactDecimal taken = piece.Left < sum ? piece.Left : sum;
        piece.Left = piece.Left - taken;
        sum = sum - taken;
        if (active) {
            Active = Active - taken;
            if (piece.Of2022)
                Active2022 = Active2022 - taken;
            if (piece.Of2020)
                Active2020 = Active2020 - taken;
        }
        if (piece.Left.IsZero())
            ++NextPiece;
    }
    if (sum.IsPositive())
        Overpaid = Overpaid + sum;
}

void TAccrualWalk::ApplyEvent(const TEvent &event)
{
    if (event.Payment)
        ApplyPayment(Input.Payments[event.Index].Sum);
    else
        Activate(Pieces[event.Index]);
}

void TAccrualWalk::Prepare()
{
    const qint64 before2022 = MoratoriumOf(TMoratoriumKind::Of2022).From.toJulianDay();
    const qint64 before2020 = MoratoriumOf(TMoratoriumKind::Of2020).From.toJulianDay();
    Apply2022 = Input.Moratorium != TMoratoriumSetting::Off;
    Apply2020 = Input.Moratorium == TMoratoriumSetting::With2020;
    Mor2022From = before2022;
    Mor2022To = MoratoriumOf(TMoratoriumKind::Of2022).To.toJulianDay();
    Mor2020From = before2020;
    Mor2020To = MoratoriumOf(TMoratoriumKind::Of2020).To.toJulianDay();

    auto piece = [&](QDate due, const TExactDecimal &sum) {
        const qint64 day = due.toJulianDay();
        // The comparison is strict: a sum due on the moratorium's first day is not covered by it.
        Pieces.push_back({day, sum, day < before2022, day < before2020});
    };
    Pieces.reserve(Input.Additions.size() + 1);
    piece(Input.Due, Input.Debt);
    for (const TDatedSum &addition : Input.Additions)
        piece(addition.Day, addition.Sum);
    // Must come before the events are made, as they store positions in this order. The sort is
    // stable and the debt was pushed first, so it stays ahead of an addition due the same day.
    std::stable_sort(Pieces.begin(), Pieces.end(), [](const TPiece &a, const TPiece &b) { return a.Due < b.Due; });

    Events.reserve(Pieces.size() + Input.Payments.size());
    for (std::size_t i = 0; i < Pieces.size(); ++i)
        Events.push_back({Pieces[i].Due + 1, false, i});
    for (std::size_t i = 0; i < Input.Payments.size(); ++i)
        Events.push_back({Input.Payments[i].Day.toJulianDay() + 1, true, i});
    // On one day a sum falls due before a payment pays it.
    std::stable_sort(Events.begin(), Events.end(), [](const TEvent &a, const TEvent &b) {
        return a.Day < b.Day || (a.Day == b.Day && !a.Payment && b.Payment);
    });

    if (Input.Kind == TAccrualKind::Penalty && Input.Penalty.Cap != TPenaltyCap::None) {
        if (Input.Penalty.Cap == TPenaltyCap::Sum) {
            CapSum = Input.Penalty.CapValue;
        } else {
            TExactDecimal base = Input.Debt;
            for (const TDatedSum &addition : Input.Additions)
                base = base + addition.Sum;
            // A percentage cap is taken from the debt and all additions as first owed, not from
            // what is left after payments: 100 000 plus 20 000 with a cap of 10 percent gives 12
            // 000.
            CapSum = base * Input.Penalty.CapValue * Hundredth();
        }
    }
    if (!Rates.Rates().empty()) {
        SpanFirst = Rates.FirstDay().toJulianDay();
        SpanLast = Rates.LastDay().toJulianDay();
    }
}

// Gives the rate span in force on a day, or null outside the schedule's range. It also advances
// SpanIndex, which NextBoundary reads, and it never steps back.
const TRateSpan *TAccrualWalk::SpanOn(qint64 day)
{
    if (FixedRate)
        return FixedRate;
    if (day < SpanFirst || day > SpanLast)
        return nullptr;
    const auto spans = Rates.Rates();
    while (SpanIndex + 1 < spans.size() && spans[SpanIndex + 1].From.toJulianDay() <= day)
        ++SpanIndex;
    return &spans[SpanIndex];
}

// Finds the first day after this one on which anything the segment depends on may change; the
// segment ends the day before. Events up to the given day must already be applied and SpanOn
// called for it, otherwise the result could fail to move forward.
qint64 TAccrualWalk::NextBoundary(qint64 day, qint64 end) const
{
    // The closing day itself still accrues, so with no earlier change the last segment runs
    // through it.
    qint64 next = end + 1;
    if (NextEvent < Events.size())
        next = std::min(next, Events[NextEvent].Day);
    next = std::min(next, NextYearStart);
    if (NeedsKeyRate(Input) && !FixedRate) {
        const auto spans = Rates.Rates();
        if (day < SpanFirst)
            next = std::min(next, SpanFirst);
        else if (day <= SpanLast) {
            next = std::min(next, SpanLast + 1);
            if (SpanIndex + 1 < spans.size())
                next = std::min(next, spans[SpanIndex + 1].From.toJulianDay());
        }
    }
    auto edge = [&](bool applies, qint64 from, qint64 to) {
        if (!applies)
            return;
        if (day < from)
            next = std::min(next, from);
        else if (day <= to)
            next = std::min(next, to + 1);
    };
    edge(true, Mor2022From, Mor2022To); // also where the person turned it off: the note needs its days
    edge(Apply2020, Mor2020From, Mor2020To);
    return next;
}

// Applies the cap, adds the exact amount to the total and, unless only totals are wanted, stores
// the rounded row. With a cap of 1000 and 900 accrued, a row of 250 is cut to 100 and marked;
// later accrual rows become CapReached with a zero amount.
void TAccrualWalk::AddRow(TAccrualPeriod row)
{
    if (row.Kind == TPeriodKind::Accrual && Capped)
        row.Kind = TPeriodKind::CapReached;
    if (row.Kind == TPeriodKind::Accrual && Input.Kind == TAccrualKind::Penalty &&
        Input.Penalty.Cap != TPenaltyCap::None) {
        // A capped penalty keeps its running total at hand: each row is compared with the cap.
        const TExactQuotient cap(CapSum);
        const int reached = Compare(CappedTotal + row.Exact, cap);
        if (reached >= 0) {
            // Hitting the cap exactly ends the accrual too, but that row is whole and is not
            // marked as cut.
            if (reached > 0) {
                row.Exact = cap - CappedTotal;
                row.CutByCap = true;
            }
            Capped = true;
            Result.Notes.CapReached = true;
        }
        CappedTotal += row.Exact;
    }
    if (row.Kind != TPeriodKind::Accrual)
        row.Exact = TExactQuotient();
    Sum.Add(row.Exact);
    if (Input.TotalsOnly)
        return;
    row.Amount = row.Exact.RoundedHalfUp(2);
    Result.Notes.ShownRowsSum = Result.Notes.ShownRowsSum + row.Amount;
    Result.Periods.push_back(std::move(row));
}

// One period of equal state; false when it needs a rate there is not.
bool TAccrualWalk::Segment(qint64 from, qint64 to)
{
    // Both ends count, so a segment from day 10 to day 12 has 3 days.
    const int days = int(to - from + 1);
    // Testing the first day is enough, because NextBoundary cuts segments at the edges of each
    // moratorium.
    const bool in2022 = from >= Mor2022From && from <= Mor2022To;
    const bool in2020 = Apply2020 && from >= Mor2020From && from <= Mor2020To;
    TExactDecimal covered;
    TMoratoriumKind kind = TMoratoriumKind::Of2022;
    if (in2022 && Apply2022) {
        covered = Active2022;
    } else if (in2020) {
        covered = Active2020;
        kind = TMoratoriumKind::Of2020;
    }
    if (in2022 && !Apply2022 && Active2022.IsPositive())
        Result.Notes.Moratorium2022Off = true;
    const TExactDecimal accruing = covered.IsZero() ? Active : Active - covered;

    const TRateSpan *span = NeedsKeyRate(Input) ? SpanOn(from) : nullptr;
    // A missing rate matters only if something accrues: days when the debt is zero or wholly
    // covered by a moratorium pass without one.
    if (NeedsKeyRate(Input) && !span && accruing.IsPositive()) {
        Result.Refusal.Problem = TClaimProblem::NoRate;
        Result.Refusal.Day = QDate::fromJulianDay(from);
        return false;
    }

    const QDate first = QDate::fromJulianDay(from);
    TAccrualPeriod row;
    row.From = first;
    row.To = QDate::fromJulianDay(to);
    row.Days = days;
    const int yearDays = DaysOfYear(Year);
    // Percent, year length and share are gathered into one divisor, so the division comes last and
    // nothing is rounded on the way.
    std::int64_t divisor = 100;
    if (Input.Kind == TAccrualKind::Interest395) {
        row.YearDays = yearDays;
        divisor = 100 * std::int64_t(yearDays);
    } else {
        const TPenaltyTerms &terms = Input.Penalty;
        switch (terms.Basis) {
        case TPenaltyBasis::PercentPerDay:
            row.RatePercent = terms.Percent;
            row.RateText = PercentText(terms.Percent) + "/день";
            break;
        case TPenaltyBasis::PercentPerYear:
            row.RatePercent = terms.Percent;
            row.RateText = PercentText(terms.Percent);
            row.YearDays = yearDays;
            divisor = 100 * std::int64_t(yearDays);
            break;
        case TPenaltyBasis::KeyRateShare:
            // The share replaces the days of the year: 100 000 at 16 percent for 30 days with
            // ShareOf 300 is 48 000 000 / 30 000 = 1600.
            divisor = 100 * terms.ShareOf;
            break;
        }
    }
    if (span) {
        row.RatePercent = span->Percent;
        row.RateOrigin = span->Origin;
        if (!Input.TotalsOnly) {
            // The text is rebuilt only when the span changes, since many segments in a row may
            // share one rate.
            if (span != TextSpan) {
                SpanText = Input.Kind == TAccrualKind::Interest395
                               ? span->Text
                               : "1/" + std::to_string(Input.Penalty.ShareOf) + "×" + span->Text;
                TextSpan = span;
            }
            row.RateText = SpanText;
        }
    }

    // One segment can give two rows: the covered part with no accrual, then the rest. The copy is
    // taken before the debt and the amount are filled in below.
    if (covered.IsPositive()) {
        TAccrualPeriod free = row;
        free.Debt = covered;
        free.Kind = TPeriodKind::Moratorium;
        free.Moratorium = kind;
        (kind == TMoratoriumKind::Of2022 ? Result.Notes.Moratorium2022Applied : Result.Notes.Moratorium2020Applied) =
            true;
        AddRow(std::move(free));
    }
    if (accruing.IsPositive()) {
        if (span && span->Origin == TRateOrigin::Given)
            Result.Notes.GivenRateUsed = true;
        if (span && span->Origin == TRateOrigin::Held) {
            Result.Notes.HeldRateUsed = true;
            // The first held day is kept while HeldTo moves on with each such segment, so the note
            // spans from the first to the last.
            if (!Result.Notes.HeldFrom.isValid())
                Result.Notes.HeldFrom = first;
            Result.Notes.HeldTo = row.To;
        }
        row.Debt = accruing;
        // For yearly interest, 100 000 at 16 percent for 30 days of a 365-day year is 48 000 000 /
        // 36 500, shown as 1315.07.
        row.Exact = TExactQuotient((accruing * row.RatePercent).Times(days), divisor);
        AddRow(std::move(row));
    }
    return true;
}

TClaimResult TAccrualWalk::Run()
{
    Prepare();
    if (Input.Kind == TAccrualKind::Penalty && Input.Penalty.Basis == TPenaltyBasis::KeyRateShare &&
        Input.Penalty.RateOn) {
        FixedRate = Rates.On(*Input.Penalty.RateOn);
        // With the refusal set here the loop below does not start, and the common refusal branch
        // finishes the result.
        if (!FixedRate) {
            Result.Refusal.Problem = TClaimProblem::NoRate;
            Result.Refusal.Day = *Input.Penalty.RateOn;
        }
    }
    const qint64 end = Input.To.toJulianDay();
    // The earliest piece may be an addition that fell due before the debt itself.
    qint64 day = Pieces.front().Due + 1;
    if (!Input.TotalsOnly)
        Result.Periods.reserve(Events.size() * 2 + 16);
    while (Result.Computed() && day <= end) {
        CurrentDay = day;
        if (day >= NextYearStart) {
            Year = QDate::fromJulianDay(day).year();
            NextYearStart = QDate(Year + 1, 1, 1).toJulianDay();
        }
        while (NextEvent < Events.size() && Events[NextEvent].Day <= day)
            ApplyEvent(Events[NextEvent++]);
        // Called for its effect on SpanIndex, which NextBoundary needs; the returned span is not
        // used here.
        if (NeedsKeyRate(Input))
            SpanOn(day);
        const qint64 next = NextBoundary(day, end);
        if (!Segment(day, next - 1))
            break;
        day = next;
    }
    if (!Result.Computed()) {
        TClaimRefusal refusal = Result.Refusal;
        if (refusal.Problem == TClaimProblem::NoRate) {
            refusal.CanGiveRates = true;
            refusal.CanHoldLastRate = refusal.Day > Rates.TableKnownTo();
        }
        // A fresh result is returned so that rows and notes gathered before the missing rate do
        // not reach the caller.
        TClaimResult refused;
        refused.Refusal = refusal;
        return refused;
    }
    // Payments made on the closing day take effect the day after it: they no longer change the
    // accrual but do lower the outstanding debt.
    CurrentDay = end + 1;
    while (NextEvent < Events.size())
        ApplyEvent(Events[NextEvent++]);
    for (const TPiece &piece : Pieces)
        Result.Outstanding = Result.Outstanding + piece.Left;
    Result.Notes.Overpaid = Overpaid;
    Result.ExactTotal = Sum.Total();
    // Rounded once from the exact sum, not added up from rounded rows. Two rows of 0.005 are shown
    // as 0.01 each, 0.02 together, while the total is 0.01; RowsDifferFromTotal reports such a
    // gap.
    Result.Total = Result.ExactTotal.RoundedHalfUp(2);
    Result.Price = Result.Outstanding + Result.Total;
    Result.Notes.RowsDifferFromTotal = !Input.TotalsOnly && !(Result.Notes.ShownRowsSum == Result.Total);
    const bool yearDivides = Input.Kind == TAccrualKind::Interest395 ||
                             Input.Penalty.Basis == TPenaltyBasis::PercentPerYear;
    Result.Notes.OneSource = {yearDivides, true, true};
    // Result is a member, so without the move it would be copied with all its rows.
    return std::move(Result);
}

} // namespace

TRatePurpose RatePurposeOf(const TClaimInput &input)
{
    return input.Kind == TAccrualKind::Interest395 ? TRatePurpose::Interest395 : TRatePurpose::KeyRate;
}

// The schedule should be made for the purpose RatePurposeOf gives for this input. Faults in the
// input are reported before a conflict in the rates, and a conflict refuses the claim even if its
// penalty uses no key rate.
TClaimResult ComputeClaim(const TClaimInput &input, const TRateSchedule &rates)
{
    if (auto refused = CheckInput(input))
        return *refused;
    if (rates.Conflict()) {
        TClaimResult result = Refuse(TClaimProblem::RateContradicted);
        result.Refusal.Conflict = rates.Conflict();
        result.Refusal.Day = rates.Conflict()->Day;
        return result;
    }
    return TAccrualWalk(input, rates).Run();
}

// Builds the schedule anew on each call; a caller computing several claims on the same rates can
// make it once and use the other overload.
TClaimResult ComputeClaim(const TClaimInput &input)
{
    const TRateSchedule rates(RatePurposeOf(input), input.GivenRates, input.RateHeldTo);
    return ComputeClaim(input, rates);
}
