/*
 * Turns the command line's words for a CSV file's separator and encoding into values, and a
 * separator back into words for messages. A word that is not recognised returns false and leaves
 * the caller's value as it was.
 */
#include "batchrun/CsvOptions.h"

#include <algorithm>

bool ReadCsvSeparator(std::string_view text, char &separator)
{
    if (text == "," || text == ";") {
        separator = text.front();
        return true;
    }
    if (text == "tab") {
        separator = '\t';
        return true;
    }
    return false;
}

bool ReadCsvEncoding(std::string_view text, TCsvEncoding &encoding)
{
    std::string lower(text);
    // Folds A to Z alone, whatever the locale: "UTF-8" becomes "utf-8" and matches.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    for (const TCsvEncoding known : {TCsvEncoding::Utf8, TCsvEncoding::Windows1251})
        if (lower == EncodingName(known)) {
            encoding = known;
            return true;
        }
    return false;
}

std::string SeparatorWords(char separator)
{
    return separator == '\t' ? std::string("табуляция") : "«" + std::string(1, separator) + "»";
}
