#pragma once
// What the command line may say about a CSV file instead of letting the
// program find it out: the separator and the encoding; and the key rates
// a batch of money claims may need.

#include "claimprice/RateSchedule.h"
#include "batchrun/CsvEncoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TCsvOptions {
    std::optional<char> Separator;
    std::optional<TCsvEncoding> Encoding;
    // For rows that are money claims (cli/ClaimRow): rates the person gives.
    std::vector<TGivenRate> GivenRates;
    std::optional<QDate> RateHeldTo;
};

bool ReadCsvSeparator(std::string_view text, char &separator); // ",", ";" or "tab"
bool ReadCsvEncoding(std::string_view text, TCsvEncoding &encoding); // "utf-8" or "windows-1251", any case

std::string SeparatorWords(char separator); // for messages: «;», табуляция
