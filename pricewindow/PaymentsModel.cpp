/*
 * Holds the typed rows and, in a second vector of the same length, what checking found in each, so
 * that FChecked[i] belongs to FRows[i] and data() reads the two together. An edit is stored as
 * text, turned by Check or Recheck into dates, digits and a fault, announced to the views, put in
 * order of date by Sort and reported to the window by Changed. Outside housing a row is judged
 * alone; in housing a payment may name a month that needs a charge in another row, so edits and
 * pastes there check the whole table again.
 */
#include "pricewindow/PaymentsModel.h"

#include "pricewindow/DateText.h"
#include "pricewindow/PastedPayments.h"
#include "fees/AmountText.h"

#include <QBrush>
#include <QColor>

#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

const QColor FaultColour(0xB0, 0x00, 0x20);

// Called once reading has failed, so None needs no case. An error without words of its own gets
// the general ones, and a value added to the enum later would still show as a fault.
QString SumFault(TAmountError error)
{
    switch (error) {
    case TAmountError::Empty:
        return QStringLiteral("нет суммы");
    case TAmountError::Negative:
        return QStringLiteral("сумма со знаком минус: впишите её без знака");
    default:
        return QStringLiteral("сумма не читается как сумма");
    }
}

} // namespace

QString PaymentKindName(TPaymentKind kind)
{
    switch (kind) {
    case TPaymentKind::Payment:
        return QStringLiteral("оплата");
    case TPaymentKind::Addition:
        return QStringLiteral("увеличение долга");
    case TPaymentKind::Charge:
        return QStringLiteral("начисление за месяц");
    }
    // Reached only by a value outside the enum. There is no default above, so a compiler can warn
    // when a new kind has no name.
    return {};
}

TPaymentsModel::TPaymentsModel(QObject *parent) : QAbstractTableModel(parent) {}

