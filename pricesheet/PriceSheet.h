#pragma once
// The calculation sheet of a claim's price: the page that goes with the claim
// as an appendix. Its title («Расчёт процентов по ст. 395 ГК РФ» or the
// penalty's), the parties and the case when given, what the calculation
// started from, the table of periods with its head repeated on every A4 page,
// the totals, where the rates come from and every setting that changed the
// result. Drawn with Qt Gui alone, so that the window and the console program
// (on the offscreen platform) make the same page.

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QPagedPaintDevice;

// One period as a court's table shows it; a moratorium or a free period has
// its amount «0,00» and says which it is in Note.
struct TPriceSheetRow {
    QString From, To, Days, Debt, Rate, YearDays, Amount, Note;
};

struct TPriceSheet {
    QString Title;
    QDate Date; // the day the sheet was made
    QString Claimant, Defendant, CaseNumber, Court;
    // What the calculation started from: «Сумма долга» — «100 000,00 руб.», …
    std::vector<std::pair<QString, QString>> Facts;
    std::vector<TPriceSheetRow> Rows;
    // «Итого проценты» — «17 500,00 руб.», the claim price and its parts, the duty.
    std::vector<std::pair<QString, QString>> Totals;
    // The rates' source, the rules read one way, the settings the person chose.
    QStringList Notes;
};

// The sheet as rich text (Qt's HTML subset), for the page and for tests.
QString PriceSheetHtml(const TPriceSheet &sheet);

// A4 with the margins of a court document.
void SetPriceSheetPageLayout(QPagedPaintDevice &device);
// Draws the sheet from the device's current page on, as many pages as the
// table takes; the device's page layout is set by the caller
// (SetPriceSheetPageLayout). Returns the number of pages.
int PaintPriceSheet(const TPriceSheet &sheet, QPagedPaintDevice &device);
// Writes it as a PDF file through a save file. Throws EFCreateError when the
// file cannot be written.
void WritePriceSheetPdf(const TPriceSheet &sheet, const QString &fileName);
