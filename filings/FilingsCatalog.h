#pragma once
// The filings of one court as the filings window lists them: what each is,
// its provision, its figure for the payer or its rule, and whether it can be
// put in a statement here. The figures and rules come from fees/FilingTable.h;
// only the window's own words live here.

#include "filings/FilingSearch.h"
#include "fees/FilingTable.h"

#include <QString>

#include <vector>

struct TCatalogEntry {
    const TFiling *Filing = nullptr;
    QString Title;     // what it is, from a capital letter
    QString Provision; // «пп. 3 п. 1 ст. 333.19 НК РФ»
    QString Figure;    // the payer's figure or the rule, or why it is not computed
    bool CanAdd = false;
    TSearchableFiling Search;
};

std::vector<TCatalogEntry> CatalogOf(TCourtKind court, TPayerKind payer);

// The filing's description from a capital letter.
QString FilingTitle(const TFiling &filing);
