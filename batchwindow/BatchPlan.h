#pragma once
// What the person chose in the window for what the file lacks: the court and
// the payer of every row without its own, the amount's column, the filing of
// an amount; as the batch's own options.

#include "batchrun/BatchOptions.h"
#include "payments/Requisites.h"

#include <QString>

#include <optional>

struct TBatchPlan {
    std::optional<TCourtKind> Court;
    std::optional<TPayerKind> Payer;
    QString AmountColumn; // a name of the header; empty: as the names say
    QString Filing;       // order, claim; empty: the file's own column, or none
    QString PurposeTemplate; // the payments' purpose with the row's cells; empty: the batch's own

    TBatchOptions Options() const
    {
        TBatchOptions options;
        options.Defaults.Court = Court;
        options.Defaults.Payer = Payer;
        options.Defaults.Filing = Filing.toStdString();
        options.AmountColumn = AmountColumn.toStdString();
        options.PurposeTemplate = PurposeTemplate.toStdString();
        return options;
    }
    bool operator==(const TBatchPlan &) const = default;
};

// What a run makes beside its result, as the console program's --payee, --1c,
// --qr-dir and --register: with the court's requisites, the rows' payment
// orders (with the organisation paying), their QR codes, the register.
struct TBatchPayments {
    std::optional<TRequisites> Payee;
    TRequisites Payer{TRequisitesKind::PayerOrganisation, {}};
    QString OrdersFile;
    long long FirstNumber = 1; // of the orders, numbered on row by row
    QString QrFolder;
    QString RegisterFile;
};
