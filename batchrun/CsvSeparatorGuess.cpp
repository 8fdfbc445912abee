/*
 * Reads the same header bytes once under each candidate separator and sorts the candidates into
 * two lists: those that make the column names recognisable and those that merely split the line.
 * The first list decides when it has one entry; the second is consulted only when the first is
 * empty. More than one candidate in the deciding list becomes a message instead of a guess.
 */
#include "batchrun/CsvSeparatorGuess.h"

#include "batch/BatchColumns.h"
#include "batchrun/CsvOptions.h"
#include "batchrun/CsvReader.h"

#include <vector>

TSeparatorGuess GuessSeparator(std::string_view ahead, const TInputEncoding &encoding, const std::string &amountColumn)
{
    std::vector<char> naming, splitting;
    std::vector<std::string> header;
    std::vector<QString> names;
    std::string scratch;
    for (const char separator : {',', ';', '\t'}) {
        TCsvReader reader(ahead, separator);
        if (!reader.Next(header))
            return {};
        if (header.size() > 1)
            splitting.push_back(separator);
        // A copy for each candidate: Accept() fixes the encoding on a record that is not ASCII,
        // and one way of splitting must not decide for the next.
        TInputEncoding decoding = encoding;
        if (!decoding.Accept(header, 1))
            continue; // not text: reading the header says so
        names.clear();
        for (const std::string &field : header)
            names.push_back(QString::fromStdString(std::string(decoding.Utf8(field, scratch))));
        const TBatchColumns columns = FindBatchColumns(names, QString::fromStdString(amountColumn));
        // What a batch computes from and one more of its columns name it; the
        // other columns may hold any separator.
        std::size_t known = 0;
        for (const std::size_t at : columns.At)
            known += at != TBatchColumns::None;
        if ((columns.Has(TBatchColumn::Demands) || columns.Has(TBatchColumn::Amount)) && known >= 2)
            naming.push_back(separator);
    }
    if (naming.size() == 1)
        return {naming.front(), {}};
    // No names recognised: "a;b" leaves only ';' in `splitting` and gets it, while a header of one
    // cell splits under none and gets the comma.
    if (naming.empty() && splitting.size() <= 1)
        return {splitting.empty() ? ',' : splitting.front(), {}};
    const std::vector<char> &seen = naming.empty() ? splitting : naming;
    std::string words;
    for (std::size_t i = 0; i < seen.size(); ++i)
        words += (i == 0 ? "" : i + 1 == seen.size() ? " и " : ", ") + SeparatorWords(seen[i]);
    return {',', "в строке заголовка смешаны разделители " + words
                     + ": укажите нужный в --csv-separator (\",\", \";\" или tab)"};
}
