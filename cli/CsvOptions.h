#pragma once
// What the command line may say about a CSV file instead of letting the
// program find it out: the separator and the encoding.

#include "cli/CsvEncoding.h"

#include <optional>
#include <string>
#include <string_view>

struct TCsvOptions {
    std::optional<char> Separator;
    std::optional<TCsvEncoding> Encoding;
};

bool ReadCsvSeparator(std::string_view text, char &separator); // ",", ";" or "tab"
bool ReadCsvEncoding(std::string_view text, TCsvEncoding &encoding); // "utf-8" or "windows-1251", any case

std::string SeparatorWords(char separator); // for messages: «;», табуляция