// Unchanged values return without a signal. No Sort follows a change: the period decides which
// rows are faulty, but a row's date comes from its text and kind alone, so the order stands.
void TPaymentsModel::SetPeriod(const QDate &from, const QDate &to, bool housing)
{
    if (from == FFrom && to == FTo && housing == FHousing)
        return;
    FFrom = from;
    FTo = to;
    FHousing = housing;
    Recheck();
    // With no rows the last index would be row -1, which is not a valid range to announce.
    if (!FRows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    Q_EMIT Changed();
}

// Judges one row without looking at the others. Faults are gathered rather than stopping at the
// first, so a bad date and a bad sum are named together. A date that reads is kept even if the row
// is faulty, because Sort places the row by it; users of the result must look at Fault first.
TCheckedPayment TPaymentsModel::Check(const TPaymentRow &row) const
{
    TCheckedPayment checked;
    checked.Kind = row.Kind;
    QStringList faults;
    const bool charge = row.Kind == TPaymentKind::Charge;
    if (charge && !FHousing)
        faults << QStringLiteral("начисление за месяц — только в расчёте пеней ЖКУ");
    else if (row.Kind == TPaymentKind::Addition && FHousing)
        faults << QStringLiteral("в расчёте пеней ЖКУ долг складывают начисления за месяцы");
    // The kind decides how the date is read: a charge names a month and gets its first day, so
    // with a calculation date of 15.03.2024 a charge for 03.2024 stands at 01.03.2024 and passes.
    checked.Date = charge ? ReadMonthText(row.Date) : ReadDateText(row.Date);
    // One date fault at most, the first that fits. The lower bound is exclusive and the upper
    // inclusive: for a debt due on 15.03.2024 a payment of that day is refused and one of
    // 16.03.2024 is taken. Charges skip the lower bound, and an invalid FFrom or FTo switches its
    // own test off.
    if (row.Date.trimmed().isEmpty())
        faults << QStringLiteral("нет даты");
    else if (!checked.Date.isValid())
        faults << (charge ? QStringLiteral("не месяц: впишите его как 03.2024") : QStringLiteral("не дата: впишите её как 15.03.2024"));
    else if (!charge && FFrom.isValid() && checked.Date <= FFrom)
        faults << QStringLiteral("дата не позже срока оплаты долга: вне периода расчёта");
    else if (FTo.isValid() && checked.Date > FTo)
        faults << QStringLiteral("дата после даты расчёта: вне периода расчёта");
    // The same cell means a due date for a charge and a month for a payment. Left empty it is no
    // fault, and Due and Month stay invalid, which later reads as «none given».
    if (FHousing && !row.For.trimmed().isEmpty()) {
        if (charge) {
            // «срок 16.03.2026» reads as the day alone.
            static const QRegularExpression word(QStringLiteral("^(?:срок|до)\\s+"), QRegularExpression::CaseInsensitiveOption);
            checked.Due = ReadDateText(QString(row.For.trimmed()).remove(word));
            if (!checked.Due.isValid())
                faults << QStringLiteral("срок оплаты начисления — не дата: впишите его как 15.04.2024");
        } else if (row.Kind == TPaymentKind::Payment) {
            checked.Month = ReadNamedMonth(row.For);
            if (!checked.Month.isValid())
                faults << QStringLiteral("за какой месяц — не месяц: впишите его как 03.2024");
        }
    }
    std::string digits;
    const TAmountError error = ReadAmountText(row.Sum.trimmed().toStdString(), digits);
    // Zero is recognised from the digits without converting them: «0.00» holds none of 1 to 9,
    // «100.00» does. Digits is filled only when the sum is usable, so it stays empty after any
    // fault of the sum.
    if (error != TAmountError::None)
        faults << SumFault(error);
    else if (digits.find_first_of("123456789") == std::string::npos)
        faults << QStringLiteral("сумма равна нулю");
    else
        checked.Digits = QString::fromStdString(digits);
    checked.Fault = faults.join(QStringLiteral("; "));
    return checked;
}

// Rebuilds the checks from the texts, so messages added by the second pass below do not pile up
// from one call to the next.
void TPaymentsModel::Recheck()
{
    FChecked.clear();
    FChecked.reserve(FRows.size());
    for (const TPaymentRow &row : FRows)
        FChecked.push_back(Check(row));
    if (!FHousing)
        return;
    // A payment for a month with no charge in the table would have nothing to pay.
    std::set<QDate> charged;
    // Charges are collected in a pass of their own because a payment may stand above the charge it
    // pays. A faulty charge does not count, as it stays out of the calculation.
    for (const TCheckedPayment &c : FChecked)
        if (c.Kind == TPaymentKind::Charge && c.Fault.isEmpty())
            charged.insert(c.Date);
    // Months match as dates because both sides are the first day of a month. A payment that is
    // already faulty keeps its words and gets these after them.
    for (TCheckedPayment &c : FChecked)
        if (c.Kind == TPaymentKind::Payment && c.Month.isValid() && !charged.contains(c.Month)) {
            const QString fault = QStringLiteral("за ") + c.Month.toString(QStringLiteral("MM.yyyy"))
                                  + QStringLiteral(" нет начисления в таблице: впишите его или сотрите месяц");
            c.Fault = c.Fault.isEmpty() ? fault : c.Fault + QStringLiteral("; ") + fault;
        }
}

int TPaymentsModel::Faults() const
{
    return int(std::count_if(FChecked.begin(), FChecked.end(), [](const TCheckedPayment &c) { return !c.Fault.isEmpty(); }));
}

// Sorts row numbers first and moves the rows only if the order differs. It relies on FChecked
// being up to date, so it must follow a check, and it emits layout signals, so it must not run
// inside a reset or an insertion.
void TPaymentsModel::Sort(int *follow)
{
    std::vector<int> order(FRows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const QDate da = FChecked[a].Date, db = FChecked[b].Date;
        // Dated rows go before undated ones. Two undated rows compare equal, and the stable sort
        // leaves them as they were entered.
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da.isValid() && da < db;
    });
    // The numbers began as 0, 1, 2 and so on, so finding them still ascending means that no row
    // moves.
    if (std::is_sorted(order.begin(), order.end()))
        return;
    Q_EMIT layoutAboutToBeChanged();
    // Turns the order round: `order` gives the old row for each new place, `where` the new place
    // for each old row. Rows dated 20.03, undated and 05.03 give order {2, 0, 1} and where {1, 2,
    // 0}.
    std::vector<int> where(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        where[order[i]] = int(i);
    std::vector<TPaymentRow> rows;
    std::vector<TCheckedPayment> checked;
    for (int i : order) {
        rows.push_back(FRows[i]);
        checked.push_back(FChecked[i]);
    }
    FRows = std::move(rows);
    FChecked = std::move(checked);
    // Asked for after layoutAboutToBeChanged, since views may store their indexes in answer to it.
    // Moving them keeps the selection and the current cell on the same payment rather than on the
    // same row number.
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent)
        changePersistentIndex(old, index(where[old.row()], old.column()));
    if (follow && *follow >= 0 && *follow < int(where.size()))
        *follow = where[*follow];
    Q_EMIT layoutChanged();
}

