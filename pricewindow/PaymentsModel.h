#pragma once
// The payments and additions of the claim-price window as a table edited in
// place: each row a kind, a date and a sum as typed (and, in housing, the
// month a payment pays or a charge's own due date), kept in order of date
// (rows without a date after the others, as entered), and checked as it is
// typed against the period of the calculation: a row that cannot go into it
// says why in its last column, which a screen reader reads with the row.

#include <QAbstractTableModel>
#include <QDate>
#include <QString>

#include <vector>

enum class TPaymentKind {
    Payment,  // the debtor paid: the debt falls from the next day
    Addition, // a further sum fell due: it accrues from the next day
    Charge,   // housing: a month's charge, its date the month («03.2024»)
};

struct TPaymentRow {
    TPaymentKind Kind = TPaymentKind::Payment;
    QString Date;
    QString Sum;
    // Housing: the month a payment pays («03.2024», «за март 2024»), or a
    // charge's own due date («16.03.2026»); empty: none named, the law's day.
    QString For;
};

// A row as the calculation takes it; Fault is empty for a row that goes in.
struct TCheckedPayment {
    TPaymentKind Kind = TPaymentKind::Payment;
    QDate Date;         // for a charge, the first day of its month
    QString Digits;     // the sum as digits with a point
    QDate Month;        // a housing payment: the first day of the month it names
    QDate Due;          // a housing charge: the due date given for it
    QString Fault;
};

QString PaymentKindName(TPaymentKind kind);

class TPaymentsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DateColumn, SumColumn, KindColumn, ForColumn, CheckColumn, ColumnCount };

    explicit TPaymentsModel(QObject *parent = nullptr);

    // The period rows are checked against: after `from` and up to `to` inclusive;
    // an invalid date leaves that side open. `housing`: charges are the rows
    // that make the debt, additions are not taken.
    void SetPeriod(const QDate &from, const QDate &to, bool housing);

    const std::vector<TPaymentRow> &Rows() const { return FRows; }
    const std::vector<TCheckedPayment> &Checked() const { return FChecked; }
    // Rows with a fault; they stay out of the calculation.
    int Faults() const;

    void SetRows(std::vector<TPaymentRow> rows);
    // Adds the lines of a pasted text; returns the number of rows added and,
    // in `skipped`, of lines without a date; in `severalMonths`, of payments
    // that name more than one month and so are given none.
    int Paste(const QString &text, TPaymentKind kind, int *skipped = nullptr, int *severalMonths = nullptr);
    // An empty row at the end, for typing; its index.
    int AddEmpty(TPaymentKind kind);
    void RemoveRow(int row);
    void Clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

Q_SIGNALS:
    // Any change of a row, of their order or their checks.
    void Changed();

private:
    TCheckedPayment Check(const TPaymentRow &row) const;
    // Every row; a payment naming a month is checked against the charges.
    void Recheck();
    // Keeps the rows in order of date; `follow` is moved with its row.
    void Sort(int *follow = nullptr);

    std::vector<TPaymentRow> FRows;
    std::vector<TCheckedPayment> FChecked;
    QDate FFrom;
    QDate FTo;
    bool FHousing = false;
};
