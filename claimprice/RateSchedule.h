#pragma once
// The rate in force on each day: the program's key-rate table, extended by
// rates the person gives (pasted from the Bank of Russia's page) and, when the
// person says so, by the last known rate held on to a stated day. Built once
// per set of given rates; a day outside [FirstDay, LastDay] has no rate.

#include "fees/ExactDecimal.h"

#include <QDate>

#include <optional>
#include <string>
#include <span>
#include <vector>

// A rate the person gives: in force from this day on, in per cent a year.
struct TGivenRate {
    QDate From;
    TExactDecimal Percent;
};

enum class TRateOrigin {
    Table, // the program's own table
    Given, // a rate the person gave
    Held,  // the last known rate, held on because the person said it still held
};

// What the rate is used for: it fixes from which day the program's table applies.
enum class TRatePurpose {
    Interest395, // ст. 395 charges the key rate from 01.08.2016 only
    KeyRate,     // a share of the key rate itself: the whole table
    Refinancing, // a law naming the refinancing rate: equal to the key rate from 01.01.2016
};

struct TRateSpan {
    QDate From; // in force to the day before the next span's From, the last to LastDay()
    TExactDecimal Percent;
    TRateOrigin Origin;
    std::string Text; // "16.00%"
};

struct TRateConflict {
    QDate Day;             // the first given day that contradicts the table
    TExactDecimal Given;
    TExactDecimal Known;   // the table's rate on that day
};

class TRateSchedule {
public:
    TRateSchedule(TRatePurpose purpose, std::span<const TGivenRate> given, std::optional<QDate> heldTo);

    // A given rate that differs from the program's on a day the program knows:
    // the schedule is then not to be used.
    const std::optional<TRateConflict> &Conflict() const { return ConflictFound; }
    QDate FirstDay() const { return Spans.empty() ? QDate() : Spans.front().From; }
    QDate LastDay() const { return Last; }
    // The day up to which the program's own table is known (31.10.2026).
    QDate TableKnownTo() const;
    // The first day the program's table applies for this purpose.
    QDate TableFrom() const { return TableStart; }
    std::span<const TRateSpan> Rates() const { return Spans; }
    // The span in force on a day, or nullptr outside the schedule.
    const TRateSpan *On(QDate day) const;
    // The days the last known rate was held to (empty when not used).
    QDate HeldFrom() const { return HeldStart; }

private:
    QDate TableStart;
    QDate Last;
    QDate HeldStart;
    std::vector<TRateSpan> Spans;
    std::optional<TRateConflict> ConflictFound;
};
