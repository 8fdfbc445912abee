/*
 * Lays out a receipt as two equal halves, one above the other, each with a code column on the left
 * and bordered fields on the right. The receipt is first turned into rows of captioned boxes; the
 * drawing object then measures them, lowers one shared scale until both halves fit the page, and
 * paints with the scale it found. Measuring and painting use the same fonts, paddings and widths,
 * so a change to one side must be made to the other.
 */
#include "paydocs/ReceiptPainter.h"

#include "paydocs/PrintedQr.h"
#include "paydocs/QrDrawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include <vector>

namespace {

using F = TRequisiteField;

constexpr qreal MarginMm = 12;
constexpr qreal LeftColumnMm = 50; // at least; a large code widens it
constexpr qreal QrMarginMm = 2;     // between the code's quiet zone and the column's lines
// The largest code the column prints at PrintedQrModuleMm; a larger one (a text
// that did not fit even without the payer) is printed this wide, smaller.
constexpr qreal QrMostSideMm = (PrintedQrMaxModules + 2 * QrQuietZone) * PrintedQrModuleMm;
constexpr qreal MinBoxHeightMm = 8.5; // room for a value written by hand

struct TBox {
    QString Caption;
    QString Value;
    // The shares of a row add up to 1; a box alone in its row keeps the default.
    qreal Share = 1; // of the row's width
    bool Emphasis = false;
    qreal MinHeightMm = MinBoxHeightMm;
};
using TRow = std::vector<TBox>;

QString PayeeValue(const TReceipt &receipt, F field)
{
    return receipt.Payee.Value(field);
}

// One indicator from any source but the default is enough to print the whole row, the default
// values among them.
bool IndicatorsKnown(const TReceipt &receipt)
{
    for (const TBudgetIndicator &item : receipt.Indicators.Items)
        if (item.Source != TIndicatorSource::Default)
            return true;
    return false;
}

// Builds the rows from top to bottom as they are printed, the same for both halves. A box with an
// empty value is still made, so its frame and caption remain; only the indicators and the УИН have
// rows that may be absent.
std::vector<TRow> ReceiptRows(const TReceipt &r)
{
    std::vector<TRow> rows;
    rows.push_back({{QStringLiteral("Получатель платежа"), PayeeValue(r, F::Name)}});
    rows.push_back({{QStringLiteral("ИНН получателя"), PayeeValue(r, F::INN), 0.3},
                    {QStringLiteral("КПП получателя"), PayeeValue(r, F::KPP), 0.3},
                    {QStringLiteral("ОКТМО"), PayeeValue(r, F::OKTMO), 0.4}});
    rows.push_back({{QStringLiteral("Номер счёта получателя (казначейский счёт)"), PayeeValue(r, F::PersonalAcc), 0.6},
                    {QStringLiteral("БИК"), PayeeValue(r, F::BIC), 0.4}});
    rows.push_back({{QStringLiteral("Наименование банка получателя"), PayeeValue(r, F::BankName)}});
    rows.push_back({{QStringLiteral("Номер счёта банка получателя (ЕКС, кор. счёт)"), PayeeValue(r, F::CorrespAcc), 0.6},
                    {QStringLiteral("КБК"), PayeeValue(r, F::CBC), 0.4}});
    rows.push_back({{QStringLiteral("Наименование платежа"), r.Purpose}});
    // The indicators, without the paragraph on what is not established about
    // them: that is for the person paying (the window, the console program), not
    // for a cashier.
    if (IndicatorsKnown(r)) {
        const auto &i = r.Indicators;
        rows.push_back({{QStringLiteral("Статус (101)"), i.Value(F::DrawerStatus), 0.18},
                        {QStringLiteral("Основание (106)"), i.Value(F::PaytReason), 0.2},
                        {QStringLiteral("Период (107)"), i.Value(F::TaxPeriod), 0.2},
                        {QStringLiteral("Номер док. (108)"), i.Value(F::DocNo), 0.22},
                        {QStringLiteral("Дата док. (109)"), i.Value(F::DocDate), 0.2}});
    }
    if (r.Payee.Has(F::UIN))
        rows.push_back({{QStringLiteral("УИН"), PayeeValue(r, F::UIN)}});
    rows.push_back({{QStringLiteral("Ф. И. О. плательщика"), r.Payer.FullName, 0.65},
                    {QStringLiteral("ИНН плательщика"), r.Payer.INN, 0.35}});
    rows.push_back({{QStringLiteral("Адрес плательщика"), r.Payer.Address}});
    // A signature and a date by hand want more room than a printed value.
    rows.push_back({{QStringLiteral("Сумма платежа"), ReceiptSumText(r.SumKopecks), 0.4, true, 12},
                    {QStringLiteral("Дата"), QString(), 0.25, false, 12},
                    {QStringLiteral("Подпись плательщика"), QString(), 0.35, false, 12}});
    return rows;
}

// Draws one receipt. The rows, the symbol and the column's width are fixed at construction; Scale
// is the one thing that changes afterwards, and every text measurement depends on it.
class TReceiptDrawing {
public:
    // An empty matrix still gets the least side from PrintedQrSideMm, so a receipt without a code
    // keeps the 50 mm column with a blank space in it.
    TReceiptDrawing(QPainter &painter, const TReceipt &receipt, qreal dpi)
        : Painter(painter), Dpi(dpi), Rows(ReceiptRows(receipt)),
          Qr(MakeQrMatrix(receipt.QrText.toUtf8().toStdString())),
          QrSideMm(std::min(PrintedQrSideMm(Qr), QrMostSideMm)),
          ColumnMm(std::max(LeftColumnMm, QrSideMm + 2 * QrMarginMm))
    {
    }

