#pragma once
// A batch row's statement read from its cells: the court, the payer and the
// relief in the office's words or the console's ids, and either the demands
// (DEMANDs as the command line writes them, filings also by their Russian
// words) or a plain amount with its filing, given for the whole batch or in a
// column of its own. A cell that cannot be read gives the row's message,
// which names the row, the column as the header writes it, and what the cell
// may hold. A zero or empty amount is such a fault: the program never puts a
// minimum duty in place of a sum nobody wrote.

#include "batch/BatchColumns.h"
#include "fees/Statement.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line (or the batch window) gives for every row whose cell
// or column is missing.
struct TBatchDefaults {
    std::optional<TCourtKind> Court;
    std::optional<TPayerKind> Payer;
    std::string Filing; // a filing's id or Russian word; empty: none
};

// The cells the rules read, UTF-8, spaces at their ends already cut.
struct TBatchRowCells {
    std::string_view Court, Payer, Relief, Demands, Amount, Filing;
};

class TBatchRowReader {
public:
    TBatchRowReader(const TBatchColumns &columns, const std::vector<QString> &header, TBatchDefaults defaults);

    // What the header and the defaults lack before the first row: the
    // columns missing, a --filing no court knows; empty when the batch can run.
    std::string HeaderProblem() const;
    // Whether rows are read from an amount with its filing rather than demands.
    bool ByAmount() const { return Amount; }

    // The row's request; an empty text, or its message. `row`: its number in the batch, from 1.
    std::string Read(const TBatchRowCells &cells, long row, TStatementRequest &request) const;

    // The row read and computed: an empty text with its duty in `roubles`, or
    // its message (a cell not read, or what the rules say of its statement).
    // `request` is the caller's, kept from row to row; `statement`, when
    // given, gets the rules' answer for a row whose cells were read.
    std::string Compute(const TBatchRowCells &cells, long row, TStatementRequest &request, std::int64_t &roubles,
                        TStatement *statement = nullptr) const;

private:
    std::string Where(long row, TBatchColumn column) const;
    TBatchColumns Columns;
    std::vector<QString> Header;
    TBatchDefaults Defaults;
    bool Amount = false;
};