// The checks are rebuilt before the reset ends, because views read both vectors as soon as it
// does. Sorting waits until after it, so that its layout signals are not nested in the reset.
void TPaymentsModel::SetRows(std::vector<TPaymentRow> rows)
{
    beginResetModel();
    FRows = std::move(rows);
    Recheck();
    endResetModel();
    Sort();
    Q_EMIT Changed();
}

int TPaymentsModel::Paste(const QString &text, TPaymentKind kind, int *skipped, int *severalMonths)
{
    // The counts are handed back before the early return, so the caller can report skipped lines
    // even when nothing was added.
    const TPastedPayments pasted = ReadPastedPayments(text);
    if (skipped)
        *skipped = pasted.Skipped;
    if (severalMonths)
        *severalMonths = pasted.SeveralMonths;
    if (pasted.Rows.empty())
        return 0;
    // An empty row left for typing gives its place to what was pasted.
    while (!FRows.empty() && FRows.back().Date.trimmed().isEmpty() && FRows.back().Sum.trimmed().isEmpty()) {
        // Only rows at the very end go, up to the first with a date or a sum; FChecked is
        // shortened with FRows before the views hear of it.
        beginRemoveRows({}, rowCount() - 1, rowCount() - 1);
        FRows.pop_back();
        FChecked.pop_back();
        endRemoveRows();
    }
    beginInsertRows({}, rowCount(), rowCount() + int(pasted.Rows.size()) - 1);
    // A line read as a month becomes a charge whatever `kind` the caller asked for; the others
    // take `kind`.
    for (const TPastedPayment &p : pasted.Rows)
        FRows.push_back({p.Month ? TPaymentKind::Charge : kind, p.Date, p.Sum, p.For});
    Recheck();
    endInsertRows();
    // In housing the pasted charges can clear or raise faults in older rows, which the insertion
    // signal does not cover.
    if (FHousing)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    Sort();
    Q_EMIT Changed();
    return int(pasted.Rows.size());
}

// No Sort is needed, as a row without a date belongs at the end. Its check runs alone too: with no
// date or sum it is faulty, and so cannot serve a payment as its charge.
int TPaymentsModel::AddEmpty(TPaymentKind kind)
{
    beginInsertRows({}, rowCount(), rowCount());
    FRows.push_back({kind, {}, {}, {}});
    FChecked.push_back(Check(FRows.back()));
    endInsertRows();
    Q_EMIT Changed();
    return rowCount() - 1;
}

