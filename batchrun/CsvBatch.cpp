#include "batchrun/CsvBatch.h"

#include "batch/BatchRow.h"
#include "fees/CourtOrderLimit.h"
#include "batch/OfficeWords.h"
#include "batch/PurposeTemplate.h"
#include "batchrun/BatchExtras.h"
#include "fees/AmountText.h"
#include "wording/ExplanationText.h"
#include "batchrun/BatchPayment.h"
#include "batchrun/BatchWatcher.h"
#include "batchrun/ClaimBatchRow.h"
#include "batchrun/CsvReader.h"
#include "batchrun/CsvSeparatorGuess.h"
#include "batchrun/CsvWriter.h"
#include "batchrun/InputEncoding.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Output kept back while the encoding is not known, at most; past it the
// file's look decides.
constexpr std::size_t HoldAtMost = std::size_t(8) << 20;

std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// A file of ASCII alone is the same bytes in both encodings; the program's own
// words go in windows-1251 when the file looks saved by a spreadsheet on a
// Russian system (';' or tab, CRLF), else in UTF-8.
TCsvEncoding LikelyEncoding(char separator, const char *lineEnd)
{
    return separator != ',' && lineEnd[0] == '\r' ? TCsvEncoding::Windows1251 : TCsvEncoding::Utf8;
}

bool AllEmpty(const std::vector<std::string> &row)
{
    for (const std::string &field : row)
        if (!field.empty())
            return false;
    return true;
}

// A row's duty, or its problem (UTF-8) when the error is not empty.
struct TRowDuty {
    std::int64_t Roubles = 0;
    std::string Error;
    QString Warning; // what decides the procedure (a court order past its limit), else empty
    bool Computed() const { return Error.empty(); }
};

// A court order past the limit of its court: what decides the procedure,
// said beside the output; the row keeps its duty.
QString CourtOrderWarning(const TStatementRequest &request, const TStatement &statement)
{
    // The rules' own reading of each demand: nothing is looked up again for the rows of a batch.
    for (const TDemandDuty &demand : statement.Demands) {
        if (!demand.Filing || demand.Filing->Rule != TFilingRule::CourtOrder || demand.AmountDigits.empty()
            || !IsPastCourtOrderLimit(request.Court, demand.Price))
            continue;
        const QString note = CourtOrderLimitNote(request.Court, TClaimPrice::FromDigits(demand.AmountDigits),
                                                 ShownAmount(QString::fromStdString(demand.AmountDigits)));
        if (!note.isEmpty())
            return note;
    }
    return {};
}

TBatchResult Fatal(std::string message)
{
    TBatchResult result;
    result.ExitCode = 2;
    result.Fatal = std::move(message);
    return result;
}

// One batch from one file to another: the header phase finds how the file is
// written and which columns the rules read, then each row is written as it is
// read. Everything it keeps is its own.
class TCsvBatch {
public:
    TCsvBatch(std::FILE *input, std::FILE *output, const TCsvOptions &options, TBatchPayment *payment,
              const TBatchOptions &batch, TBatchExtras *extras, TBatchRowWatcher *watcher)
        : Reader(input), Encoding(options.Encoding), Output(output), Options(options), Payment(payment), Batch(batch),
          Extras(extras), Watcher(watcher)
    {
    }

    // The byte order mark, the separator and the header line, and the columns
    // found by its names; empty, or why the file is not a batch.
    std::string ReadHead();
    // The head, and the header written out with the added columns; empty, or
    // why the file is not a batch.
    std::string ReadHeader();
    // Every row read and written; empty, or why the batch stopped.
    std::string ReadRows(TBatchResult &result);
    // The next row that is not blank, its cells as UTF-8, for a look at the
    // file; false at its end, or with `fatal` when the row is not text.
    bool LookAtRow(QStringList &cells, std::string &fatal);

    char FileSeparator() const { return Separator; }
    std::optional<TCsvEncoding> FileEncoding() const { return Encoding.Known(); }
    const std::vector<QString> &HeaderNames() const { return Names; }
    const TBatchColumns &FoundColumns() const { return Columns; }

private:
    // The cells the rules read, as UTF-8.
    TBatchRowCells Cells(const std::vector<std::string> &row);
    // The row's cells as UTF-8, for the QR code's name and the register.
    const std::vector<std::string_view> &Utf8Cells(const std::vector<std::string> &row);
    // The row's fields as read, its duty, error and (with a payment) qr cells;
    // false when the watcher stops the batch.
    bool WriteRow(const std::vector<std::string> &row, TBatchResult &result);
    // A row with a debt: its claim price's duty into `duty`; false for a row of demands.
    bool ClaimRow(const std::vector<std::string> &row, long number, TRowDuty &duty);
    void SettleEncoding();

