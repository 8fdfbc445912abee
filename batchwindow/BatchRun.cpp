/*
 * Runs one batch on a worker thread and gathers what the table shows of it. Work prepares the
 * payments and extras, picks the workbook or the CSV batch, and hands it a watcher that stores
 * each row, moves the atomic counters and answers whether to go on. The counters may be read at
 * any time; the results, notes and fault are plain members that the worker writes, so they are to
 * be read after Finished. An object makes one run: Start does nothing once the thread exists.
 */
#include "batchwindow/BatchRun.h"

#include "batchrun/BatchExtras.h"
#include "batchrun/BatchPayment.h"
#include "batchrun/BatchWatcher.h"
#include "batchrun/CsvBatch.h"
#include "batchrun/WorkbookBatch.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace {

// How often a row asks where in the file the run is: cheap, but not free.
constexpr long long RowsPerLook = 1024;

struct TFileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using TFilePointer = std::unique_ptr<std::FILE, TFileCloser>;

TFilePointer OpenFile(const QString &path, const char *mode)
{
    return TFilePointer(std::fopen(QFile::encodeName(path).constData(), mode));
}

} // namespace

// Each row adds exactly ShownCells ends, even when it has fewer cells, so a cell's place can be
// counted from the row's Cells. Rows «ab», «c» and then «d» alone give the arena «abcd» and the
// ends 2, 3, 4, 4; the second row's Cells is 2 and its second cell is empty.
void TBatchResults::Add(long long number, std::int64_t roubles, const std::string &error,
                        const std::vector<std::string_view> &cells)
{
    std::uint32_t errorIndex = NoError;
    if (!error.empty()) {
        errorIndex = std::uint32_t(Errors.size());
        Errors.push_back(error);
        // Taken before the row is pushed, so the size is the index this row is about to get.
        WithErrors.push_back(std::uint32_t(Rows.size()));
    }
    Rows.push_back({number, roubles, errorIndex, std::uint32_t(CellEnds.size())});
    for (std::size_t i = 0; i < ShownCells; ++i) {
        if (i < cells.size())
            Arena += cells[i];
        CellEnds.push_back(std::uint32_t(Arena.size()));
    }
}

QString TBatchResults::Error(const TRow &row) const
{
    return row.Error == NoError ? QString() : QString::fromStdString(Errors[row.Error]);
}

QString TBatchResults::Cell(const TRow &row, int cell) const
{
    const std::size_t end = CellEnds[row.Cells + std::size_t(cell)];
    // A cell begins where the one before it ended, be it the previous row's last; the very first
    // begins at 0.
    const std::size_t begin = row.Cells + std::size_t(cell) == 0 ? 0 : CellEnds[row.Cells + std::size_t(cell) - 1];
    return QString::fromUtf8(Arena.data() + begin, qsizetype(end - begin));
}

TBatchRun::TBatchRun(const TBatchSource &source, const TBatchPlan &plan, const QString &outputPath,
                     const TBatchPayments &payments)
    : Source(source), Plan(plan), Payments(payments), Output(outputPath)
{
}

TBatchRun::~TBatchRun()
{
    // The thread uses this object's members, so it must end before they are destroyed. The stop is
    // noticed at the next row, and the wait lasts until then.
    if (Thread) {
        Stop = true;
        Thread->wait();
        delete Thread;
    }
}

void TBatchRun::Start()
{
    if (Thread)
        return;
    Thread = QThread::create([this] { Work(); });
    // The window's thread keeps the processor it needs to answer at once.
    Thread->start(QThread::LowPriority);
}

void TBatchRun::Cancel()
{
    Stop = true;
}

bool TBatchRun::Running() const
{
    // Over is set just before Finished is emitted, so a slot on that signal already sees the run
    // as not running.
    return Thread && !Over.load();
}

TBatchTotals TBatchRun::Totals() const
{
    // The counters are loaded one by one while rows go on, so the figures may be a row apart.
    TBatchTotals totals;
    totals.Rows = RowsRead.load(std::memory_order_relaxed);
    totals.Computed = RowsComputed.load(std::memory_order_relaxed);
    totals.Errors = RowsFailed.load(std::memory_order_relaxed);
    totals.Roubles = SumRoubles.load(std::memory_order_relaxed);
    return totals;
}

namespace {

// Told of each row by the batch as it writes it.
class TRunWatcher : public TBatchRowWatcher {
public:
    TRunWatcher(std::FILE *input, qint64 size, TBatchResults &results, std::atomic<bool> &stop,
                std::atomic<long long> &rows, std::atomic<long long> &computed, std::atomic<long long> &failed,
                std::atomic<long long> &roubles, std::atomic<long long> &fraction)
        : Input(input), Size(size), Results(results), Stop(stop), Rows(rows), Computed(computed), Failed(failed),
          Roubles(roubles), Fraction(fraction)
    {
    }

