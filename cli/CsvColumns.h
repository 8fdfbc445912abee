#pragma once
// The columns of a batch found by the names in its header line, in English or
// in Russian, in any letter case: court/суд, payer/плательщик,
// demands/требования, relief/льгота (optional).

#include <cstddef>
#include <string>
#include <vector>

struct TCsvColumns {
    static constexpr std::size_t None = std::size_t(-1);
    std::size_t Court = None;
    std::size_t Payer = None;
    std::size_t Relief = None;
    std::size_t Demands = None;
    bool Russian = false; // some column is named in Russian: the added ones are too

    bool Complete() const { return Court != None && Payer != None && Demands != None; }
    std::string Missing() const; // "court (суд), demands (требования)"
};

// The header's names, in UTF-8.
TCsvColumns FindCsvColumns(const std::vector<std::string> &names);

// The names of the columns the batch adds: the duty and the error.
const char *DutyColumnName(const TCsvColumns &columns);
const char *ErrorColumnName(const TCsvColumns &columns);
