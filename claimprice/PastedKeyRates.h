#pragma once
// Key rates as a person pastes them from the Bank of Russia's page: one row a
// line, a day and a rate, in whatever form the page's table copies as —
// «28.10.2024<tab>21,00», «28.10.2024 21.00 %», «с 28.10.2024 — 21%»,
// «28 октября 2024 г. | 21», «"28.10.2024";"21,00"», «2024-10-28,21». A
// line with no day (a heading, a footnote) is passed over; a line with a day
// and no rate that can be one is a fault naming the line.

#include "claimprice/RateSchedule.h"

#include <string>
#include <string_view>
#include <vector>

struct TPastedRateFault {
    int Line = 0;      // from 1
    std::string Text;  // the line as it was (UTF-8), cut to a readable length
};

struct TPastedRates {
    std::vector<TGivenRate> Rates; // in the order of the text
    std::vector<TPastedRateFault> Faults;
};

// UTF-8 text.
TPastedRates ReadPastedKeyRates(std::string_view text);
