/*
 * Computes a batch kept in a workbook and produces a new workbook with the same cells and result
 * columns after them. RunWorkbookBatch() settles all that depends on the header first, then takes
 * rows from TRowPipe, whose thread alone uses the reader until the pipe is gone. Each row passes
 * through the claim or duty computation, payment and extras, and then to the writer and the
 * watcher. A fault in a row is written beside it, while a fault of the input or the setup ends the
 * run. ReadWorkbookBatchHead() shares the opening and header steps to return only the first rows.
 */
#include "batchrun/WorkbookBatch.h"

#include "batch/PurposeTemplate.h"
#include "batchrun/ClaimBatchRow.h"
#include "batchrun/BatchPayment.h"
#include "batchrun/BatchWatcher.h"
#include "batchrun/InputEncoding.h"
#include "batchrun/InputFile.h"
#include "batchrun/OutputFile.h"
#include "workbook/WorkbookReader.h"
#include "workbook/WorkbookWriter.h"

#include <QFileInfo>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <optional>
#include <mutex>
#include <thread>

namespace {

// Exit code 2 is for a run that failed as a whole, against 1 for a finished run with faulty rows.
// The result is a new one, so counts gathered before the failure are not passed on.
TBatchResult Fatal(std::string message)
{
    TBatchResult result;
    result.ExitCode = 2;
    result.Fatal = std::move(message);
    return result;
}

// The result points into `text`, so the string behind it must stay alive and unchanged while the
// view is used. Blank text returns early, before npos could reach substr() as a start.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// An index past the end of the row reads as an empty cell, so callers need no check of their own.
std::string_view CellOf(const std::vector<std::string> &row, std::size_t column)
{
    return column < row.size() ? Trimmed(row[column]) : std::string_view();
}

// An empty name means standard output, just as "-" does. A named file counts as written only after
// Commit(), so the three steps are chained and the first to fail gives the message.
bool WriteOutput(const std::string &name, const QByteArray &bytes, std::string &error)
{
    if (name.empty() || name == "-") {
        if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) != std::size_t(bytes.size())) {
            error = "ошибка записи вывода";
            return false;
        }
        return true;
    }
    TOutputFile file(name);
    if (!file.Open() || file.Device().write(bytes) != bytes.size() || !file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

// The sheet's rows read on a thread of their own while the rows before them
// are computed and written: parsing the sheet's XML costs as much as all the
// rest. A few blocks of rows wait at most, so memory stays flat.
class TRowPipe {
public:
    struct TRow {
        std::vector<TWorkbookCell> Cells;
        long Number = 0; // in the sheet
    };

    // The thread starts here, and the reader must not be touched by anyone else until the
    // destructor has joined it.
    explicit TRowPipe(TWorkbookReader &reader) : Reader(reader), Thread([this] { Produce(); }) {}
    // The rows need not all be taken. Setting Stopped under the lock and notifying wakes a
    // producer that waits for room, which would otherwise never end and leave join() hanging. A
    // producer in the middle of a block notices only when it comes to hand that block over.
    ~TRowPipe()
    {
        {
            std::lock_guard lock(Mutex);
            Stopped = true;
        }
        Changed.notify_all();
        Thread.join();
    }

    // The next row; false at the end of the sheet or at a fault of the reader.
    bool Next(TRow &row)
    {
        // Current and At belong to the consumer alone, so the lock is taken once per block and not
        // for each row.
        if (At == Current.size()) {
            std::unique_lock lock(Mutex);
            Changed.wait(lock, [this] { return !Blocks.empty() || Done; });
            // The queue is looked at rather than Done: the producer may have finished while blocks
            // still wait, and those rows must come out first.
            if (Blocks.empty())
                return false;
            Current = std::move(Blocks.front());
            Blocks.pop_front();
            At = 0;
            // Room has been made in the queue, which a producer at its limit is waiting for.
            Changed.notify_all();
        }
        row = std::move(Current[At++]);
        return true;
    }

private:
    // At most 8 x 512 = 4096 rows wait in the queue, besides the block being filled and the one
    // being consumed.
    static constexpr std::size_t BlockRows = 512, BlocksAhead = 8;

    void Produce()
    {
        std::vector<TRow> block;
        TRow row;
        bool more = true;
        while (more) {
            more = Reader.Next(row.Cells);
            if (more) {
                row.Number = Reader.RowNumber();
                block.push_back(std::move(row));
                // The old row was moved from; a new one gives the reader a known empty state to
                // fill.
                row = TRow();
            }
            // The last block may be short: 1000 rows travel as 512 and 488. An empty block is
            // never queued, which lets Next() take a row from a new block without checking its
            // size.
            if (block.size() == BlockRows || (!more && !block.empty())) {
                std::unique_lock lock(Mutex);
                Changed.wait(lock, [this] { return Blocks.size() < BlocksAhead || Stopped; });
                if (Stopped)
                    return;
                Blocks.push_back(std::move(block));
                block.clear();
                Changed.notify_all();
            }
        }
        // Done is set after a reader's fault as well as at the end of the sheet. The pipe does not
        // tell them apart; the caller asks the reader once the thread is joined.
        std::lock_guard lock(Mutex);
        Done = true;
        Changed.notify_all();
    }

    TWorkbookReader &Reader;
    std::mutex Mutex;
    std::condition_variable Changed;
    // Blocks, Done and Stopped are touched only with Mutex held, and each change that the other
    // side may wait for is followed by a notification on Changed.
    std::deque<std::vector<TRow>> Blocks;
    bool Done = false, Stopped = false;
    std::vector<TRow> Current;
    std::size_t At = 0;
    std::thread Thread; // last: it starts once the rest is made
};

// The workbook of the options opened at its sheet; empty, or why it cannot be read.
std::string OpenWorkbook(const TBatchOptions &options, TWorkbookReader &reader)
{
    const QString sheet = QString::fromStdString(options.Sheet);
    // Standard input is taken whole into memory and opened from there. A named path is first
    // tested for being a regular file, so that a folder or a missing file gets its own message
    // rather than the reader's.
    if (options.InputFile.empty() || options.InputFile == "-") {
        QByteArray bytes;
        std::string error;
        if (!ReadInputFile("-", bytes, error))
            return error;
        if (!reader.OpenBytes(bytes, sheet))
            return reader.Error().toStdString();
    } else if (const QString name = QString::fromLocal8Bit(options.InputFile.data(), qsizetype(options.InputFile.size()));
               !QFileInfo(name).isFile()) {
        return "не удалось открыть файл «" + options.InputFile + "»: " + (QFileInfo::exists(name) ? "это не файл" : "такого файла нет");
    } else if (!reader.Open(name, sheet)) {
        return "книга «" + options.InputFile + "»: " + reader.Error().toStdString();
    }
    return {};
}

// The header row: its cells as read, its names trimmed; empty, or why there is none.
std::string ReadHeaderRow(TWorkbookReader &reader, std::vector<TWorkbookCell> &cells, std::vector<QString> &header)
{
    // False means either a fault or a sheet without rows, and only Failed() tells which message
    // fits.
    if (!reader.Next(cells))
        return reader.Failed() ? reader.Error().toStdString()
                               : "на листе «" + reader.SheetName().toStdString() + "» нет строки заголовка";
    // One name is added per cell, blank ones too, so a name's index is its column's index. The
    // column searches, `read` and `texts` all count on that; `header` must come in empty.
    for (const TWorkbookCell &cell : cells)
        header.push_back(CellText(cell, reader.Date1904()).trimmed());
    return {};
}

} // namespace

