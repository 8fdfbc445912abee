#include "claimprice/RateSchedule.h"

#include "claimprice/KeyRateTable.h"

#include <algorithm>

namespace {

QDate TableStartFor(TRatePurpose purpose)
{
    switch (purpose) {
    case TRatePurpose::Interest395:
        return InterestAtKeyRateFrom();
    case TRatePurpose::Refinancing:
        return QDate(2016, 1, 1);
    case TRatePurpose::KeyRate:
        break;
    }
    return KeyRateRows().front().From();
}

TExactDecimal TablePercent(const TKeyRateRow &row)
{
    return TExactDecimal::FromUnits(row.Hundredths, 2);
}

// The table's row in force on a day at or after the table's first row.
const TKeyRateRow &TableRowOn(QDate day)
{
    const auto rows = KeyRateRows();
    auto after = std::upper_bound(rows.begin(), rows.end(), day,
                                  [](QDate d, const TKeyRateRow &row) { return d < row.From(); });
    return *(after - 1);
}

} // namespace

TRateSchedule::TRateSchedule(TRatePurpose purpose, std::span<const TGivenRate> given, std::optional<QDate> heldTo)
    : TableStart(TableStartFor(purpose))
{
    const QDate knownTo = KeyRateKnownTo();
    std::vector<TGivenRate> sorted(given.begin(), given.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TGivenRate &a, const TGivenRate &b) { return a.From < b.From; });

    // The same day given twice with two rates contradicts itself.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].From == sorted[i - 1].From && !(sorted[i].Percent == sorted[i - 1].Percent)) {
            ConflictFound = TRateConflict{sorted[i].From, sorted[i].Percent, sorted[i - 1].Percent};
            return;
        }

    auto push = [this](QDate from, const TExactDecimal &percent, TRateOrigin origin) {
        if (!Spans.empty() && Spans.back().Percent == percent && Spans.back().Origin == origin)
            return;
        Spans.push_back({from, percent, origin});
    };

    // Before the table: the person's rows alone, each in force to the next or to the table.
    auto row = sorted.begin();
    for (; row != sorted.end() && row->From < TableStart; ++row)
        push(row->From, row->Percent, TRateOrigin::Given);

    // The table's span: given rows there must agree with it.
    for (; row != sorted.end() && row->From <= knownTo; ++row) {
        const TExactDecimal known = TablePercent(TableRowOn(row->From));
        if (!(known == row->Percent)) {
            ConflictFound = TRateConflict{row->From, row->Percent, known};
            Spans.clear();
            return;
        }
    }
    for (const TKeyRateRow &tableRow : KeyRateRows()) {
        const QDate from = std::max(tableRow.From(), TableStart);
        if (tableRow.From() < TableStart && &tableRow != &TableRowOn(TableStart))
            continue;
        push(from, TablePercent(tableRow), TRateOrigin::Table);
    }
    Last = knownTo;

    // After the table: a given row says that the rate before it held to the day
    // before it, so the days from the table's end on are the person's word.
    if (row != sorted.end()) {
        Spans.push_back({knownTo.addDays(1), Spans.back().Percent, TRateOrigin::Given});
        for (; row != sorted.end(); ++row) {
            if (row->From == Spans.back().From)
                Spans.back().Percent = row->Percent;
            else if (!(Spans.back().Percent == row->Percent))
                Spans.push_back({row->From, row->Percent, TRateOrigin::Given});
            Last = row->From;
        }
    }
    if (heldTo && *heldTo > Last) {
        HeldStart = Last.addDays(1);
        Spans.push_back({HeldStart, Spans.back().Percent, TRateOrigin::Held});
        Last = *heldTo;
    }
    for (TRateSpan &span : Spans)
        span.Text = span.Percent.ToFixed(std::max(2u, span.Percent.Decimals())) + "%";
}

QDate TRateSchedule::TableKnownTo() const
{
    return KeyRateKnownTo();
}

const TRateSpan *TRateSchedule::On(QDate day) const
{
    if (Spans.empty() || day < Spans.front().From || day > Last)
        return nullptr;
    auto after = std::upper_bound(Spans.begin(), Spans.end(), day,
                                  [](QDate d, const TRateSpan &span) { return d < span.From; });
    return &*(after - 1);
}
