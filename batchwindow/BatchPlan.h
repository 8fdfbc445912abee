#pragma once
// What the person chose in the window for what the file lacks: the court and
// the payer of every row without its own, the amount's column, the filing of
// an amount; as the batch's own options.

#include "batchrun/BatchOptions.h"

#include <QString>

#include <optional>

struct TBatchPlan {
    std::optional<TCourtKind> Court;
    std::optional<TPayerKind> Payer;
    QString AmountColumn; // a name of the header; empty: as the names say
    QString Filing;       // order, claim; empty: the file's own column, or none

    TBatchOptions Options() const
    {
        TBatchOptions options;
        options.Defaults.Court = Court;
        options.Defaults.Payer = Payer;
        options.Defaults.Filing = Filing.toStdString();
        options.AmountColumn = AmountColumn.toStdString();
        return options;
    }
    bool operator==(const TBatchPlan &) const = default;
};
