/*
 * Builds the payment page's text as an HTML table and paints it with the QR code under it.
 * PaintPaymentPage lays out the string from PaymentPageHtml for the painter's own device and
 * places the code by the height that gives, so the text has to be laid out first. Both functions
 * give nothing for an outcome that is not ready.
 */
#include "paywindow/PaymentSheetPage.h"

#include "paydocs/PrintedQr.h"
#include "paydocs/QrDrawing.h"
#include "paydocs/QrMatrix.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace {

QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Escapes both cells, so callers pass plain text: a payee's name with & or < in it would otherwise
// be read as markup.
QString Row(const QString &caption, const QString &value)
{
    return QStringLiteral("<tr><td style=\"padding-right:12px\">") + Escaped(caption) + QStringLiteral("</td><td>")
           + Escaped(value) + QStringLiteral("</td></tr>");
}

} // namespace

QString PaymentPageHtml(const TPaymentDraft &draft, const TDraftOutcome &outcome)
{
    if (!outcome.Ready())
        return QString();
    const TRequisites &payee = draft.Payee;
    using F = TRequisiteField;
    QString html = QStringLiteral("<p style=\"font-size:14pt\"><b>Реквизиты для уплаты государственной пошлины</b></p>");
    html += QStringLiteral("<table style=\"font-size:12pt\">");
    html += Row(QStringLiteral("Получатель"), payee.Value(F::Name));
    html += Row(QStringLiteral("ИНН / КПП"), payee.Value(F::INN) + QStringLiteral(" / ") + payee.Value(F::KPP));
    html += Row(QStringLiteral("Банк получателя"), payee.Value(F::BankName));
    html += Row(QStringLiteral("БИК"), payee.Value(F::BIC));
    html += Row(QStringLiteral("Счёт получателя"), payee.Value(F::PersonalAcc));
    html += Row(QStringLiteral("Счёт банка получателя (ЕКС)"), payee.Value(F::CorrespAcc));
    html += Row(QStringLiteral("КБК"), payee.Value(F::CBC));
    html += Row(QStringLiteral("ОКТМО"), payee.Value(F::OKTMO));
    if (payee.Has(F::UIN))
        html += Row(QStringLiteral("УИН"), payee.Value(F::UIN));
    // Dereferenced without a check of its own: this relies on the Ready() test at the top.
    html += Row(QStringLiteral("Сумма"), ReceiptSumText(*outcome.SumKopecks));
    html += Row(QStringLiteral("Назначение платежа"), draft.Purpose.simplified());
    for (const TBudgetIndicator &indicator : outcome.Indicators.Items)
        html += Row(FieldTitle(TRequisitesKind::Payee, indicator.Field), indicator.Value);
    html += QStringLiteral("</table>");
    html += QStringLiteral("<p style=\"font-size:10pt\">") + Escaped(BudgetIndicatorsNotice(outcome.Indicators))
            + QStringLiteral("</p>");
    html += QStringLiteral("<p style=\"font-size:11pt\">QR-код для банковского приложения:</p>");
    return html;
}

void PaintPaymentPage(QPainter &painter, const QRectF &page, const TPaymentDraft &draft, const TDraftOutcome &outcome)
{
    if (!outcome.Ready())
        return;
    QPaintDevice *device = painter.device();
    QTextDocument document;
    // Point sizes turn into pixels by this device's resolution; without it a printer's page would
    // be laid out by the screen's, and the text would come out far too small.
    document.documentLayout()->setPaintDevice(device);
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setPointSize(12);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(PaymentPageHtml(draft, outcome));
    document.setTextWidth(page.width());
    // The document draws from its own origin, so the painter is moved to the page's corner; the
    // move is undone because the code below is placed in page coordinates.
    painter.save();
    painter.translate(page.topLeft());
    document.drawContents(&painter);
    painter.restore();

    const TQrMatrix matrix = MakeQrMatrix(outcome.Qr.Text.toUtf8().toStdString());
    // Half a millimetre a module at least, as on the receipt.
    const qreal side = PrintedQrSideMm(matrix) / 25.4 * device->logicalDpiX();
    // A side of 50.8 mm at 600 dpi is 1200 pixels. Under text ending at 3000 the code starts at
    // 3060, a twentieth of its side lower; if the page ends at 4000, it starts at 2800, which
    // keeps its bottom edge on the page.
    const qreal top = std::min(page.top() + document.size().height() + side * 0.05, page.bottom() - side);
    PaintQr(painter, matrix, QRectF(page.left(), top, side, side));
}
