#pragma once
// Fields 101 and 106–109 of a budget payment. Since 01.04.2026 new payment-order
// rules are in force and which values they want for a court duty is not known
// here: each value is taken from the court's published requisites when they
// carry it, else from what the person set, else the values usual before
// (01, 0, 0, 0, 0) — and every output that carries them shows the notice.

#include "payments/Requisites.h"

#include <QString>

#include <array>

enum class TIndicatorSource {
    PayeeText, // the court's requisites have it
    Given,     // the person set it
    Default,   // neither: 01 / 0 / 0 / 0 / 0
};

struct TBudgetIndicator {
    TRequisiteField Field; // DrawerStatus, PaytReason, TaxPeriod, DocNo or DocDate
    QString Value;
    TIndicatorSource Source = TIndicatorSource::Default;
};

struct TBudgetIndicators {
    TBudgetIndicators(); // every one Default
    std::array<TBudgetIndicator, 5> Items;
    const QString &Value(TRequisiteField field) const;
    TIndicatorSource Source(TRequisiteField field) const;
};

// Per indicator: the payee's value, else the one in `given`, else the default.
TBudgetIndicators ResolveBudgetIndicators(const TRequisites &payee, const TRequisites &given);

// The values are not established under the rules in force; always true, and a
// flag so that a caller that prints indicators cannot forget the notice.
inline constexpr bool BudgetIndicatorsNeedNotice = true;
// One Russian paragraph for every preview, receipt and payment order that
// carries them: that they are not established, and which were set by default.
QString BudgetIndicatorsNotice(const TBudgetIndicators &indicators);
