/*
 * Shows the calculation sheet's rows as eight text columns and redraws as little as it can when a
 * new computation arrives. SetRows compares the new rows with those held and then does nothing,
 * announces changed cells, or resets the table. Cell is the one place that ties a column number to
 * a field, and comparison and display both go through it, so its order must match ColumnNames.
 */
#include "pricewindow/PeriodsModel.h"

namespace {

// Returns a reference into the row, valid while the row lives. A number past 6 gives the note.
const QString &Cell(const TPriceSheetRow &row, int column)
{
    switch (column) {
    case 0:
        return row.From;
    case 1:
        return row.To;
    case 2:
        return row.Days;
    case 3:
        return row.Debt;
    case 4:
        return row.Rate;
    case 5:
        return row.YearDays;
    case 6:
        return row.Amount;
    default:
        return row.Note;
    }
}

// The sizes are compared first, so b[i] is in range.
bool SameRows(const std::vector<TPriceSheetRow> &a, const std::vector<TPriceSheetRow> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < 8; ++c)
            if (Cell(a[i], c) != Cell(b[i], c))
                return false;
    return true;
}

} // namespace

QStringList TPeriodsModel::ColumnNames()
{
    return {QStringLiteral("с"),          QStringLiteral("по"),     QStringLiteral("дней"),
            QStringLiteral("долг, руб."), QStringLiteral("ставка"), QStringLiteral("дней в году"),
            QStringLiteral("сумма, руб."), QStringLiteral("примечание")};
}

void TPeriodsModel::SetRows(const std::vector<TPriceSheetRow> &rows)
{
    if (SameRows(rows, FRows))
        return;
    // With the same number of rows the indexes stay valid, and a view keeps its selection and
    // scroll position; a reset would lose them.
    if (rows.size() == FRows.size() && !rows.empty()) {
        FRows = rows;
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    FRows = rows;
    endResetModel();
}

int TPeriodsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TPeriodsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 8;
}

QVariant TPeriodsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QString &text = Cell(FRows[index.row()], index.column());
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::AccessibleTextRole:
        return ColumnNames().at(index.column()) + QStringLiteral(": ") + (text.isEmpty() ? QStringLiteral("—") : text);
    case Qt::TextAlignmentRole:
        // Columns 2 to 6, from the days to the amount, hold figures and align right; the dates and
        // the note align left.
        return index.column() >= 2 && index.column() <= 6 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                          : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        return index.column() == 7 && !text.isEmpty() ? QVariant(text) : QVariant();
    default:
        return {};
    }
}

QVariant TPeriodsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // The range is tested because at() asserts on a section outside the list.
    return section >= 0 && section < 8 ? QVariant(ColumnNames().at(section)) : QVariant();
}
