/*
 * Serves one table in two modes, chosen by whether Results is null: the preview takes its cells
 * from the source's head, the results take them from a run's records. Each Show method swaps the
 * pointers inside a model reset, so views drop their old indexes and ask for the counts again. The
 * model owns neither the source nor the results; both must outlive their showing. Counts, cells
 * and headers rest on the same column layout, so a change to it must be made in all of them.
 */
#include "batchwindow/BatchRowsModel.h"

#include "batchwindow/BatchRun.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

namespace {

// The results' columns: the row's number, the file's first columns, the duty, the error.
constexpr int NumberColumn = 0;
constexpr int FirstCellColumn = 1;

// The Russian locale sets the thousands apart, so that long sums can be read.
QString Roubles(std::int64_t roubles)
{
    return QLocale(QLocale::Russian).toString(qlonglong(roubles));
}

} // namespace

// One column may fill several roles; their names are then joined by commas, as in «→ долг, срок».
// A column that matches none is said to be unused.
QString TBatchRowsModel::TakenAs(int column, const TBatchColumns &columns, const TClaimColumns &claims)
{
    QStringList taken;
    for (std::size_t role = 0; role < BatchColumnCount; ++role)
        if (columns.At[role] == std::size_t(column))
            taken << QString::fromUtf8(BatchColumnName(TBatchColumn(role), true));
    // The money claim's columns count only with a debt, as the batch reads them.
    if (claims.Any()) {
        const std::pair<std::size_t, const char *> claimRoles[] = {
            {claims.Debt, "долг"},          {claims.Due, "срок"},           {claims.To, "дата расчёта"},
            {claims.Paid, "оплаты"},        {claims.Penalty, "неустойка"},  {claims.Moratorium, "мораторий"},
            {claims.Order, "приказ"}};
        for (const auto &[at, words] : claimRoles)
            if (at == std::size_t(column))
                taken << QString::fromUtf8(words);
    }
    return taken.isEmpty() ? QStringLiteral("не используется") : QStringLiteral("→ ") + taken.join(QStringLiteral(", "));
}

// The claim columns are found anew from the header's names, while the others come from the caller.
// A null source empties the table.
void TBatchRowsModel::ShowPreview(const TBatchSource *source, const TBatchColumns &columns)
{
    beginResetModel();
    Source = source;
    Results = nullptr;
    Columns = columns;
    Claims = {};
    if (source) {
        std::vector<std::string> names;
        for (const QString &name : source->Head.Names)
            names.push_back(name.toStdString());
        Claims = FindClaimColumns(names);
    }
    endResetModel();
}

void TBatchRowsModel::ShowResults(const TBatchSource *source, const TBatchResults *results, bool errorsOnly)
{
    beginResetModel();
    Source = source;
    Results = results;
    ErrorsOnly = errorsOnly;
    endResetModel();
}

int TBatchRowsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !Source)
        return 0;
    // With the filter on, the table is as long as the list of failed rows, not the run.
    if (Results)
        return int(ErrorsOnly ? Results->ErrorRows().size() : Results->Size());
    return int(Source->Head.Rows.size());
}

int TBatchRowsModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !Source)
        return 0;
    // Number, up to two cells of the file, duty, error. A file of five columns gives 1 + 2 + 2 =
    // 5, a file of one column gives 4.
    if (Results)
        return FirstCellColumn + int(std::min<std::size_t>(Source->Head.Names.size(), TBatchResults::ShownCells)) + 2;
    return Source->ColumnCount();
}

QVariant TBatchRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !Source)
        return {};
    if (!Results) {
        if (role != Qt::DisplayRole)
            return {};
        const QStringList &cells = Source->Head.Rows[std::size_t(index.row())];
        // A row may be shorter than the header; its lacking cells show empty.
        return index.column() < cells.size() ? cells[index.column()] : QString();
    }
    // Under the filter a table row is a place in ErrorRows: if records 3 and 7 failed, table row 1
    // shows record 7.
    const std::size_t at = ErrorsOnly ? Results->ErrorRows()[std::size_t(index.row())] : std::size_t(index.row());
    const TBatchResults::TRow &row = Results->Row(at);
    // The columnCount sum undone: with 5 columns 2 cells are shown, the duty stands in column 3
    // and the error in column 4.
    const int shown = columnCount() - FirstCellColumn - 2;
    const int column = index.column();
    if (role == Qt::ForegroundRole && row.Error != TBatchResults::NoError && column == columnCount() - 1)
        return QBrush(QColor(0xB0, 0x00, 0x20));
    // A long error is cut at the column's edge; the whole of it on pointing.
    if (role == Qt::ToolTipRole && column == columnCount() - 1)
        return Results->Error(row);
    if (role == Qt::TextAlignmentRole && (column == NumberColumn || column == FirstCellColumn + shown))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (column == NumberColumn)
        return QString::number(row.Number);
    if (column < FirstCellColumn + shown)
        return Results->Cell(row, column - FirstCellColumn);
    // A negative sum marks a row without a duty and shows as blank, so a duty of 0 stays visible
    // as 0.
    if (column == FirstCellColumn + shown)
        return row.Roubles >= 0 ? Roubles(row.Roubles) : QString();
    return Results->Error(row);
}

QVariant TBatchRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !Source)
        return {};
    // Results carry their row number in the first column, which stays right under the filter; the
    // preview counts from 1 here.
    if (orientation == Qt::Vertical)
        return Results ? QVariant() : QVariant(QString::number(section + 1));
    if (!Results)
        return section < Source->ColumnCount() ? Source->Name(section) + QLatin1Char('\n') + TakenAs(section, Columns, Claims)
                                               : QString();
    const int shown = columnCount() - FirstCellColumn - 2;
    if (section == NumberColumn)
        return QStringLiteral("Строка");
    if (section < FirstCellColumn + shown)
        return Source->Name(section - FirstCellColumn);
    return section == FirstCellColumn + shown ? QStringLiteral("Пошлина, руб.") : QStringLiteral("Ошибка");
}
