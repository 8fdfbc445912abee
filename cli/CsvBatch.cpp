/*
 * Reads a CSV stream one record at a time, computes the duty for each row and writes the row back
 * with result columns added. Byte order mark, separator, header and columns are settled in that
 * order before the writer exists, so a refusal there leaves the output untouched. After that a
 * row's own fault goes into its error cell, while wrong encoding, a read or write failure or a
 * failed payment finish ends the batch. The encoding object learns from the rows; once it is known
 * the writer is told, and if it stays unknown a guess settles it.
 */
#include "cli/CsvBatch.h"

#include "wording/FilingExplanation.h"
#include "cli/BatchPayment.h"
#include "cli/CommandLine.h"
#include "cli/CsvColumns.h"
#include "cli/CsvReader.h"
#include "cli/CsvSeparatorGuess.h"
#include "cli/CsvWriter.h"
#include "cli/DemandText.h"
#include "cli/InputEncoding.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

namespace {

// Output kept back while the encoding is not known, at most; past it the
// file's look decides.
constexpr std::size_t HoldAtMost = std::size_t(8) << 20;

std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    // A blank cell must return here: substr with npos as its start would throw.
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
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
    // Fields are not trimmed here, so a cell holding one space makes the row count as filled.
    for (const std::string &field : row)
        if (!field.empty())
            return false;
    return true;
}

// The cells the rules read, as UTF-8.
struct TRowCells {
    // One buffer per cell, because the views below may point into them or into the row. They hold
    // only until the next Read or a change of the row.
    std::array<std::string, 4> Scratch;
    std::string_view Court, Payer, Relief, Demands;

    void Read(const std::vector<std::string> &row, const TCsvColumns &columns, const TInputEncoding &encoding)
    {
        const auto cell = [&](std::size_t column, std::string &scratch) {
            // An absent relief column has the index None, the largest size_t, so this test fails
            // and the cell reads as empty.
            return column < row.size() ? Trimmed(encoding.Utf8(row[column], scratch)) : std::string_view();
        };
        Court = cell(columns.Court, Scratch[0]);
        Payer = cell(columns.Payer, Scratch[1]);
        Relief = cell(columns.Relief, Scratch[2]);
        Demands = columns.Demands < row.size() ? encoding.Utf8(row[columns.Demands], Scratch[3]) : std::string_view();
    }
};

// The row's statement; an empty text when it was computed, else its problem.
std::string ComputeRow(const TRowCells &cells, TStatementRequest &request, std::int64_t &roubles)
{
    // The caller reuses one request for the rows; without the reset an empty cell would inherit
    // the previous row's court, payer or relief instead of the default.
    request = TStatementRequest();
    if (!cells.Court.empty() && !ReadCourt(cells.Court, request.Court))
        return "неизвестный суд " + Quoted(cells.Court) + ": general или arbitration";
    if (!cells.Payer.empty() && !ReadPayer(cells.Payer, request.Payer))
        return "неизвестный плательщик " + Quoted(cells.Payer) + ": individual или organisation";
    if (!cells.Relief.empty() && !ReadRelief(cells.Relief, request.Relief))
        return "неизвестная льгота " + Quoted(cells.Relief) + ": consumer или disabled";
    ParseDemandList(cells.Demands, request.Demands);
    const TStatement statement = ComputeStatement(request);
    if (!statement.Computed())
        return StatementProblemText(request, statement).toStdString();
    roubles = statement.Roubles;
    return {};
}

// Rows and Errors stay zero in this result, even when rows were already processed.
TBatchResult Fatal(std::string message)
{
    TBatchResult result;
    result.ExitCode = 2;
    result.Fatal = std::move(message);
    return result;
}

} // namespace

