#pragma once
// The separator a spreadsheet saved with, found from the header line: the one
// of ',', ';' and tab under which the line names the batch's columns. When none
// does, the one the line holds (the batch then says which columns it lacks);
// a line that holds several and names the columns under none is refused.

#include "cli/InputEncoding.h"

#include <string>
#include <string_view>

struct TSeparatorGuess {
    char Separator = ',';
    std::string Fatal; // when the header mixes separators (UTF-8)
};

// `ahead`: the input from the header line on, as much as is at hand.
TSeparatorGuess GuessSeparator(std::string_view ahead, const TInputEncoding &encoding);
