#pragma once
// A batch run on a thread of its own: the console program's batch
// (batchrun/), the file read row by row, each row computed and written to a
// file in the input's own format and dialect. The window only looks at
// the counters, which the run keeps as atomics, so that a million rows never
// hold up a key; it may stop the run between two rows.

#include "batchwindow/BatchPlan.h"
#include "batchwindow/BatchSource.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QThread;

struct TBatchTotals {
    long long Rows = 0;     // data rows read, blank ones aside
    long long Computed = 0; // with a duty
    long long Errors = 0;
    long long Roubles = 0;  // the sum of the duties
};

// What a run found, row by row: all that the window's table shows of a row.
class TBatchResults {
public:
    static constexpr std::uint32_t NoError = std::uint32_t(-1);
    struct TRow {
        long long Number;    // the data row, from 1
        std::int64_t Roubles; // -1: not computed
        std::uint32_t Error;  // into Errors(), or NoError
        std::uint32_t Cells;  // where its shown cells begin in the arena
    };

    // The first columns of the file shown beside the duty, to know the row by.
    static constexpr std::size_t ShownCells = 2;

    void Add(long long number, std::int64_t roubles, const std::string &error, const std::vector<std::string_view> &cells);
    std::size_t Size() const { return Rows.size(); }
    const TRow &Row(std::size_t i) const { return Rows[i]; }
    QString Error(const TRow &row) const;
    QString Cell(const TRow &row, int cell) const;
    // The rows with an error, in order: the filter «только ошибки».
    const std::vector<std::uint32_t> &ErrorRows() const { return WithErrors; }

private:
    std::vector<TRow> Rows;
    std::vector<std::string> Errors;
    std::vector<std::uint32_t> WithErrors;
    std::string Arena;                      // the shown cells, UTF-8, one after the other
    std::vector<std::uint32_t> CellEnds;    // where each shown cell ends
};

class TBatchRun : public QObject {
    Q_OBJECT
public:
    TBatchRun(const TBatchSource &source, const TBatchPlan &plan, const QString &outputPath,
              const TBatchPayments &payments = {});
    ~TBatchRun() override; // stops the run and waits for its thread

    void Start();
    void Cancel();
    bool Running() const;
    bool Cancelled() const { return Stop.load(); }

    TBatchTotals Totals() const;
    double Done() const { return Fraction.load(std::memory_order_relaxed) / 1e6; }
    // Once Finished: empty when the whole file was computed and written.
    const QString &Fault() const { return FFault; }
    const QString &OutputPath() const { return Output; }
    // Once Finished: what the payments changed in the rows (a value shortened…).
    const QStringList &PaymentNotes() const { return FNotes; }
    // Once Finished, the rows read until the end or the stop.
    const TBatchResults &Results() const { return FResults; }

Q_SIGNALS:
    void Finished(); // in the thread the run lives in

private:
    void Work();

    TBatchSource Source;
    TBatchPlan Plan;
    TBatchPayments Payments;
    QString Output;
    QThread *Thread = nullptr;
    std::atomic<bool> Stop{false};
    std::atomic<bool> Over{false}; // the work is done, whatever the thread still does
    std::atomic<long long> RowsRead{0}, RowsComputed{0}, RowsFailed{0}, SumRoubles{0};
    std::atomic<long long> Fraction{0}; // millionths of the file read
    QString FFault;
    QStringList FNotes;
    TBatchResults FResults;
};