    void Paint()
    {
        const qreal room = Mm(ReceiptPageHeightMm - 2 * MarginMm);
        // Both halves must fit; a long name or purpose shrinks every size a little.
        for (Scale = 1.0; Scale > 0.55 && 2 * HalfHeight() > room; Scale -= 0.05) {
        }
        const qreal half = HalfHeight();
        PaintHalf(QStringLiteral("Извещение"), Mm(MarginMm), half);
        PaintHalf(QStringLiteral("Квитанция"), Mm(MarginMm) + half, half);
    }

private:
    // For what keeps its size at every scale: the page margins, the column, the code and the line
    // widths. Sized is for what shrinks together with the text.
    qreal Mm(qreal mm) const { return mm * Dpi / 25.4; }
    qreal Sized(qreal mm) const { return Mm(mm * Scale); }

    QFont Font(qreal points, bool bold = false) const
    {
        QFont font;
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Arial"), QStringLiteral("Helvetica")});
        font.setPointSizeF(points * Scale);
        font.setBold(bold);
        return font;
    }
    QFont CaptionFont() const { return Font(6.5); }
    QFont ValueFont(const TBox &box) const { return Font(box.Emphasis ? 11 : 9.5, box.Emphasis); }

    // Height of the text wrapped to the width, in the device's units. The huge rectangle leaves
    // the height unbounded, so the wrapping alone decides it.
    qreal TextHeight(const QFont &font, const QString &text, qreal width) const
    {
        if (text.isEmpty())
            return 0;
        // Metrics of the painter's device, not the screen's, so that the measured lines break
        // where the drawn ones do.
        const QFontMetricsF metrics(font, Painter.device());
        return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
    }

    qreal Left() const { return Mm(MarginMm); }
    qreal FieldsLeft() const { return Mm(MarginMm + ColumnMm); }
    qreal FieldsWidth() const { return Mm(ReceiptPageWidthMm - 2 * MarginMm - ColumnMm); }
    qreal Pad() const { return Sized(1.2); }

    // The tallest box sets the height of its whole row. The 2.5 paddings cover the 0.7 above the
    // caption, the 0.5 between caption and value and the 1 below that PaintBox uses, with 0.3 to
    // spare.
    qreal RowHeight(const TRow &row) const
    {
        qreal height = 0;
        for (const TBox &box : row) {
            const qreal inner = FieldsWidth() * box.Share - 2 * Pad();
            height = std::max({height, Sized(box.MinHeightMm),
                               TextHeight(CaptionFont(), box.Caption, inner) + TextHeight(ValueFont(box), box.Value, inner)
                                   + 2.5 * Pad()});
        }
        return height;
    }