// `payment`, `extras` and `watcher` may each be null, and their steps are then skipped. The checks
// of the header and the rates come before any data row is read, so a bad setup fails before the
// work begins.
TBatchResult RunWorkbookBatch(const TBatchOptions &options, const TCsvOptions &csv, TBatchPayment *payment,
                              TBatchExtras *extras, TBatchRowWatcher *watcher)
{
    TWorkbookReader reader;
    if (std::string fatal = OpenWorkbook(options, reader); !fatal.empty())
        return Fatal(fatal);
    std::vector<TWorkbookCell> cells;
    std::vector<QString> header;
    if (std::string fatal = ReadHeaderRow(reader, cells, header); !fatal.empty())
        return Fatal(fatal);
    // Taken now because the loop needs it for each cell, at a time when the reader belongs to the
    // pipe's thread.
    const bool date1904 = reader.Date1904();
    const std::vector<TWorkbookCell> headerCells = cells;
    std::vector<std::string> names;
    for (const QString &name : header)
        names.push_back(name.toStdString());
    const TBatchColumns columns = FindBatchColumns(header, QString::fromStdString(options.AmountColumn));
    if (!options.AmountColumn.empty() && !columns.Has(TBatchColumn::Amount))
        return Fatal("в заголовке нет столбца «" + options.AmountColumn + "» (--amount-column)");
    const TBatchRowReader rows(columns, header, options.Defaults);
    // Money claims: a debt with its interest, as in a CSV batch.
    const TClaimColumns claimColumns = FindClaimColumns(names);
    // Claim columns with neither demands nor an amount. For such a header the problem found by
    // `rows` is passed over, and a row that is not computed as a claim is reported as having an
    // empty debt instead of going on to rows.Compute().
    const bool claimsOnly = claimColumns.Any() && !columns.Has(TBatchColumn::Demands) && !columns.Has(TBatchColumn::Amount);
    if (std::string problem = rows.HeaderProblem(); !problem.empty() && !claimsOnly)
        return Fatal(problem);
    // Holds a value exactly when the header has claim columns; the loop tests it to decide on the
    // claim computation and on the two extra result columns.
    std::optional<TClaimRows> claims;
    bool russian = columns.Russian;
    if (claimColumns.Any()) {
        if (const std::string missing = claimColumns.Missing(); !missing.empty())
            return Fatal("в заголовке есть столбец debt (долг), но нет столбцов: " + missing);
        claims.emplace(csv.GivenRates, csv.RateHeldTo);
        if (std::string problem = claims->RatesProblem(); !problem.empty())
            return Fatal(problem);
        russian = russian || claimColumns.Russian;
    }
    // Only the cells something reads are made texts: most of a wide register is copied as it is.
    std::vector<bool> read(header.size(), false);
    for (const std::size_t at : columns.At)
        if (at < read.size())
            read[at] = true;
    for (const std::size_t at : {claimColumns.Debt, claimColumns.Due, claimColumns.To, claimColumns.Paid,
                                 claimColumns.Penalty, claimColumns.Moratorium, claimColumns.Order})
        if (at < read.size())
            read[at] = true;
    if (payment) {
        payment->FindColumns(names);
        if (!options.PurposeTemplate.empty()) {
            TPurposeTemplate purpose;
            QString error;
            if (!purpose.Parse(QString::fromStdString(options.PurposeTemplate), error) || !purpose.Bind(header, error))
                return Fatal(error.toStdString());
            payment->SetPurposeTemplate(purpose);
            // A column not marked here would reach payment->Row() as an empty text, whatever its
            // cell holds.
            for (const std::size_t at : purpose.Columns())
                read[at] = true;
        }
    }
    if (std::string problem; extras && !extras->FindColumns(names, problem))
        return Fatal(problem);
    if (extras)
        for (const std::size_t at : extras->ColumnsRead())
            read[at] = true;
    // A watcher is told every cell.
    if (watcher && watcher->WatchesRows())
        read.assign(read.size(), true);

    TWorkbookWriter writer(reader.SheetName(), date1904);
    // The result headings go in the order interest, claim price, duty, error, QR code, the first
    // two only with claims and the last only with payment. The loop below writes its cells under
    // the same conditions and in the same order, and the two must change together.
    writer.BeginRow();
    for (const TWorkbookCell &cell : headerCells)
        writer.Cell(cell);
    if (claims) {
        writer.Text(QString::fromUtf8(InterestColumnName(russian)));
        writer.Text(QString::fromUtf8(ClaimPriceColumnName(russian)));
    }
    writer.Text(QString::fromUtf8(russian ? "пошлина" : "duty"));
    writer.Text(QString::fromUtf8(russian ? "ошибка" : "error"));
    if (payment)
        writer.Text(QString::fromLatin1(TBatchPayment::QrColumnName()));
    writer.EndRow();

    // The texts come from QString::toStdString(), which gives UTF-8, so the encoding is fixed and
    // nothing has to be detected.
    const TInputEncoding utf8(TCsvEncoding::Utf8);
    TBatchResult result;
    std::vector<std::string> texts;
    std::vector<std::string_view> views;
    std::string qr;
    TStatementRequest request;
    TClaimBatchRow claim;
    // Refers to `texts` itself, so the one function serves every row; the scratch string is not
    // needed, as the cells are UTF-8 already.
    const TClaimCellAt claimCell = [&texts](std::size_t column, std::string &) { return CellOf(texts, column); };
    // Optional so that it can be destroyed, and its thread joined, before the reader is questioned
    // after the loop.
    std::optional<TRowPipe> pipe(std::in_place, reader);
    TRowPipe::TRow piped;
    while (pipe->Next(piped)) {
        cells = std::move(piped.Cells);
        texts.resize(header.size());
        bool any = false;
        for (std::size_t c = 0; c < header.size(); ++c) {
            // `texts` is reused: without this, a short row or an unread column would keep the text
            // of the row before.
            texts[c].clear();
            if (c >= cells.size() || cells[c].Kind == TCellKind::Empty)
                continue;
            if (read[c]) {
                texts[c] = CellText(cells[c], date1904).toStdString();
                any = any || !Trimmed(texts[c]).empty();
            } else {
                any = any || cells[c].Kind != TCellKind::Text || !cells[c].Value.trimmed().isEmpty();
            }
        }
        // Finds the first filled cell to the right of the header. With 5 named columns and 7
        // cells, of which the sixth is empty, it goes from 5 to 6 and stops there; 6 < 7 then
        // makes the row an error.
        std::size_t beyond = header.size();
        while (beyond < cells.size() && cells[beyond].Kind == TCellKind::Empty)
            ++beyond;
        if (!any && beyond == cells.size())
            continue;
        ++result.Rows;
        std::int64_t roubles = 0;
        std::string error;
        // The first branch that applies settles the row. A false return from
        // ComputeClaimBatchRow() passes it on to the branches below, while a claim it did handle
        // brings its fault in claim.Error.
        if (beyond < cells.size()) {
            // Two numberings meet here: result.Rows counts the batch's rows, while piped.Number is
            // the row in the sheet, used for the cell's address.
            error = "строка " + std::to_string(result.Rows) + ": ячейка " + ColumnLetters(int(beyond)).toStdString()
                    + std::to_string(piped.Number) + " правее последнего столбца заголовка: дайте столбцу имя или уберите её";
        } else if (claims && ComputeClaimBatchRow(claimColumns, columns, options.Defaults, *claims, claimCell, result.Rows, claim)) {
            error = claim.Error;
            roubles = claim.Roubles;
        } else if (claimsOnly) {
            error = "строка " + std::to_string(result.Rows) + ": пустой долг";
        } else {
            const TBatchRowCells rowCells{CellOf(texts, columns[TBatchColumn::Court]), CellOf(texts, columns[TBatchColumn::Payer]),
                                          CellOf(texts, columns[TBatchColumn::Relief]), CellOf(texts, columns[TBatchColumn::Demands]),
                                          CellOf(texts, columns[TBatchColumn::Amount]), CellOf(texts, columns[TBatchColumn::Filing])};
            error = rows.Compute(rowCells, result.Rows, request, roubles);
        }
        // Fixed before payment and extras can add an error of their own: the duty is still written
        // for a row whose computation succeeded and whose payment did not.
        const bool computed = error.empty();
        qr.clear();
        if (computed && payment)
            error = payment->Row(texts, utf8, roubles, qr);
        // Extras get only rows that payment accepted too; without payment the order number passed
        // is 0.
        if (error.empty() && extras) {
            views.assign(texts.begin(), texts.end());
            error = extras->Row(result.Rows, views, roubles, qr, payment ? payment->LastOrder() : 0);
        }
        writer.BeginRow();
        // The cells are written back as read, not from `texts`. A row shorter than the header is
        // filled up with empty cells so that the results land under their headings.
        for (std::size_t c = 0; c < header.size(); ++c)
            writer.Cell(c < cells.size() ? cells[c] : TWorkbookCell());
        if (claims) {
            // A row without a price gets two empty cells rather than none, or the duty would slip
            // to the left.
            const bool priced = computed && !claim.Price.empty();
            writer.Cell(priced ? TWorkbookCell::Number(QString::fromStdString(claim.Accrued)) : TWorkbookCell());
            writer.Cell(priced ? TWorkbookCell::Number(QString::fromStdString(claim.Price)) : TWorkbookCell());
        }
        if (computed)
            writer.Number(roubles);
        else
            writer.Cell({});
        if (!error.empty()) {
            ++result.Errors;
            writer.Text(QString::fromStdString(error));
        } else {
            writer.Cell({});
        }
        if (payment)
            writer.Text(QString::fromStdString(qr));
        writer.EndRow();
        // The watcher sees the row after it is written, with its final error. When it returns
        // false the loop ends, but the rows written so far are still finished and saved below,
        // with Stopped set.
        if (watcher && watcher->WatchesRows()) {
            views.assign(texts.begin(), texts.end());
            for (std::string_view &view : views)
                view = Trimmed(view);
            if (!watcher->Row(views, computed, roubles, error)) {
                result.Stopped = true;
                break;
            }
        }
    }
    // Joins the reading thread. Only then may the reader be asked whether the rows ended because
    // of a fault.
    pipe.reset();
    if (reader.Failed())
        return Fatal(reader.Error().toStdString());
    if (extras)
        extras->LeftOut(result.Errors);
    // No output has been made until now, so a sheet that breaks off halfway returns above without
    // writing a workbook. Payment and extras are finished after it is written.
    QByteArray bytes;
    if (!writer.Finish(bytes))
        return Fatal(writer.Error().toStdString());
    if (std::string error; !WriteOutput(options.OutputFile, bytes, error))
        return Fatal(error);
    if (std::string problem; payment && !payment->Finish(problem))
        return Fatal(problem);
    if (std::string problem; extras && !extras->Finish(problem))
        return Fatal(problem);
    result.ExitCode = result.Errors > 0 ? 1 : 0;
    return result;
}

