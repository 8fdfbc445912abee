#pragma once
// The window's table: before a run, the file's first rows under headers that
// say what each column is taken as; after it, every row with its duty and
// error, or only the rows with errors. The rows are the run's own compact
// records, so a million of them cost the table nothing but what is in view.

#include "batchwindow/BatchSource.h"

#include "batch/BatchColumns.h"
#include "batchrun/ClaimRow.h"

#include <QAbstractTableModel>

class TBatchResults;

class TBatchRowsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // `columns`: what the batch will take each column as.
    void ShowPreview(const TBatchSource *source, const TBatchColumns &columns);
    void ShowResults(const TBatchSource *source, const TBatchResults *results, bool errorsOnly);
    bool ShowsResults() const { return Results != nullptr; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What a column is taken as, in the header's second line («→ суд», «→ долг»).
    static QString TakenAs(int column, const TBatchColumns &columns, const TClaimColumns &claims = {});

private:
    const TBatchSource *Source = nullptr;
    const TBatchResults *Results = nullptr;
    TBatchColumns Columns;
    TClaimColumns Claims;
    bool ErrorsOnly = false;
};
