#pragma once
// The register of a batch's payments, printed to be signed and filed with the
// applications: for each row paid, its number in the batch, the columns the
// person chose (the debtor, the account), the duty and the payment order's
// number; the total of each sheet at its foot, the batch's total, the rows
// left out for their errors, the date and the lines to sign. Drawn page by
// page as the rows come, so the batch's length costs no memory.

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;

struct TRegisterHeading {
    QStringList Columns;  // the titles of the columns chosen, as the input names them
    QString Source;       // the input file's name, empty for standard input
    QDate Date;           // the register's date
};

class TBatchRegister {
public:
    // Writes the PDF into `out`, which must stay open until Finish.
    TBatchRegister(QIODevice &out, const TRegisterHeading &heading);
    ~TBatchRegister();
    TBatchRegister(const TBatchRegister &) = delete;
    TBatchRegister &operator=(const TBatchRegister &) = delete;

    // A row paid: its number in the batch, its chosen cells, the duty, the
    // payment order's number (0: the batch wrote no orders).
    void Row(long number, const QStringList &cells, qint64 roubles, long long order);
    // The rows that had an error and are not in it.
    void LeftOut(long rows) { Errors = rows; }
    // The last sheet's totals and the signatures; false when the PDF could not be made.
    bool Finish();

    long Rows() const { return Count; }
    qint64 Total() const { return Sum; }

private:
    struct TPage;
    void StartPage();
    void EndPage(bool last);
    std::unique_ptr<TPage> Page;
    TRegisterHeading Heading;
    long Count = 0;
    long Errors = 0;
    qint64 Sum = 0;
    bool Ok = true;
};

// «1 234 567», the groups split by no-break spaces.
QString RegisterRoubles(qint64 roubles);
