/*
 * Builds the rows of the filings list for one court and one payer. CatalogOf goes through the
 * court's table in its own order and fills each row with texts, a figure and normalised search
 * words, so a change of court or payer needs a new catalogue.
 */
#include "filings/FilingsCatalog.h"

#include "filings/EverydayWords.h"

#include "wording/ExplanationText.h"
#include "wording/FilingExplanation.h"

namespace {

// The checks run from the strongest reason down: not computed at all, then absent for an
// organisation, then a fixed figure. A zero figure, and alimony whatever its figure, falls through
// to the rule in words.
QString FigureWords(const TFiling &filing, TCourtKind court, TPayerKind payer)
{
    if (!IsComputed(filing))
        return QStringLiteral("пошлина ") + NotComputedFilingText(filing);
    if (!ExistsFor(filing, payer))
        return QStringLiteral("у организации такого обращения не бывает");
    const std::int64_t figure = FixedFigure(filing, court, payer);
    if (figure > 0 && filing.Rule != TFilingRule::Alimony)
        return GroupedRoubles(figure) + QStringLiteral(" руб.");
    return FilingFigureText(filing, court, payer);
}

} // namespace

QString FilingTitle(const TFiling &filing)
{
    QString title = QString::fromUtf8(filing.Description);
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return title;
}

std::vector<TCatalogEntry> CatalogOf(TCourtKind court, TPayerKind payer)
{
    std::vector<TCatalogEntry> entries;
    for (const TFiling &filing : FilingsOf(court)) {
        TCatalogEntry entry;
        // Points into the table and owns nothing, so the loop must keep its reference.
        entry.Filing = &filing;
        entry.Title = FilingTitle(filing);
        entry.Provision = FilingProvisionText(filing);
        entry.Figure = FigureWords(filing, court, payer);
        entry.CanAdd = IsComputed(filing) && ExistsFor(filing, payer);
        entry.Search = SearchableFiling(entry.Title + QLatin1Char(' ') + EverydayWordsOf(filing), filing.Provision,
                                        filing.SubPointGroup);
        entries.push_back(std::move(entry));
    }
    return entries;
}