    TCsvReader Reader;
    TInputEncoding Encoding;
    std::FILE *Output;
    const TCsvOptions &Options;
    TBatchPayment *Payment;
    const TBatchOptions &Batch;
    TBatchExtras *Extras;
    TBatchRowWatcher *Watcher;
    TByteOrderMark Mark = TByteOrderMark::None;
    char Separator = ',';
    std::vector<std::string> Header;
    std::vector<std::string> Utf8Names;
    std::vector<QString> Names;
    TBatchColumns Columns;
    std::optional<TBatchRowReader> Rows;
    std::optional<TCsvWriter> Writer;
    // Kept from row to row, so that a row allocates nothing it need not.
    std::array<std::string, 6> Scratch;
    std::vector<std::string> ExtrasScratch;
    std::vector<std::string_view> ExtrasCells;
    TStatementRequest Request;
    TStatement Statement; // the last row's, Demands empty for a row not read as a statement
    std::string Qr;
    TClaimColumns ClaimColumns;
    std::optional<TClaimRows> Claims;
    TClaimBatchRow Claim;
    std::string Accrued, Price;
};

std::string TCsvBatch::ReadHead()
{
    Mark = Reader.ReadByteOrderMark();
    if (Mark == TByteOrderMark::Utf16)
        return "файл в UTF-16: сохраните его как CSV в UTF-8 или windows-1251";
    if (Mark == TByteOrderMark::Utf8) {
        if (Options.Encoding == TCsvEncoding::Windows1251)
            return "файл начинается с метки UTF-8, а в --csv-encoding указана windows-1251";
        Encoding.TakeByteOrderMark();
    }
    if (Options.Separator) {
        Separator = *Options.Separator;
    } else {
        const TSeparatorGuess guess = GuessSeparator(Reader.Ahead(), Encoding, Batch.AmountColumn);
        if (!guess.Fatal.empty())
            return guess.Fatal;
        Separator = guess.Separator;
    }
    Reader.SetSeparator(Separator);

    if (!Reader.Next(Header))
        return "на входе нет строки заголовка";
    if (!Reader.PlainAscii() && !Encoding.Accept(Header, Reader.Line()))
        return Encoding.Refusal(Reader.Line());
    std::string scratch;
    for (const std::string &field : Header) {
        Utf8Names.emplace_back(Trimmed(Encoding.Utf8(field, scratch)));
        Names.push_back(QString::fromStdString(Utf8Names.back()));
    }
    Columns = FindBatchColumns(Names, QString::fromStdString(Batch.AmountColumn));
    return {};
}

std::string TCsvBatch::ReadHeader()
{
    if (std::string fatal = ReadHead(); !fatal.empty())
        return fatal;
    const std::vector<std::string> &names = Utf8Names;
    const std::vector<QString> &header = Names;
    if (!Batch.AmountColumn.empty() && !Columns.Has(TBatchColumn::Amount))
        return "в заголовке нет столбца «" + Batch.AmountColumn + "» (--amount-column)";
    Rows.emplace(Columns, header, Batch.Defaults);
    ClaimColumns = FindClaimColumns(names);
    // A batch of money claims alone needs no demands.
    const bool claimsOnly =
        ClaimColumns.Any() && !Columns.Has(TBatchColumn::Demands) && !Columns.Has(TBatchColumn::Amount);
    if (std::string problem = Rows->HeaderProblem(); !problem.empty() && !claimsOnly)
        return problem;
    if (ClaimColumns.Any()) {
        if (const std::string missing = ClaimColumns.Missing(); !missing.empty())
            return "в заголовке есть столбец debt (долг), но нет столбцов: " + missing;
        Claims.emplace(Options.GivenRates, Options.RateHeldTo);
        if (std::string problem = Claims->RatesProblem(); !problem.empty())
            return problem;
        Columns.Russian = Columns.Russian || ClaimColumns.Russian;
    }
    if (Payment) {
        Payment->FindColumns(names);
        if (!Batch.PurposeTemplate.empty()) {
            TPurposeTemplate purpose;
            QString error;
            if (!purpose.Parse(QString::fromStdString(Batch.PurposeTemplate), error) || !purpose.Bind(header, error))
                return error.toStdString();
            Payment->SetPurposeTemplate(purpose);
        }
    }
    if (std::string problem; Extras && !Extras->FindColumns(names, problem))
        return problem;

    Writer.emplace(Output, Separator, Reader.LineEnd(), Encoding.Known());
    if (Mark == TByteOrderMark::Utf8)
        Writer->Raw("\xEF\xBB\xBF");
    for (const std::string &name : Header)
        Writer->Field(name);
    if (ClaimColumns.Any()) {
        Writer->Text(InterestColumnName(Columns.Russian));
        Writer->Text(ClaimPriceColumnName(Columns.Russian));
    }
    Writer->Text(Columns.Russian ? "пошлина" : "duty");
    Writer->Text(Columns.Russian ? "ошибка" : "error");
    if (Payment)
        Writer->Text(TBatchPayment::QrColumnName());
    Writer->EndRecord();
    return {};
}

