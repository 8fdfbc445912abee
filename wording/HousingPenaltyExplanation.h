#pragma once
// The words of housing and utility penalties (ч. 14 и 14.1 ст. 155 ЖК РФ):
// the title, a row's reason and month, the notes every output carries (the
// readings the program made, the special rates, the person's settings), the
// refusal and the sentence for the claim. Qt Core only.

#include "claimprice/HousingPenalty.h"

#include <QString>
#include <QStringList>

QString HousingTitle(const THousingInput &input);
// «01.2025»: the month a row's charge is for.
QString HousingMonth(const THousingInput &input, const THousingRow &row);
// «1/300 × 9,50 %»; empty in a free row.
QString HousingShownRate(const THousingRow &row);
// Why a row accrues nothing, or which rate rule it took; empty for the plain one.
QString HousingRowReason(const THousingRow &row);
QStringList HousingNotes(const THousingInput &input, const THousingResult &result);
QString HousingRefusalText(const THousingInput &input, const THousingResult &result);
QString HousingPriceSentence(const THousingInput &input, const THousingResult &result);