    // The taller of the field rows and the left column. The column's 9, 3 and 9 mm are the title,
    // the gap and the cashier's line that PaintHalf places; with a 66.5 mm code it comes to 87.5
    // mm at full scale, so the code alone does not force the text to shrink.
    qreal HalfHeight() const
    {
        qreal fields = 0;
        for (const TRow &row : Rows)
            fields += RowHeight(row);
        // The code keeps its size whatever the scale of the text.
        const qreal column = Sized(9) + Mm(QrSideMm) + Sized(3) + Sized(9);
        return std::max(fields, column);
    }

    // The inner width is the box less a padding on each side, the same as RowHeight measures with;
    // a different one here could wrap the text into more lines than the row has room for.
    void PaintBox(const TBox &box, const QRectF &rect)
    {
        Painter.drawRect(rect);
        const QRectF inner = rect.adjusted(Pad(), Pad() * 0.7, -Pad(), -Pad());
        Painter.setFont(CaptionFont());
        const qreal captionHeight = TextHeight(CaptionFont(), box.Caption, inner.width());
        Painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), captionHeight), Qt::TextWordWrap,
                         box.Caption);
        Painter.setFont(ValueFont(box));
        Painter.drawText(QRectF(inner.left(), inner.top() + captionHeight + (box.Caption.isEmpty() ? 0 : Pad() * 0.5), inner.width(),
                                inner.height() - captionHeight),
                         Qt::TextWordWrap, box.Value);
    }

    // Both halves get the same height. When the left column is the taller part, the space under
    // the last row stays blank inside the frame.
    void PaintHalf(const QString &title, qreal top, qreal height)
    {
        Painter.save();
        QPen thin(Qt::black, Mm(0.2));
        Painter.setPen(thin);
        Painter.setBrush(Qt::NoBrush);

        // The fields, row under row.
        qreal y = top;
        for (const TRow &row : Rows) {
            const qreal rowHeight = RowHeight(row);
            qreal x = FieldsLeft();
            for (std::size_t i = 0; i < row.size(); ++i) {
                // The last box ends at the frame, whatever the shares' rounding.
                const qreal width = i + 1 == row.size() ? FieldsLeft() + FieldsWidth() - x : FieldsWidth() * row[i].Share;
                PaintBox(row[i], QRectF(x, y, width, rowHeight));
                x += width;
            }
            y += rowHeight;
        }

        // The left column: the half's name, the code, the check, the cashier.
        const QRectF column(Left(), top, FieldsLeft() - Left(), height);
        Painter.setFont(Font(12, true));
        Painter.drawText(QRectF(column.left(), top + Sized(2), column.width(), Sized(7)), Qt::AlignHCenter | Qt::AlignTop,
                         title);
        const qreal qrSide = Mm(QrSideMm);
        // Centred in the column, since the column may be wider than the code needs. The square
        // already includes the quiet zone, which PaintQr fills with white.
        const QRectF qr(column.center().x() - qrSide / 2, top + Sized(9), qrSide, qrSide);
        if (!Qr.Empty())
            PaintQr(Painter, Qr, qr);
        Painter.setPen(thin);
        Painter.setFont(Font(9, true));
        // Measured from the bottom of the half, so the cashier's line stays at its foot however
        // tall the fields make it.
        Painter.drawText(QRectF(column.left() + Sized(3), column.bottom() - Sized(8), column.width() - Sized(3), Sized(7)),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Кассир"));

        // The frame of the half and the line between its column and the fields.
        Painter.setPen(QPen(Qt::black, Mm(0.35)));
        Painter.drawRect(QRectF(Left(), top, FieldsLeft() + FieldsWidth() - Left(), height));
        Painter.drawLine(QPointF(FieldsLeft(), top), QPointF(FieldsLeft(), top + height));
        Painter.restore();
    }

    // Members are initialised in this order, whatever the constructor's list says: QrSideMm is
    // computed from Qr and ColumnMm from QrSideMm, so they must stay in this sequence.
    QPainter &Painter;
    qreal Dpi;
    qreal Scale = 1.0;
    std::vector<TRow> Rows;
    TQrMatrix Qr;
    qreal QrSideMm;
    qreal ColumnMm;
};

} // namespace

// The painter's origin must be the page's corner, and dpi the resolution of its device: lengths
// are converted by dpi, but point sizes by the device.
void PaintReceipt(QPainter &painter, const TReceipt &receipt, qreal dpi)
{
    TReceiptDrawing(painter, receipt, dpi).Paint();
}