TBatchRowCells TCsvBatch::Cells(const std::vector<std::string> &row)
{
    const auto cell = [&](TBatchColumn column, std::string &scratch) {
        const std::size_t at = Columns[column];
        return at < row.size() ? Encoding.Utf8(row[at], scratch) : std::string_view();
    };
    TBatchRowCells cells;
    cells.Court = Trimmed(cell(TBatchColumn::Court, Scratch[0]));
    cells.Payer = Trimmed(cell(TBatchColumn::Payer, Scratch[1]));
    cells.Relief = Trimmed(cell(TBatchColumn::Relief, Scratch[2]));
    cells.Demands = cell(TBatchColumn::Demands, Scratch[3]);
    cells.Amount = Trimmed(cell(TBatchColumn::Amount, Scratch[4]));
    cells.Filing = Trimmed(cell(TBatchColumn::Filing, Scratch[5]));
    return cells;
}

const std::vector<std::string_view> &TCsvBatch::Utf8Cells(const std::vector<std::string> &row)
{
    ExtrasScratch.resize(row.size());
    ExtrasCells.clear();
    for (std::size_t i = 0; i < row.size(); ++i)
        ExtrasCells.push_back(Trimmed(Encoding.Utf8(row[i], ExtrasScratch[i])));
    return ExtrasCells;
}

bool TCsvBatch::ClaimRow(const std::vector<std::string> &row, long number, TRowDuty &duty)
{
    const auto cell = [&](std::size_t column, std::string &scratch) {
        return Trimmed(column < row.size() ? Encoding.Utf8(row[column], scratch) : std::string_view());
    };
    if (!ComputeClaimBatchRow(ClaimColumns, Columns, Batch.Defaults, *Claims, cell, number, Claim))
        return false;
    duty.Error = Claim.Error;
    duty.Roubles = Claim.Roubles;
    Accrued = Claim.Accrued;
    Price = Claim.Price;
    return true;
}

bool TCsvBatch::WriteRow(const std::vector<std::string> &row, TBatchResult &result)
{
    ++result.Rows;
    TRowDuty duty;
    Accrued.clear();
    Price.clear();
    Statement.Demands.clear(); // a claim's row or a faulty one warns of nothing
    if (Reader.Malformed())
        duty.Error = "неверные кавычки в строке";
    else if (row.size() != Header.size())
        duty.Error = "полей в строке " + std::to_string(row.size()) + " вместо " + std::to_string(Header.size());
    else if (ClaimColumns.Any() && ClaimRow(row, result.Rows, duty))
        ;
    else if (ClaimColumns.Any() && !Columns.Has(TBatchColumn::Demands) && !Columns.Has(TBatchColumn::Amount))
        duty.Error = "строка " + std::to_string(result.Rows) + ": пустой долг";
    else
        duty.Error = Rows->Compute(Cells(row), result.Rows, Request, duty.Roubles, &Statement);
    if (duty.Error.empty())
        duty.Warning = CourtOrderWarning(Request, Statement);
    // The duty stands, and the exit code: a warning goes beside the output, as the single command's does.
    if (!duty.Warning.isEmpty() && Watcher)
        Watcher->Warning(Reader.Line(), duty.Warning);
    Qr.clear();
    // The duty stands even when the row's payment cannot be made: the error says why.
    const bool computed = duty.Computed();
    if (computed && Payment)
        duty.Error = Payment->Row(row, Encoding, duty.Roubles, Qr);
    if (computed && duty.Error.empty() && Extras)
        duty.Error = Extras->Row(result.Rows, Utf8Cells(row), duty.Roubles, Qr, Payment ? Payment->LastOrder() : 0);
    for (const std::string &field : row)
        Writer->Field(field);
    for (std::size_t i = row.size(); i < Header.size(); ++i)
        Writer->Field({});
    if (ClaimColumns.Any()) {
        Writer->Field(Accrued);
        Writer->Field(Price);
    }
    if (computed) {
        char digits[24];
        Writer->Field(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, duty.Roubles).ptr - digits));
    } else {
        Writer->Field({});
    }
    if (duty.Error.empty()) {
        Writer->Field({});
    } else {
        ++result.Errors;
        Writer->Text(duty.Error);
    }
    if (Payment)
        Writer->Text(Qr);
    Writer->EndRecord();
    return !Watcher || !Watcher->WatchesRows() || Watcher->Row(Utf8Cells(row), computed, duty.Roubles, duty.Error);
}

