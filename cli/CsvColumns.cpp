/*
 * Maps header names to column indexes through one table of member pointers, which also yields the
 * list of missing columns; the language of the matched names then picks the headings of the added
 * ones.
 */
#include "cli/CsvColumns.h"

#include <QString>

namespace {

struct TColumnName {
    std::size_t TCsvColumns::*Column;
    const char *English;
    const char *Russian;
};

constexpr TColumnName Names[] = {
    {&TCsvColumns::Court, "court", "суд"},
    {&TCsvColumns::Payer, "payer", "плательщик"},
    {&TCsvColumns::Demands, "demands", "требования"},
    {&TCsvColumns::Relief, "relief", "льгота"},
};

} // namespace

std::string TCsvColumns::Missing() const
{
    std::string missing;
    // Relief is optional and so not reported. A header with only "суд" gives "payer (плательщик),
    // demands (требования)".
    for (const TColumnName &name : Names)
        if (this->*name.Column == None && name.Column != &TCsvColumns::Relief)
            missing += (missing.empty() ? "" : ", ") + std::string(name.English) + " (" + name.Russian + ")";
    return missing;
}

TCsvColumns FindCsvColumns(const std::vector<std::string> &names)
{
    TCsvColumns columns;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // QString lowers Cyrillic letters too, so "Суд" matches "суд".
        const QString name = QString::fromUtf8(names[i]).trimmed().toLower();
        for (const TColumnName &known : Names) {
            const bool english = name == QLatin1String(known.English);
            // The first of two equal names wins. A repeated one is ignored and does not affect
            // Russian either.
            if ((english || name == QString::fromUtf8(known.Russian)) && columns.*known.Column == TCsvColumns::None) {
                columns.*known.Column = i;
                columns.Russian = columns.Russian || !english;
            }
        }
    }
    return columns;
}

const char *DutyColumnName(const TCsvColumns &columns)
{
    return columns.Russian ? "пошлина" : "duty";
}

const char *ErrorColumnName(const TCsvColumns &columns)
{
    return columns.Russian ? "ошибка" : "error";
}
