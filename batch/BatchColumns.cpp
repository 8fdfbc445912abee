/*
 * Matches the names in a batch's header to the known columns through one table of English and
 * Russian names, and gives those names back for messages and added columns. FindBatchColumns
 * records the position of each column it recognises and leaves the rest at None. The naming
 * functions read the same table by the column's enum value.
 */
#include "batch/BatchColumns.h"

#include "batch/OfficeWords.h"

#include <initializer_list>

namespace {

struct TColumnNames {
    TBatchColumn Column;
    const char *English;
    std::initializer_list<const char *> Russian; // the first is the one the program writes
};

// `долг` is the debt of a claim price with its interest (the claim-price columns), not a plain amount.
const TColumnNames Names[] = {
    {TBatchColumn::Court, "court", {"суд"}},
    {TBatchColumn::Payer, "payer", {"плательщик"}},
    {TBatchColumn::Relief, "relief", {"льгота"}},
    {TBatchColumn::Demands, "demands", {"требования"}},
    {TBatchColumn::Amount, "amount", {"сумма", "сумма долга", "сумма требований"}},
    {TBatchColumn::Filing, "filing", {"обращение"}},
    {TBatchColumn::Purpose, "purpose", {"назначение", "назначение платежа"}},
    {TBatchColumn::Oktmo, "oktmo", {"октмо"}},
    {TBatchColumn::Kbk, "kbk", {"кбк"}},
    {TBatchColumn::PayerName, "payer_name", {"плательщик_фио"}},
    {TBatchColumn::PayerInn, "payer_inn", {"плательщик_инн"}},
    {TBatchColumn::PayerAddress, "payer_address", {"плательщик_адрес"}},
};

const TColumnNames &NamesOf(TBatchColumn column)
{
    // The enum value is the index, so the rows of Names must stand in the order of TBatchColumn:
    // Court is 0, Amount is 4.
    return Names[std::size_t(column)];
}

} // namespace

TBatchColumns FindBatchColumns(const std::vector<QString> &names, const QString &amountColumn)
{
    TBatchColumns columns;
    const QString amountKey = WordKey(amountColumn);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString key = WordKey(names[i]);
        if (!amountKey.isEmpty()) {
            // The first name equal to `amountColumn` becomes the amount and skips the table, so
            // even a column called court can serve as the amount.
            if (key == amountKey && !columns.Has(TBatchColumn::Amount)) {
                columns.At[std::size_t(TBatchColumn::Amount)] = i;
                continue;
            }
        }
        for (const TColumnNames &known : Names) {
            std::size_t &at = columns.At[std::size_t(known.Column)];
            // The first match for a column wins and a repeat is ignored. With `amountColumn`
            // given, the table's own amount names are off: a header "сумма" stays unmatched when
            // another name was asked for.
            if (at != TBatchColumns::None || (known.Column == TBatchColumn::Amount && !amountKey.isEmpty()))
                continue;
            if (key == QLatin1String(known.English)) {
                at = i;
                break;
            }
            bool russian = false;
            for (const char *word : known.Russian)
                russian = russian || key == QString::fromUtf8(word);
            if (russian) {
                at = i;
                columns.Russian = true;
                break;
            }
        }
    }
    return columns;
}

std::string BatchColumnTitle(TBatchColumn column)
{
    const TColumnNames &names = NamesOf(column);
    return std::string(names.English) + " (" + *names.Russian.begin() + ")";
}

const char *BatchColumnName(TBatchColumn column, bool russian)
{
    const TColumnNames &names = NamesOf(column);
    return russian ? *names.Russian.begin() : names.English;
}

std::vector<const char *> BatchColumnNames(TBatchColumn column)
{
    const TColumnNames &names = NamesOf(column);
    std::vector<const char *> all{names.English};
    all.insert(all.end(), names.Russian.begin(), names.Russian.end());
    return all;
}