void TCsvBatch::SettleEncoding()
{
    Encoding.Settle(LikelyEncoding(Separator, Reader.LineEnd()));
    Writer->SetEncoding(*Encoding.Known());
}

std::string TCsvBatch::ReadRows(TBatchResult &result)
{
    std::vector<std::string> row;
    while (Reader.Next(row)) {
        const bool known = Encoding.Known().has_value();
        if (!Reader.PlainAscii() && !Encoding.Accept(row, Reader.Line())) {
            Writer->Discard();
            return Encoding.Refusal(Reader.Line());
        }
        if (!known && Encoding.Known())
            Writer->SetEncoding(*Encoding.Known());
        // What a spreadsheet leaves of a row it once formatted: separators alone.
        if (AllEmpty(row))
            continue;
        const bool goOn = WriteRow(row, result);
        if (Writer->Holding() && Writer->Pending() > HoldAtMost)
            SettleEncoding();
        if (!goOn) {
            result.Stopped = true;
            break;
        }
    }
    if (!Encoding.Known())
        SettleEncoding();
    if (Reader.Failed()) {
        Writer->Discard();
        return "ошибка чтения входа";
    }
    if (!Writer->Flush())
        return "ошибка записи вывода";
    if (std::string problem; Payment && !Payment->Finish(problem))
        return problem;
    if (Extras) {
        Extras->LeftOut(result.Errors);
        if (std::string problem; !Extras->Finish(problem))
            return problem;
    }
    return {};
}

bool TCsvBatch::LookAtRow(QStringList &cells, std::string &fatal)
{
    std::vector<std::string> row;
    while (Reader.Next(row)) {
        if (!Reader.PlainAscii() && !Encoding.Accept(row, Reader.Line())) {
            fatal = Encoding.Refusal(Reader.Line());
            return false;
        }
        if (AllEmpty(row))
            continue;
        cells.clear();
        for (const std::string_view cell : Utf8Cells(row))
            cells << QString::fromUtf8(cell.data(), qsizetype(cell.size()));
        return true;
    }
    return false;
}

} // namespace

TBatchResult RunCsvBatch(std::FILE *input, std::FILE *output, const TCsvOptions &options, TBatchPayment *payment,
                         const TBatchOptions &batchOptions, TBatchExtras *extras, TBatchRowWatcher *watcher)
{
    TCsvBatch batch(input, output, options, payment, batchOptions, extras, watcher);
    if (std::string fatal = batch.ReadHeader(); !fatal.empty())
        return Fatal(std::move(fatal));
    TBatchResult result;
    if (std::string fatal = batch.ReadRows(result); !fatal.empty())
        return Fatal(std::move(fatal));
    result.ExitCode = result.Errors > 0 ? 1 : 0;
    return result;
}

TBatchHead ReadCsvBatchHead(std::FILE *input, const TCsvOptions &options, const TBatchOptions &batchOptions,
                            std::size_t rows)
{
    TCsvBatch batch(input, nullptr, options, nullptr, batchOptions, nullptr, nullptr);
    TBatchHead head;
    if (std::string fatal = batch.ReadHead(); !fatal.empty()) {
        head.Fatal = std::move(fatal);
        return head;
    }
    QStringList cells;
    while (head.Rows.size() < rows && batch.LookAtRow(cells, head.Fatal))
        head.Rows.push_back(cells);
    if (!head.Fatal.empty()) {
        head.Rows.clear();
        return head;
    }
    head.Names = batch.HeaderNames();
    head.Columns = batch.FoundColumns();
    head.Separator = batch.FileSeparator();
    if (const std::optional<TCsvEncoding> encoding = batch.FileEncoding())
        head.Encoding = QString::fromLatin1(EncodingName(*encoding));
    return head;
}
