#pragma once
// Penalties on housing and utility charges (ч. 14 ст. 155 ЖК РФ) and on
// capital repair contributions (ч. 14.1): each month's charge from its due
// date, days 1–30 free, 31–90 at 1/300 and from the 91st at 1/130 of one rate
// (1/300 from the 31st for capital repair), with the free period of 2020, the
// special rates from 28.02.2022 to 31.12.2026 and the 2022 moratorium.
//
// One rate for the whole delay, the rate on the day of payment: each part of a
// charge paid by one payment accrues at the rate of that payment's day, the
// part still unpaid at the rate of the computation day. A row is one part of
// one charge over days of one step, rate and rule.

#include "claimprice/ClaimAccrual.h"

#include <QDate>

#include <optional>
#include <vector>

struct THousingCharge {
    QDate Month;              // the first day of the month charged for
    TExactDecimal Sum;
    std::optional<QDate> Due; // given; else the law's day (HousingDueDate)
};

struct THousingPayment {
    QDate Day;
    TExactDecimal Sum;
    std::optional<QDate> Month; // the month it names; none: the oldest charge with something unpaid
};

// No rule for penalties accruing after 31.12.2026 is known; the person may state one.
enum class THousingRuleAfter2026 {
    NotGiven, // such a day is refused
    General,  // the rate on the day of payment, as the article says
    Special,  // the lesser of 9,5 % and that rate, as in 2022–2026
};

struct THousingInput {
    std::vector<THousingCharge> Charges;
    std::vector<THousingPayment> Payments;
    QDate To;                   // computed to this day inclusive
    bool CapitalRepair = false; // ч. 14.1: contributions, 1/300 from the 31st day, no 1/130
    bool Moratorium2022 = true; // off: the debtor opted out
    THousingRuleAfter2026 AfterSpecialRates = THousingRuleAfter2026::NotGiven;
    std::vector<TGivenRate> GivenRates;
    std::optional<QDate> RateHeldTo;
};

enum class THousingRowKind {
    Accrual,
    FreeDays,      // days 1–30 of the delay
    Free2020,      // decree 424: 06.04.2020–01.01.2021
    Moratorium2022,
};

// Where a row's rate comes from.
enum class THousingRateRule {
    PaymentDay,   // the rate on the day of payment (unpaid: on the computation day)
    Flat2022,     // 9,5 %, 28.02.2022–31.07.2022
    LesserOf95,   // the lesser of 9,5 % and the rate on the day of payment
};

struct THousingRow {
    std::size_t Charge = 0;   // index into the input's charges
    QDate From, To;
    int Days = 0;
    int FirstDelayDay = 0;    // the delay's day number of From (1: the day after the due date)
    TExactDecimal Debt;       // the part of the charge this row accrues on
    std::int64_t ShareOf = 0; // 300 or 130; 0 in a free row
    TExactDecimal RatePercent;
    THousingRateRule RateRule = THousingRateRule::PaymentDay;
    QDate RateDay;            // the day whose rate was taken
    TRateOrigin RateOrigin = TRateOrigin::Table;
    std::string RateText;     // "1/300×9.50%"; empty in a free row
    bool Paid = false;        // the part was paid (on RateDay)
    THousingRowKind Kind = THousingRowKind::Accrual;
    TExactQuotient Exact;
    TExactDecimal Amount;
};

enum class THousingProblem {
    None,
    NoCharges,
    ChargeNotPositive,      // Index
    ChargeDueUnknown,       // Index: a February 2026 charge without its due date (the law's day is not established)
    ChargeNotDue,           // Index: due after the computation day
    PaymentNotPositive,     // Index
    PaymentAfterTo,         // Index
    PaymentMonthUnknown,    // Index: names a month with no charge
    RateContradicted,
    NoRate,                 // Day
    NoRuleAfter2026,        // Day: the first day after 31.12.2026 that would accrue
};

struct THousingRefusal {
    THousingProblem Problem = THousingProblem::None;
    std::size_t Index = 0;
    QDate Day;
    std::optional<TRateConflict> Conflict;
    bool CanGiveRates = false;
    bool CanHoldLastRate = false;
};

struct THousingNotes {
    bool OldestFirstUsed = false;  // a payment naming no month, or what one paid past its month, went to the oldest unpaid charge
    bool ExcessOldestFirst = false; // what a payment paid past the month it names went on to the oldest unpaid charge
    bool DueMovedFromDayOff = false; // a law's due date on a Saturday or Sunday moved to Monday
    bool DueByLaw = false;         // some due date was the law's, not given
    bool Free2020Applied = false;
    bool Flat2022Applied = false;
    bool LesserOf95Applied = false;
    bool Moratorium2022Applied = false;
    bool Moratorium2022Off = false;
    bool UnpaidAtComputationDay = false; // a part unpaid took the computation day's rate
    bool RuleAfter2026Given = false;
    bool GivenRateUsed = false;
    bool HeldRateUsed = false;
    bool RowsDifferFromTotal = false;
    TExactDecimal ShownRowsSum;
    TExactDecimal Overpaid;
};

struct THousingResult {
    THousingRefusal Refusal;
    std::vector<QDate> Due;        // each charge's due date as used
    std::vector<THousingRow> Rows;
    TExactQuotient ExactTotal;
    TExactDecimal Total;
    TExactDecimal Outstanding;
    TExactDecimal Price;
    THousingNotes Notes;
    bool Computed() const { return Refusal.Problem == THousingProblem::None; }
};

// The law's due date of a month's charge: the 10th of the next month, the 15th
// where that day is from 01.03.2026 on (a February 2026 charge: not established,
// no value); a Saturday or Sunday moves to the Monday.
std::optional<QDate> HousingDueDate(QDate month, bool *movedFromDayOff = nullptr);

THousingResult ComputeHousingPenalty(const THousingInput &input);
