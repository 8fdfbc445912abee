#pragma once
// The separator a spreadsheet saved with, found from the header line: the one
// of ',', ';' and tab under which the line names the batch's columns (what it
// computes from, the demands or an amount, and one more). When none
// does, the one the line holds (the batch then says which columns it lacks);
// a line that holds several and names the columns under none is refused.

#include "batchrun/InputEncoding.h"

#include <string>
#include <string_view>

struct TSeparatorGuess {
    char Separator = ',';
    std::string Fatal; // when the header mixes separators (UTF-8)
};

// `ahead`: the input from the header line on, as much as is at hand;
// `amountColumn`: the amount's column as --amount-column names it.
TSeparatorGuess GuessSeparator(std::string_view ahead, const TInputEncoding &encoding,
                               const std::string &amountColumn = {});
