/*
 * Turns a filled-in sheet into HTML, lays it out for a paged device and sends it to a PDF file or
 * a printer. Both outputs set the same A4 layout and then share one painting routine, which reads
 * the page size from the device, so the layout must be set before painting. The amounts arrive as
 * ready strings; the code here works out only the row numbers and the scale that fits the sheet on
 * its page.
 */
#include "filings/CalculationSheet.h"

#include "platform/SysErrors.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

namespace {

// The sheet's strings enter the markup through here, so a "<" or "&" in a party's name prints as
// typed instead of breaking the table.
QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// QMarginsF takes left, top, right, bottom, so the printable area is 170 by 257 mm: 210 - 25 - 15
// and 297 - 20 - 20.
QPageLayout CourtPageLayout()
{
    // A4 with the margins of a court document: the wide one on the left for the binding.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 20, 15, 20),
                       QPageLayout::Millimeter);
}

} // namespace

QString SheetHtml(const TCalculationSheet &sheet)
{
    QString html;
    html += QStringLiteral("<p align=\"right\" style=\"font-size:10pt\">Приложение к заявлению</p>");
    html += QStringLiteral("<p align=\"center\" style=\"font-size:14pt\"><b>РАСЧЁТ<br>"
                           "суммы государственной пошлины</b></p>");
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" style=\"font-size:12pt\">");
    // A blank value drops its whole row. Line breaks and runs of spaces inside a value shrink to
    // single spaces.
    const auto meta = [&](const QString &name, const QString &value) {
        if (value.trimmed().isEmpty())
            return;
        html += QStringLiteral("<tr><td width=\"110\">") + name + QStringLiteral("</td><td>") + Escaped(value.simplified())
                + QStringLiteral("</td></tr>");
    };
    // A name made only of spaces counts as not given, and the court's kind then stands alone
    // without brackets.
    meta(QStringLiteral("Суд:"), sheet.CourtName.trimmed().isEmpty() ? sheet.Court
                                                                     : sheet.CourtName.simplified() + QStringLiteral(" (") + sheet.Court + u')');
    meta(QStringLiteral("Стороны:"), sheet.Parties);
    meta(QStringLiteral("Дело №:"), sheet.CaseNumber);
    meta(QStringLiteral("Плательщик:"), sheet.Payer);
    meta(QStringLiteral("Льгота:"), sheet.Relief);
    meta(QStringLiteral("Редакция:"), sheet.Edition);
    html += QStringLiteral("</table><p></p>");

    html += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                           "style=\"border-collapse:collapse; border-color:#000000; font-size:11pt\">"
                           "<tr><th width=\"4%\">№</th><th width=\"34%\">Требование и основание</th>"
                           "<th>Расчёт</th><th width=\"14%\">Пошлина, руб.</th></tr>");
    int number = 0;
    for (const TSheetDemand &demand : sheet.Demands) {
        // The arithmetic names the provision it applies: then it is not said twice.
        const bool provisionInHow = demand.How.contains(demand.Provision);
        // An empty provision also counts as contained in the arithmetic, so it leaves no empty
        // italic line.
        html += QStringLiteral("<tr><td align=\"center\">") + QString::number(++number)
                + QStringLiteral("</td><td>") + Escaped(demand.Demand)
                + (provisionInHow ? QString() : QStringLiteral("<br><i>") + Escaped(demand.Provision) + QStringLiteral("</i>"))
                + QStringLiteral("</td><td>") + Escaped(demand.How)
                + QStringLiteral("</td><td align=\"right\">") + Escaped(demand.Duty) + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");
    if (!sheet.Total.isEmpty())
        html += QStringLiteral("<p style=\"font-size:12pt\">") + Escaped(sheet.Total) + QStringLiteral("</p>");
    html += QStringLiteral("<p style=\"font-size:13pt\"><b>Государственная пошлина к уплате: ") + Escaped(sheet.Sum)
            + QStringLiteral(" руб.</b></p>");
    if (sheet.Refund) {
        const TSheetRefund &r = *sheet.Refund;
        html += QStringLiteral("<p style=\"font-size:12pt\"><b>Возврат государственной пошлины</b><br>")
                + QStringLiteral("Дело окончено: ") + Escaped(r.Stage) + QStringLiteral("<br>Уплачено: ") + Escaped(r.Paid)
                + QStringLiteral(" руб.<br>") + Escaped(r.How) + QStringLiteral("<br><b>К возврату: ") + Escaped(r.Refund)
                + QStringLiteral(" руб.</b></p>");
    }
    html += QStringLiteral("<p style=\"font-size:10pt\">") + Escaped(sheet.EditionNote) + QStringLiteral("</p>");
    html += QStringLiteral("<p style=\"font-size:12pt\"><br>Расчёт составил: ______________________ / "
                           "______________________ /<br><br>Дата расчёта: ")
            + sheet.Date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("</p>");
    return html;
}

void PaintSheet(const TCalculationSheet &sheet, QPagedPaintDevice &device)
{
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    QTextDocument document;
    // Without the device, the layout would convert point sizes at the screen's resolution, and the
    // text would come out tiny at 300 dpi.
    document.documentLayout()->setPaintDevice(&device);
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setPointSize(12);
    document.setDefaultFont(font);
    // The page layout already holds the margins; the document's default one would be added to
    // them.
    document.setDocumentMargin(0);
    document.setHtml(SheetHtml(sheet));
    document.setTextWidth(page.width());

    QPainter painter(&device);
    // A statement of many demands still makes one page: smaller, not cut.
    const qreal height = document.size().height();
    if (height > page.height()) {
        // A sheet 1.25 times too high gets scale 0.8 and is laid out again at 1.25 page widths,
        // which the painter shrinks back to exactly one. The wider lines generally wrap less, so
        // the result may end above the foot of the page.
        const qreal scale = page.height() / height;
        document.setTextWidth(page.width() / scale);
        painter.scale(scale, scale);
    }
    document.drawContents(&painter);
    if (sheet.PaymentPage) {
        // The shrinking stays on the painter across newPage(), so without this the payment page
        // would be drawn smaller too.
        painter.resetTransform();
        device.newPage();
        // The painter's origin is the printable rectangle's corner, as for the sheet itself.
        sheet.PaymentPage(painter, QRectF(QPointF(0, 0), page.size()));
    }
}

void WriteSheetPdf(const TCalculationSheet &sheet, const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // on the way leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw CannotCreateFileError(fileName, file.errorString());
    {
        // The writer lives only in this block, so it is gone before commit() closes the file under
        // it.
        QPdfWriter writer(&file);
        writer.setPageLayout(CourtPageLayout());
        // Set before painting, because it decides the page size in pixels: 170 mm at 300 dpi is
        // about 2008.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Расчёт суммы государственной пошлины"));
        writer.setCreator(QCoreApplication::applicationName());
        PaintSheet(sheet, writer);
    }
    // PaintSheet() reports no write errors, so they are picked up from the file here. After one,
    // commit() is not called and the temporary file is discarded.
    if (file.error() != QFileDevice::NoError || !file.commit())
        throw CannotCreateFileError(fileName, file.errorString());
}

void PrintSheet(const TCalculationSheet &sheet, QPrinter &printer)
{
    // Replaces the paper size, orientation and margins the printer came with; its resolution
    // stays, and PaintSheet() adapts to it.
    printer.setPageLayout(CourtPageLayout());
    PaintSheet(sheet, printer);
}
