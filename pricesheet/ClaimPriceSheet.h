#pragma once
// A computed claim (claimprice/) as its calculation sheet: the title of what
// accrued, the facts it started from, one row per period with moratorium and
// cap rows saying why they accrue nothing, the totals with the duty of the
// price, and the notes a court needs to follow it — the rates' source, the
// rules read one way, every setting of the person that changed the result.
// The window and the console program's --sheet make the same sheet from here.

#include "pricesheet/PriceSheet.h"
#include "claimprice/ClaimAccrual.h"
#include "claimprice/HousingPenalty.h"

#include <QString>

// What the sheet says beside the computation, when the person gives it.
struct TSheetParties {
    QString Claimant;
    QString Defendant;
    QString CaseNumber;
    QString Court;
};

// The duty of the price as the other outputs word it (wording/): the sum in
// roubles as shown and its provision with the arithmetic.
struct TSheetDuty {
    QString Sum;
    QString How;
};

// `made`: the day the sheet is dated.
TPriceSheet ClaimPriceSheet(const TClaimInput &input, const TClaimResult &result, const TSheetParties &parties,
                            const TSheetDuty &duty, const QDate &made);

// Housing and utility penalties (or capital repair contributions): one row per
// part of a charge and step, the free days and periods as rows of their own.
TPriceSheet HousingPriceSheet(const THousingInput &input, const THousingResult &result, const TSheetParties &parties,
                              const TSheetDuty &duty, const QDate &made);

// The same written as an A4 PDF (WritePriceSheetPdf). Throws EFCreateError
// when the file cannot be written.
void WriteClaimPriceSheetPdf(const TClaimInput &input, const TClaimResult &result, const TSheetParties &parties,
                             const TSheetDuty &duty, const QDate &made, const QString &fileName);
