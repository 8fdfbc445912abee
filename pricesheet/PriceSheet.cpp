/*
 * Turns a filled sheet into one string of Qt rich text and draws that text page by page on a paged
 * device. The PDF path opens the file, sets the page layout and resolution, then paints; painting
 * takes its page size from the device, so both must be set before it. Sums, rates and days arrive
 * as ready text, and the row number is the one figure worked out here.
 */
#include "pricesheet/PriceSheet.h"

#include "platform/SysErrors.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Names and notes are free text: a «<» or «&» in them would otherwise be read as markup and
// swallow part of the sheet.
QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The text is escaped but `align` goes into the tag as it is, so pass only literals for it.
QString Cell(const QString &text, const char *align = "left")
{
    return QStringLiteral("<td align=\"") + QLatin1String(align) + QStringLiteral("\">") + Escaped(text)
           + QStringLiteral("</td>");
}

} // namespace

QString PriceSheetHtml(const TPriceSheet &sheet)
{
    QString html;
    html += QStringLiteral("<p align=\"right\" style=\"font-size:10pt\">Приложение к исковому заявлению</p>");
    html += QStringLiteral("<p align=\"center\" style=\"font-size:14pt\"><b>") + Escaped(sheet.Title)
            + QStringLiteral("</b></p>");
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" style=\"font-size:11pt\">");
    // A blank value leaves out its whole row, so a sheet without a case number or a court shows no
    // empty label. An invalid date formats to an empty string and drops out the same way.
    const auto meta = [&](const QString &name, const QString &value) {
        if (!value.trimmed().isEmpty())
            html += QStringLiteral("<tr><td width=\"150\">") + Escaped(name) + QStringLiteral("</td><td>")
                    + Escaped(value) + QStringLiteral("</td></tr>");
    };
    meta(QStringLiteral("Дело №:"), sheet.CaseNumber);
    meta(QStringLiteral("Суд:"), sheet.Court);
    meta(QStringLiteral("Истец:"), sheet.Claimant);
    meta(QStringLiteral("Ответчик:"), sheet.Defendant);
    for (const auto &[name, value] : sheet.Facts)
        meta(name + QLatin1Char(':'), value);
    meta(QStringLiteral("Дата составления:"), sheet.Date.toString(QStringLiteral("dd.MM.yyyy")));
    html += QStringLiteral("</table><p></p>");

    // The head is a <thead>: the document repeats it at the top of every page.
    html += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                           "style=\"border-collapse:collapse; border-color:#000000; font-size:10pt\">"
                           "<thead><tr><th>№</th><th>с</th><th>по</th><th>дней</th><th>сумма долга, руб.</th>"
                           "<th>ставка</th><th>дней в году</th><th>сумма, руб.</th><th>примечание</th></tr></thead>");
    int number = 0;
    for (const TPriceSheetRow &row : sheet.Rows) {
        html += QStringLiteral("<tr>") + Cell(QString::number(++number), "center") + Cell(row.From, "center")
                + Cell(row.To, "center") + Cell(row.Days, "right") + Cell(row.Debt, "right") + Cell(row.Rate, "right")
                + Cell(row.YearDays, "right") + Cell(row.Amount, "right") + Cell(row.Note) + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p></p>");
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" style=\"font-size:12pt\">");
    for (const auto &[name, value] : sheet.Totals)
        html += QStringLiteral("<tr><td>") + Escaped(name) + QStringLiteral(":</td><td align=\"right\"><b>")
                + Escaped(value) + QStringLiteral("</b></td></tr>");
    html += QStringLiteral("</table>");
    for (const QString &note : sheet.Notes)
        html += QStringLiteral("<p style=\"font-size:9pt\">") + Escaped(note) + QStringLiteral("</p>");
    html += QStringLiteral("<p style=\"font-size:12pt\"><br>Расчёт составил: ______________________ / "
                           "______________________ /</p>");
    return html;
}

void SetPriceSheetPageLayout(QPagedPaintDevice &device)
{
    // The wide margin on the left is for the binding.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 20, 15, 20),
                                     QPageLayout::Millimeter));
}

int PaintPriceSheet(const TPriceSheet &sheet, QPagedPaintDevice &device)
{
    // The printable area inside the margins, in device pixels: A4 less 25 and 15 mm across and 20
    // and 20 mm down is 170 by 257 mm, about 2008 by 3035 pixels at 300 dpi.
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    QTextDocument document;
    // Set before the text is laid out, so that point sizes are converted at the device's
    // resolution; at the screen's they would come out tiny on a 300 dpi page.
    document.documentLayout()->setPaintDevice(&device);
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setPointSize(12);
    document.setDefaultFont(font);
    // The device's page margins already leave the white border; the document's own margin would be
    // added to it.
    document.setDocumentMargin(0);
    document.setHtml(PriceSheetHtml(sheet));
    // The last paragraph's space below it would start a page of its own.
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    QTextBlockFormat last = end.blockFormat();
    last.setBottomMargin(0);
    end.setBlockFormat(last);
    // Laid out in pages of the printable height: a table row never splits
    // across two, and the table's head starts each page it goes on to.
    document.setPageSize(page.size());

    QPainter painter(&device);
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        // The device already stands on its first page, so a new one is started only between pages;
        // otherwise a blank sheet would come first.
        if (i > 0)
            device.newPage();
        painter.save();
        // The document is one tall strip, and page i is the part starting at i heights. With a
        // height of 3035, the third page (i = 2) moves the strip up by 6070 and clips it to
        // 6070–9105. The save and restore around it keep the shifts from adding up.
        painter.translate(0, -i * page.height());
        const QRectF clip(0, i * page.height(), page.width(), page.height());
        document.drawContents(&painter, clip);
        painter.restore();
    }
    return pages;
}

void WritePriceSheetPdf(const TPriceSheet &sheet, const QString &fileName)
{
    // Writes go to a temporary file that replaces the target only on commit, so a failure leaves
    // an earlier sheet of that name as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw CannotCreateFileError(fileName, file.errorString());
    {
        // The inner scope ends the writer before the file is checked and committed.
        QPdfWriter writer(&file);
        SetPriceSheetPageLayout(writer);
        writer.setResolution(300);
        writer.setTitle(sheet.Title);
        writer.setCreator(QCoreApplication::applicationName());
        PaintPriceSheet(sheet, writer);
    }
    // Painting reports no write errors, so a full disk shows up only here. After such an error the
    // commit is not tried, and the temporary file is dropped.
    if (file.error() != QFileDevice::NoError || !file.commit())
        throw CannotCreateFileError(fileName, file.errorString());
}
