#pragma once
// The calculation sheet of a claim's price from the console: the rules'
// result and the duty's words put on pricesheet/'s page, written as a PDF
// through a save file (a device or a pipe straight).

#include "claimprice/ClaimAccrual.h"
#include "claimprice/HousingPenalty.h"
#include "pricesheet/PriceSheet.h"
#include "wording/FilingExplanation.h"

#include <string>

TPriceSheet ComposeClaimSheet(const TClaimInput &input, const TClaimResult &result, const TStatementBlock &duty,
                              const QStringList &notes);
TPriceSheet ComposeHousingSheet(const THousingInput &input, const THousingResult &result,
                                const TStatementBlock &duty, const QStringList &notes);
// Makes the offscreen GUI the drawing needs; false after a stderr line when the file cannot be written.
bool WriteClaimSheet(const TPriceSheet &sheet, const std::string &fileName);