    // The batch's call after each row, on the worker's thread; returning false asks it to stop. A
    // row not computed is stored with -1 and adds nothing to the sum.
    bool Row(const std::vector<std::string_view> &cells, bool computed, std::int64_t roubles,
             const std::string &error) override
    {
        ++Number;
        Results.Add(Number, computed ? roubles : -1, error, cells);
        Rows.store(Number, std::memory_order_relaxed);
        if (computed) {
            Computed.fetch_add(1, std::memory_order_relaxed);
            Roubles.fetch_add(roubles, std::memory_order_relaxed);
        }
        if (!error.empty())
            Failed.fetch_add(1, std::memory_order_relaxed);
        // In millionths: 250 KB read of 1000 KB gives 250000. The position may run ahead of the
        // rows because input is buffered, and the cap keeps the share at one.
        if (Input && Number % RowsPerLook == 0 && Size > 0)
            Fraction.store(std::min<long long>(1000000, std::ftell(Input) * 1000000 / Size), std::memory_order_relaxed);
        return !Stop.load(std::memory_order_relaxed);
    }

private:
    std::FILE *Input;
    qint64 Size;
    TBatchResults &Results;
    std::atomic<bool> &Stop;
    std::atomic<long long> &Rows, &Computed, &Failed, &Roubles, &Fraction;
    long long Number = 0;
};

} // namespace

void TBatchRun::Work()
{
    TBatchOptions options = Plan.Options();
    TBatchResult result;
    // The fault is written before Over is raised, so whoever sees the run over finds its reason in
    // place.
    const auto fail = [this](const std::string &fault) {
        FFault = QString::fromStdString(fault);
        Over = true;
        Q_EMIT Finished();
    };
    // The same payments and extras as the console program's --payee, --1c, --qr-dir, --register.
    std::unique_ptr<TBatchPayment> payment;
    if (Payments.Payee) {
        std::string error;
        payment = TBatchPayment::Make(*Payments.Payee, Payments.Payer, QFile::encodeName(Payments.OrdersFile).toStdString(),
                                      Payments.FirstNumber, error);
        if (!payment)
            return fail(error);
    }
    std::unique_ptr<TBatchExtras> extras;
    options.Extras.QrFolder = QFile::encodeName(Payments.QrFolder).toStdString();
    options.Extras.RegisterFile = QFile::encodeName(Payments.RegisterFile).toStdString();
    options.Extras.Source = QFileInfo(Source.Path).fileName().toStdString();
    if (!options.Extras.QrFolder.empty() || !options.Extras.RegisterFile.empty()) {
        std::string error;
        if (!(extras = TBatchExtras::Open(options.Extras, error)))
            return fail(error);
    }
    if (Source.Workbook) {
        // A workbook is read through its zip: the rows count, the bytes do not.
        options.InputFile = QFile::encodeName(Source.Path).toStdString();
        options.OutputFile = QFile::encodeName(Output).toStdString();
        // Without a file to measure, the share stays 0 until a full run sets it to one.
        TRunWatcher watcher(nullptr, 0, FResults, Stop, RowsRead, RowsComputed, RowsFailed, SumRoubles, Fraction);
        result = RunWorkbookBatch(options, TCsvOptions(), payment.get(), extras.get(), &watcher);
    } else {
        const TFilePointer input = OpenFile(Source.Path, "rb");
        TFilePointer output = OpenFile(Output, "wb");
        if (!input || !output) {
            FFault = !input ? QStringLiteral("Файл не открывается: ") + Source.Path
                            : QStringLiteral("Результат некуда записать: ") + Output;
            Over = true;
            Q_EMIT Finished();
            return;
        }
        TCsvOptions csv;
        // The separator found when the head was read, so the run splits the rows as the preview
        // did.
        csv.Separator = Source.Head.Separator;
        TRunWatcher watcher(input.get(), QFileInfo(Source.Path).size(), FResults, Stop, RowsRead, RowsComputed,
                            RowsFailed, SumRoubles, Fraction);
        result = RunCsvBatch(input.get(), output.get(), csv, payment.get(), options, extras.get(), &watcher);
        // Closing writes out what is still buffered, so a full disk may show up just here. After
        // exit code 2 the pointer closes the file itself, and the batch's own fault is told
        // instead.
        if (result.ExitCode != 2 && std::fclose(output.release()) != 0)
            FFault = QStringLiteral("Результат не записан: ") + Output;
    }
    if (payment)
        FNotes = payment->Notes();
    if (result.ExitCode == 2)
        FFault = QString::fromStdString(result.Fatal);
    else if (!result.Stopped && FFault.isEmpty())
        Fraction.store(1000000);
    Over = true;
    Q_EMIT Finished();
}
