#pragma once
// The calculation sheet of a statement: one page that goes with the claim as
// an appendix: title, the court (its name when the person gave it), the
// parties and the case number when given, payer, relief, each demand with its
// arithmetic under its provision, the sum to pay, the refund when one is
// computed, the edition of the law, the date of calculation by the signature.
// Printed, or written to a PDF file.

#include <QDate>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

struct TSheetDemand {
    QString Demand;    // what it is, with its amount
    QString Provision; // the filing's provision
    QString How;       // provision and arithmetic of its duty
    QString Duty;      // its duty, or words that it is counted in another row
};

// A further page drawn by someone else (the payment's details): the painter
// is on the new page, `page` its printable rectangle in the painter's
// coordinates (device pixels, the origin at its top left corner).
using TSheetPage = std::function<void(QPainter &painter, const QRectF &page)>;

// The refund of the duty paid when the case ends by settlement, waiver or admission.
struct TSheetRefund {
    QString Stage;  // when the case ended
    QString Paid;   // as shown
    QString Refund; // as shown, to the kopeck
    QString How;    // its provision and arithmetic
};

struct TCalculationSheet {
    QDate Date;
    QString Court;      // the court's kind
    QString CourtName;  // as the person names it; empty: not given
    QString Parties;    // empty: not given
    QString CaseNumber; // empty: not given
    QString Payer;
    QString Relief;
    std::vector<TSheetDemand> Demands;
    QString Total; // the total line, when there are several parts
    QString Sum;   // the sum to pay, grouped
    QString Edition;     // the law's edition, short enough for one line
    QString EditionNote; // to what it applies
    std::optional<TSheetRefund> Refund;
    TSheetPage PaymentPage; // empty: the sheet is one page
};

// The sheet as rich text (Qt's HTML subset), for the page and for tests.
QString SheetHtml(const TCalculationSheet &sheet);

// Draws the sheet on the device's current page, scaled down if it would not
// fit on one; then the payment page, when there is one, on the next. The device's page layout is set by the caller.
void PaintSheet(const TCalculationSheet &sheet, QPagedPaintDevice &device);

// A4, the margins of a court document. Throws EFCreateError when the file
// cannot be written.
void WriteSheetPdf(const TCalculationSheet &sheet, const QString &fileName);
void PrintSheet(const TCalculationSheet &sheet, QPrinter &printer);
