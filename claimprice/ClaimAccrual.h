#pragma once
// What a money claim adds to its debt by the day of filing: interest under
// ст. 395 ГК РФ at the key rate, or a contractual penalty, with payments,
// further sums falling due and the moratoria. The result is the table a court
// reads: one row per period of equal debt, rate, year and moratorium, each row
// exact and shown to the kopeck, and the claim price = the debt outstanding +
// the accrual. Pure and fast enough for every key press.

#include "claimprice/ExactQuotient.h"
#include "claimprice/Moratoria.h"
#include "claimprice/RateSchedule.h"
#include "fees/ExactDecimal.h"

#include <QDate>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct TDatedSum {
    QDate Day;
    TExactDecimal Sum;
};

enum class TAccrualKind {
    Interest395, // the key rate of each period, a year's rate over that year's days
    Penalty,     // the contract's terms (TPenaltyTerms)
};

enum class TPenaltyBasis {
    PercentPerDay,  // 0,1 % of the overdue sum a day
    PercentPerYear, // 36 % a year, over the days of each day's year
    KeyRateShare,   // 1/300 of the key rate a day
};

enum class TPenaltyCap { None, Sum, ShareOfDebt };

struct TPenaltyTerms {
    TPenaltyBasis Basis = TPenaltyBasis::PercentPerDay;
    TExactDecimal Percent;         // PercentPerDay, PercentPerYear
    std::int64_t ShareOf = 300;    // KeyRateShare: 1/ShareOf of the key rate a day
    std::optional<QDate> RateOn;   // KeyRateShare: the one rate in force on this day, not each period's
    TPenaltyCap Cap = TPenaltyCap::None;
    TExactDecimal CapValue;        // roubles, or per cent of the debt (the debt and every addition)
};

enum class TMoratoriumSetting {
    Auto,    // the 2022 moratorium on sums that fell due before 01.04.2022
    Off,     // none: the debtor opted out of the 2022 one
    With2020 // the 2022 one as Auto, and the 2020 one: the debtor was a listed one
};

struct TClaimInput {
    TAccrualKind Kind = TAccrualKind::Interest395;
    TExactDecimal Debt;
    QDate Due;                         // accrues from the next day
    QDate To;                          // computed to this day inclusive
    std::vector<TDatedSum> Payments;   // counted on its day, the debt lower from the next
    std::vector<TDatedSum> Additions;  // a further sum falling due on its day, accruing from the next
    TPenaltyTerms Penalty;             // Kind == Penalty
    TMoratoriumSetting Moratorium = TMoratoriumSetting::Auto;
    std::vector<TGivenRate> GivenRates;
    std::optional<QDate> RateHeldTo;   // the last known rate still held to this day, the person says
    bool TotalsOnly = false;           // a batch row: the totals without the periods' table
};

enum class TPeriodKind {
    Accrual,
    Moratorium,  // no accrual: TAccrualPeriod::Moratorium says which
    CapReached,  // no accrual: the penalty reached its cap
};

struct TAccrualPeriod {
    QDate From, To;          // inclusive
    int Days = 0;
    TExactDecimal Debt;      // the sum accruing (or, in a moratorium row, the sum not accruing)
    TExactDecimal RatePercent; // the key rate or the contract's percent, a year or a day
    std::string RateText;    // "16.00%", "0.1%/день", "36.00%/год", "1/300×9.50%"; empty where no rate was needed
    int YearDays = 0;        // 365 or 366 where the year's days divide, else 0
    TRateOrigin RateOrigin = TRateOrigin::Table;
    TPeriodKind Kind = TPeriodKind::Accrual;
    TMoratoriumKind Moratorium = TMoratoriumKind::Of2022;
    bool CutByCap = false;   // the row reaching the cap: its amount is what was left of it
    TExactQuotient Exact;
    TExactDecimal Amount;    // Exact to the kopeck, half up
};

enum class TClaimProblem {
    None,
    DebtNotPositive,
    DueMissing,
    ToBeforeDue,
    PaymentNotPositive,   // Index: the payment
    PaymentAfterTo,
    AdditionNotPositive,  // Index: the addition
    AdditionAfterTo,
    PenaltyRateNotPositive,
    CapNotPositive,
    RateContradicted,     // Conflict: a given rate that differs from the program's on its day
    NoRate,               // Day: the first day that needs a rate the program does not have
};

struct TClaimRefusal {
    TClaimProblem Problem = TClaimProblem::None;
    std::size_t Index = 0;
    QDate Day;
    std::optional<TRateConflict> Conflict;
    bool CanGiveRates = false;    // the person may give the rates (a pasted table)
    bool CanHoldLastRate = false; // or say the last known rate held on (a day after the table's end)
};

// The rules that are one source's reading, said wherever the result is shown.
struct TOneSourceRules {
    bool YearDays = false;       // a day's interest over the days of that day's calendar year
    bool FromDayAfterDue = false;// accrual from the day after the due date
    bool PaymentDayCounted = false; // the day of payment accrues
};

struct TClaimNotes {
    bool GivenRateUsed = false;
    bool HeldRateUsed = false;
    QDate HeldFrom, HeldTo;
    bool Moratorium2022Applied = false; // some row is a 2022 moratorium row
    bool Moratorium2022Off = false;     // the person turned it off and it would have applied
    bool Moratorium2020Applied = false;
    bool CapReached = false;
    bool RowsDifferFromTotal = false;   // the shown rows add up to a kopeck off the total
    TExactDecimal ShownRowsSum;
    TExactDecimal Overpaid;             // payments beyond every sum due (zero: none)
    TOneSourceRules OneSource;
};

struct TClaimResult {
    TClaimRefusal Refusal;
    std::vector<TAccrualPeriod> Periods;
    TExactQuotient ExactTotal;
    TExactDecimal Total;       // the exact sum of the rows, half up to the kopeck
    TExactDecimal Outstanding; // the debt unpaid at the end of the computation day
    TExactDecimal Price;       // Outstanding + Total
    TClaimNotes Notes;
    bool Computed() const { return Refusal.Problem == TClaimProblem::None; }
};

TClaimResult ComputeClaim(const TClaimInput &input);
// The same with the rates built once (the schedule must be of the input's given
// rates and held day, for the purpose the input's kind needs: RatePurposeOf).
TClaimResult ComputeClaim(const TClaimInput &input, const TRateSchedule &rates);
TRatePurpose RatePurposeOf(const TClaimInput &input);
