#pragma once
// The calculation sheet of a statement: one page that goes with the claim as
// an appendix: title, date, court, payer, relief, each demand with its
// provision and arithmetic, the sum to pay and the edition of the law it was
// computed by. Printed, or written to a PDF file.

#include <QDate>
#include <QRectF>
#include <QString>

#include <functional>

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

struct TCalculationSheet {
    QDate Date;
    QString Court;
    QString Payer;
    QString Relief;
    std::vector<TSheetDemand> Demands;
    QString Total; // the total line, when there are several parts
    QString Sum;   // the sum to pay, grouped
    QString Edition;     // the law's edition, short enough for one line
    QString EditionNote; // to what it applies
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