void TPaymentsModel::RemoveRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    FRows.erase(FRows.begin() + row);
    // Both vectors lose the same position; otherwise the later rows would show their neighbours'
    // faults.
    FChecked.erase(FChecked.begin() + row);
    endRemoveRows();
    if (FHousing && !FRows.empty()) {
        // A charge gone may leave a payment for its month with nothing to pay.
        Recheck();
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
    Q_EMIT Changed();
}

void TPaymentsModel::Clear()
{
    SetRows({});
}

int TPaymentsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TPaymentsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPaymentsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TPaymentRow &row = FRows[index.row()];
    const TCheckedPayment &checked = FChecked[index.row()];
    const auto cell = [&]() -> QString {
        switch (index.column()) {
        case DateColumn:
            return row.Date;
        case SumColumn:
            return row.Sum;
        case KindColumn:
            return PaymentKindName(row.Kind);
        case ForColumn:
            return row.For;
        default:
            return checked.Fault.isEmpty() ? QStringLiteral("✓") : checked.Fault;
        }
    };
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The kind is edited as a number and shown as a word, so the edit role must leave before
        // the common text below.
        if (index.column() == KindColumn && role == Qt::EditRole)
            return int(row.Kind);
        return cell();
    case Qt::AccessibleTextRole: {
        // A cell is read with its column, and the check with what it found.
        const QString value = index.column() == CheckColumn && checked.Fault.isEmpty() ? QStringLiteral("верно") : cell();
        return headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString() + QStringLiteral(": ")
               + (value.isEmpty() ? QStringLiteral("пусто") : value);
    }
    case Qt::ForegroundRole:
        if (index.column() == CheckColumn)
            return QBrush(checked.Fault.isEmpty() ? QColor(0x1E, 0x7B, 0x34) : FaultColour);
        return {};
    case Qt::ToolTipRole:
        // This column keeps its hint on how to fill it in; a row's fault appears as the tip of the
        // other columns.
        if (index.column() == ForColumn)
            return headerData(ForColumn, Qt::Horizontal, Qt::ToolTipRole);
        return checked.Fault.isEmpty() ? QVariant() : checked.Fault;
    default:
        return {};
    }
}

QVariant TPaymentsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Tested before the role filter below, which would drop it.
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && section == ForColumn)
        return QStringLiteral("Для оплаты — месяц, за который она внесена (03.2024); пусто — на самое старое неоплаченное "
                              "начисление. Для начисления — его срок оплаты, если он не по закону (15.04.2024)");
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case DateColumn:
        return QStringLiteral("Дата");
    case SumColumn:
        return QStringLiteral("Сумма, руб.");
    case KindColumn:
        return QStringLiteral("Что это");
    case ForColumn:
        return QStringLiteral("За месяц / срок");
    default:
        return QStringLiteral("Проверка");
    }
}

Qt::ItemFlags TPaymentsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() != CheckColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TPaymentsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    TPaymentRow &row = FRows[index.row()];
    switch (index.column()) {
    case DateColumn:
        row.Date = value.toString().trimmed();
        break;
    case SumColumn:
        row.Sum = value.toString().trimmed();
        break;
    case KindColumn:
        // Only an int changes the kind, and one out of range is brought to the nearest: 7 becomes
        // 2, a Charge. Any other type leaves the kind as it was.
        row.Kind = value.typeId() == QMetaType::Int ? TPaymentKind(std::clamp(value.toInt(), 0, 2)) : row.Kind;
        break;
    case ForColumn:
        row.For = value.toString().trimmed();
        break;
    default:
        return false;
    }
    if (FHousing) {
        // A charge's month or a payment's named month may change another row's check.
        Recheck();
        Q_EMIT dataChanged(this->index(0, 0), this->index(rowCount() - 1, ColumnCount - 1));
    } else {
        // Outside housing only this row can change. The check and its signal come before Sort,
        // which replaces FRows, after which `row` dangles and index.row() may name another
        // payment.
        FChecked[index.row()] = Check(row);
        Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    }
    Sort();
    Q_EMIT Changed();
    return true;
}