TBatchResult RunCsvBatch(std::FILE *input, std::FILE *output, const TCsvOptions &options, TBatchPayment *payment)
{
    TCsvReader reader(input);
    TInputEncoding encoding(options.Encoding);
    // Must come first: the mark is looked for at the reader's current position, and left in place
    // it would become part of the first column's name.
    const TByteOrderMark mark = reader.ReadByteOrderMark();
    if (mark == TByteOrderMark::Utf16)
        return Fatal("файл в UTF-16: сохраните его как CSV в UTF-8 или windows-1251");
    if (mark == TByteOrderMark::Utf8) {
        if (options.Encoding == TCsvEncoding::Windows1251)
            return Fatal("файл начинается с метки UTF-8, а в --csv-encoding указана windows-1251");
        encoding.TakeByteOrderMark();
    }
    char separator;
    if (options.Separator) {
        separator = *options.Separator;
    } else {
        // The guess looks at buffered bytes without consuming them, so the header is still there
        // for Next, which needs the separator.
        const TSeparatorGuess guess = GuessSeparator(reader.Ahead(), encoding);
        if (!guess.Fatal.empty())
            return Fatal(guess.Fatal);
        separator = guess.Separator;
    }
    reader.SetSeparator(separator);

    std::vector<std::string> header;
    if (!reader.Next(header))
        return Fatal("на входе нет строки заголовка");
    // A header of ASCII alone says nothing about the encoding, so the question stays open for
    // later rows.
    if (!reader.PlainAscii() && !encoding.Accept(header, reader.Line()))
        return Fatal(encoding.Refusal(reader.Line()));
    std::vector<std::string> names;
    std::string scratch;
    for (const std::string &field : header)
        names.emplace_back(Trimmed(encoding.Utf8(field, scratch)));
    const TCsvColumns columns = FindCsvColumns(names);
    if (!columns.Complete())
        return Fatal("в заголовке нет столбцов: " + columns.Missing());
    if (payment)
        payment->FindColumns(names);

    TBatchResult result;
    // Created only after the header is read, since the reader learns the line end from the first
    // record.
    TCsvWriter writer(output, separator, reader.LineEnd(), encoding.Known());
    if (mark == TByteOrderMark::Utf8)
        writer.Raw("\xEF\xBB\xBF");
    for (const std::string &name : header)
        writer.Field(name);
    writer.Text(DutyColumnName(columns));
    writer.Text(ErrorColumnName(columns));
    if (payment)
        writer.Text(TBatchPayment::QrColumnName());
    writer.EndRecord();

    std::vector<std::string> row;
    TRowCells cells;
    TStatementRequest request;
    std::string qr;
    // The longest 64-bit value takes 20 characters with its sign. to_chars adds no terminator, so
    // the length comes from the pointer it returns.
    char digits[24];
    while (reader.Next(row)) {
        // Remembered before Accept, so that the row which settles the encoding is noticed and the
        // writer is told at that point.
        const bool known = encoding.Known().has_value();
        if (!reader.PlainAscii() && !encoding.Accept(row, reader.Line())) {
            writer.Discard();
            return Fatal(encoding.Refusal(reader.Line()));
        }
        if (!known && encoding.Known())
            writer.SetEncoding(*encoding.Known());
        // What a spreadsheet leaves of a row it once formatted: separators alone.
        if (AllEmpty(row))
            continue;
        // Rows skipped above are neither counted nor written out.
        ++result.Rows;
        std::int64_t roubles = 0;
        std::string error;
        // Tested before the field count, because a stray quote can swallow separators and make
        // that count misleading.
        if (reader.Malformed()) {
            error = "неверные кавычки в строке";
        } else if (row.size() != header.size()) {
            error = "полей в строке " + std::to_string(row.size()) + " вместо " + std::to_string(header.size());
        } else {
            cells.Read(row, columns, encoding);
            error = ComputeRow(cells, request, roubles);
        }
        qr.clear();
        // The duty stands even when the row's payment cannot be made: the error says why.
        const bool computed = error.empty();
        if (computed && payment)
            error = payment->Row(row, encoding, roubles, qr);
        for (const std::string &field : row)
            writer.Field(field);
        // Pads a short row so that the duty lands under its own heading: with 4 header names and 2
        // fields, two empty cells are added.
        for (std::size_t i = row.size(); i < header.size(); ++i)
            writer.Field({});
        if (computed)
            writer.Field(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, roubles).ptr - digits));
        else
            writer.Field({});
        if (error.empty()) {
            writer.Field({});
        } else {
            // Also counts a row whose duty was computed but whose payment failed; such a row has
            // both a duty and an error.
            ++result.Errors;
            writer.Text(error);
        }
        if (payment)
            writer.Text(qr);
        writer.EndRecord();
        // Bounds the memory used by a long ASCII input: past 8388608 pending bytes the guess is
        // made final. Settle must precede SetEncoding, which reads the value it leaves in Known.
        if (writer.Holding() && writer.Pending() > HoldAtMost) {
            encoding.Settle(LikelyEncoding(separator, reader.LineEnd()));
            writer.SetEncoding(*encoding.Known());
        }
    }
    // Input that was ASCII to the end arrives here undecided, and the writer needs an encoding
    // before the flush.
    if (!encoding.Known()) {
        encoding.Settle(LikelyEncoding(separator, reader.LineEnd()));
        writer.SetEncoding(*encoding.Known());
    }
    // Next returns false both at the end of input and on a read error, so without this check a
    // truncated input would pass for a complete one.
    if (reader.Failed()) {
        writer.Discard();
        return Fatal("ошибка чтения входа");
    }
    if (!writer.Flush())
        return Fatal("ошибка записи вывода");
    // Payments are finished only once the CSV output has been flushed successfully.
    if (std::string problem; payment && !payment->Finish(problem))
        return Fatal(problem);
    result.ExitCode = result.Errors > 0 ? 1 : 0;
    return result;
}
