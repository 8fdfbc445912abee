/*
 * Prepares an A4 surface, either a PDF page or a white image, and has PaintReceipt draw on it at
 * the surface's own resolution, so one millimetre layout serves both.
 */
#include "paydocs/ReceiptPage.h"

#include "paydocs/ReceiptPainter.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

bool WriteReceiptPdf(const TReceipt &receipt, QIODevice &out)
{
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("gosposhlina"));
    writer.setTitle(QStringLiteral("Квитанция на уплату государственной пошлины"));
    // Zero margins keep the painter's origin at the page corner, where PaintReceipt counts from.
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
    const auto pixels = [dpi](qreal mm) { return qRound(mm * dpi / 25.4); };
    QImage image(pixels(ReceiptPageWidthMm), pixels(ReceiptPageHeightMm), QImage::Format_RGB32);
    // Set before the painter starts, because fonts given in points are sized by it. At 300 dpi the
    // image is 2480 × 3508 pixels with 11811 dots per metre.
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
