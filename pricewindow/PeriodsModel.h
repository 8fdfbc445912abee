#pragma once
// The periods of a computed claim as the window's read-only table: the rows
// of its calculation sheet, replaced whole at each computation with one
// signal, so that a key costs one pass over the visible rows however many
// periods there are. A cell is read to a screen reader with its column.

#include "pricesheet/PriceSheet.h"

#include <QAbstractTableModel>

#include <vector>

class TPeriodsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(const std::vector<TPriceSheetRow> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QStringList ColumnNames();

private:
    std::vector<TPriceSheetRow> FRows;
};
