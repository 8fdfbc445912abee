#pragma once
// A batch row that is a money claim (the debt columns of cli/ClaimRow), read
// the same from a CSV record and from a workbook's row: the court and the
// payer in the office's words or from the command line, --filing приказ for a
// batch of court orders, the interest or penalty, the price and its duty.

#include "batch/BatchRow.h"
#include "batchrun/ClaimRow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A cell of the row by column, UTF-8 and trimmed; `scratch` may hold it.
using TClaimCellAt = std::function<std::string_view(std::size_t column, std::string &scratch)>;

struct TClaimBatchRow {
    std::array<std::string, 9> Scratch; // kept from row to row
    TClaimRowResult Claim;
    std::string Error;
    std::int64_t Roubles = 0;
    std::string Accrued, Price;         // as the answer's cells show them
};

// False for a row with no debt (a row of demands or an amount); true with the
// row's duty, or its error, in `out`.
bool ComputeClaimBatchRow(const TClaimColumns &claimColumns, const TBatchColumns &columns, const TBatchDefaults &defaults,
                          TClaimRows &claims, const TClaimCellAt &cell, long number, TClaimBatchRow &out);
