#pragma once
// The search of the filings window: which filings a typed query keeps. Words
// of the query match the start of words of a filing's description (an ending
// of up to four letters may differ after a stem of six, so «обеспечение» finds
// «обеспечительные» and «проценты» not «процессуальное»), and the everyday
// words of EverydayWords;
// provision words match its provision: «пп. 17», «п. 1», «ст. 333.21», a bare
// «333.21» or «333.2» (the start of an article), a bare number (a sub-point).
// Letter case does not count, «ё» is «е». Every part of the query must match.

#include "fees/DutyScale.h"

#include <QString>
#include <QStringList>

// Lower case, «ё» as «е», no-break spaces as spaces.
QString NormalisedForSearch(QStringView text);

struct TFilingQuery {
    QStringList Words;       // normalised
    QList<int> SubPoints;    // «пп. N»
    QList<int> Points;       // «п. N»
    QStringList Articles;    // «ст. X» or a bare «333.21»: the start of the article
    QList<int> BareNumbers;  // a sub-point, or the start of an article
    bool IsEmpty() const
    {
        return Words.isEmpty() && SubPoints.isEmpty() && Points.isEmpty() && Articles.isEmpty()
            && BareNumbers.isEmpty();
    }
};

TFilingQuery ParseFilingQuery(QStringView query);

// A filing as the search sees it: its words normalised once.
struct TSearchableFiling {
    QStringList Words;
    TProvision Provision;
    QList<int> GroupSubPoints; // a row that stands for a group of sub-points
};

// `subPointGroup`: the sub-points of a group row ("4, 6, 7"), or null.
TSearchableFiling SearchableFiling(QStringView description, const TProvision &provision,
                                   const char *subPointGroup = nullptr);

bool FilingMatches(const TSearchableFiling &filing, const TFilingQuery &query);
