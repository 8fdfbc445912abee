/*
 * Prepares two A4 targets, a PDF writer and a raster image, and passes each to the same
 * PaintReceipt, so that the file and the preview share one layout. The drawing converts
 * millimetres by the resolution it is given, so that number must be the target's own.
 */
#include "paydocs/ReceiptPage.h"

#include "paydocs/ReceiptPainter.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

const QString Title = QStringLiteral("Квитанция на уплату государственной пошлины");

// The document's XMP packet: its title, and the day the requisites passed
// their checks, which is the person's business and not a cashier's.
QByteArray Metadata(QDate checked)
{
    // The text is escaped because it lands inside XML; the tag goes in as it is.
    const auto alt = [](const char *tag, const QString &text) {
        return QStringLiteral("<dc:%1><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt></dc:%1>\n")
            .arg(QString::fromLatin1(tag), text.toHtmlEscaped());
    };
    return (QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                           "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n")
            + alt("title", Title)
            + alt("description", QStringLiteral("Реквизиты получателя проверены %1").arg(checked.toString(QStringLiteral("dd.MM.yyyy"))))
            + QStringLiteral("<xmp:CreatorTool>gosposhlina</xmp:CreatorTool>\n"
                             "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>"))
        .toUtf8();
}

} // namespace

bool WriteReceiptPdf(const TReceipt &receipt, QIODevice &out)
{
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("gosposhlina"));
    writer.setTitle(Title);
    // An invalid date would leave the sentence about the check without its day, so the packet is
    // then not set.
    if (receipt.Checked.isValid())
        writer.setDocumentXmpMetadata(Metadata(receipt.Checked));
    // With zero margins the origin is the paper's corner; PaintReceipt adds its own margins.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PaintReceipt(painter, receipt, writer.resolution());
    return painter.end();
}

QImage RenderReceiptImage(const TReceipt &receipt, int dpi)
{
    // At 300 dpi the page is 2480 × 3508 pixels.
    const auto pixels = [dpi](qreal mm) { return qRound(mm * dpi / 25.4); };
    QImage image(pixels(ReceiptPageWidthMm), pixels(ReceiptPageHeightMm), QImage::Format_RGB32);
    // Fonts are sized in points, which Qt converts by the image's own DPI. It has to agree with
    // the dpi passed to PaintReceipt, or the text would not match its millimetre boxes. 300 dpi is
    // 11811 dots per metre.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintReceipt(painter, receipt, dpi);
    return image;
}
