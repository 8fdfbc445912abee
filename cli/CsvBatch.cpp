#include "cli/CsvBatch.h"

#include "wording/FilingExplanation.h"
#include "cli/CommandLine.h"
#include "cli/CsvReader.h"
#include "cli/CsvWriter.h"
#include "cli/DemandText.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t NoColumn = std::size_t(-1);

struct TColumns {
    std::size_t Court = NoColumn;
    std::size_t Payer = NoColumn;
    std::size_t Relief = NoColumn;
    std::size_t Demands = NoColumn;
};

std::string_view Trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

TColumns FindColumns(const std::vector<std::string> &header)
{
    TColumns columns;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = Trimmed(header[i]);
        std::size_t *column = name == "court"     ? &columns.Court
                              : name == "payer"   ? &columns.Payer
                              : name == "relief"  ? &columns.Relief
                              : name == "demands" ? &columns.Demands
                                                  : nullptr;
        if (column && *column == NoColumn)
            *column = i;
    }
    return columns;
}

std::string_view Cell(const std::vector<std::string> &row, std::size_t column)
{
    return column < row.size() ? Trimmed(row[column]) : std::string_view();
}

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// The row's statement; an empty text when it was computed, else its problem.
std::string ComputeRow(const std::vector<std::string> &row, const TColumns &columns, std::size_t width,
                       TStatementRequest &request, std::int64_t &roubles)
{
    if (row.size() != width)
        return "полей в строке " + std::to_string(row.size()) + " вместо " + std::to_string(width);
    request = TStatementRequest();
    if (const std::string_view court = Cell(row, columns.Court); !court.empty() && !ReadCourt(court, request.Court))
        return "неизвестный суд " + Quoted(court) + ": general или arbitration";
    if (const std::string_view payer = Cell(row, columns.Payer); !payer.empty() && !ReadPayer(payer, request.Payer))
        return "неизвестный плательщик " + Quoted(payer) + ": individual или organisation";
    if (columns.Relief != NoColumn)
        if (const std::string_view relief = Cell(row, columns.Relief);
            !relief.empty() && !ReadRelief(relief, request.Relief))
            return "неизвестная льгота " + Quoted(relief) + ": consumer или disabled";
    ParseDemandList(row[columns.Demands], request.Demands);
    const TStatement statement = ComputeStatement(request);
    if (!statement.Computed())
        return StatementProblemText(request, statement).toStdString();
    roubles = statement.Roubles;
    return {};
}

} // namespace

TBatchResult RunCsvBatch(std::FILE *input, std::FILE *output)
{
    TBatchResult result;
    TCsvReader reader(input);
    std::vector<std::string> header;
    if (!reader.Next(header)) {
        result.ExitCode = 2;
        result.Fatal = "на входе нет строки заголовка";
        return result;
    }
    const TColumns columns = FindColumns(header);
    std::string missing;
    for (const auto &[column, name] : {std::pair{columns.Court, "court"}, std::pair{columns.Payer, "payer"},
                                       std::pair{columns.Demands, "demands"}})
        if (column == NoColumn)
            missing += missing.empty() ? name : std::string(", ") + name;
    if (!missing.empty()) {
        result.ExitCode = 2;
        result.Fatal = "в заголовке нет столбцов: " + missing;
        return result;
    }

    TCsvWriter writer(output, reader.LineEnd());
    if (reader.HadByteOrderMark())
        writer.Raw("\xEF\xBB\xBF");
    for (const std::string &name : header)
        writer.Field(name);
    writer.Field("duty");
    writer.Field("error");
    writer.EndRecord();

    std::vector<std::string> row;
    TStatementRequest request;
    char digits[24];
    while (reader.Next(row)) {
        ++result.Rows;
        std::int64_t roubles = 0;
        std::string error = reader.Malformed() ? std::string("неверные кавычки в строке")
                                               : ComputeRow(row, columns, header.size(), request, roubles);
        for (const std::string &field : row)
            writer.Field(field);
        for (std::size_t i = row.size(); i < header.size(); ++i)
            writer.Field({});
        if (error.empty()) {
            writer.Field(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, roubles).ptr - digits));
            writer.Field({});
        } else {
            ++result.Errors;
            writer.Field({});
            writer.Field(error);
        }
        writer.EndRecord();
    }
    if (!writer.Flush() || reader.Failed()) {
        result.ExitCode = 2;
        result.Fatal = reader.Failed() ? "ошибка чтения входа" : "ошибка записи вывода";
        return result;
    }
    result.ExitCode = result.Errors > 0 ? 1 : 0;
    return result;
}
