/*
 * Reads the header once per candidate separator, through a fresh TCsvReader over the same bytes,
 * and sorts the candidates into those that split the line and those that name the columns. A
 * single naming separator wins; the splitting ones count only when none names the columns. Empty
 * input yields the comma.
 */
#include "cli/CsvSeparatorGuess.h"

#include "cli/CsvColumns.h"
#include "cli/CsvOptions.h"
#include "cli/CsvReader.h"

#include <vector>

TSeparatorGuess GuessSeparator(std::string_view ahead, const TInputEncoding &encoding)
{
    std::vector<char> naming, splitting;
    std::vector<std::string> header, names;
    std::string scratch;
    for (const char separator : {',', ';', '\t'}) {
        TCsvReader reader(ahead, separator);
        if (!reader.Next(header))
            return {};
        if (header.size() > 1)
            splitting.push_back(separator);
        // Accept() may settle the encoding, so each trial works on a copy and the caller's object
        // stays as it was.
        TInputEncoding decoding = encoding;
        if (!decoding.Accept(header, 1))
            continue; // not text: reading the header says so
        names.clear();
        for (const std::string &field : header)
            names.emplace_back(decoding.Utf8(field, scratch));
        if (FindCsvColumns(names).Complete())
            naming.push_back(separator);
    }
    if (naming.size() == 1)
        return {naming.front(), {}};
    if (naming.empty() && splitting.size() <= 1)
        return {splitting.empty() ? ',' : splitting.front(), {}};
    // A header "a;b,c" that names no columns splits under both ',' and ';', so the refusal lists
    // those two.
    const std::vector<char> &seen = naming.empty() ? splitting : naming;
    std::string words;
    for (std::size_t i = 0; i < seen.size(); ++i)
        words += (i == 0 ? "" : i + 1 == seen.size() ? " и " : ", ") + SeparatorWords(seen[i]);
    return {',', "в строке заголовка смешаны разделители " + words
                     + ": укажите нужный в --csv-separator (\",\", \";\" или tab)"};
}