// Reads on the calling thread without a pipe, since only a few rows are wanted. Names, columns and
// sheets are filled in at the end, so a failed head carries just its message.
TBatchHead ReadWorkbookBatchHead(const TBatchOptions &options, std::size_t rows)
{
    TBatchHead head;
    TWorkbookReader reader;
    std::vector<TWorkbookCell> cells;
    std::vector<QString> names;
    if (std::string fatal = OpenWorkbook(options, reader); !fatal.empty()) {
        head.Fatal = std::move(fatal);
        return head;
    }
    if (std::string fatal = ReadHeaderRow(reader, cells, names); !fatal.empty()) {
        head.Fatal = std::move(fatal);
        return head;
    }
    // The limit is tested before reading, so with `rows` at 0 nothing after the header is read.
    // Rows of blank cells are passed over and do not count towards it.
    while (head.Rows.size() < rows && reader.Next(cells)) {
        QStringList texts;
        bool any = false;
        for (const TWorkbookCell &cell : cells) {
            texts << CellText(cell, reader.Date1904()).trimmed();
            any = any || !texts.back().isEmpty();
        }
        if (any)
            head.Rows.push_back(texts);
    }
    if (reader.Failed()) {
        head.Fatal = reader.Error().toStdString();
        // Rows read before the fault are dropped, so that a partial preview is not taken for a
        // good one.
        head.Rows.clear();
        return head;
    }
    head.Names = names;
    head.Columns = FindBatchColumns(names, QString::fromStdString(options.AmountColumn));
    head.Sheets = reader.SheetNames();
    head.Sheet = reader.SheetName();
    return head;
}
