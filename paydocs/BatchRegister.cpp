/*
 * Draws a paginated A4 table with QPainter on a QPdfWriter, holding just the current sheet's
 * position and the running totals. The constructor starts the painter, fixes the column widths and
 * opens the first sheet. Each row is then drawn at once, and a row that would run into the foot
 * first closes its sheet with a total and opens another. Finish must come last, after LeftOut,
 * because it prints the batch's totals and ends the painter. A failure to start the painter or a
 * page clears Ok, after which rows are ignored and Finish returns false.
 */
#include "paydocs/BatchRegister.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace {

// Rows may reach 297 - 15 - 12 = 270 mm from the top edge. They start at 38.5 mm on the first
// sheet, which takes 37 of them, and at 24 mm on the later ones, which take 39.
constexpr qreal PageWidthMm = 210, PageHeightMm = 297, MarginMm = 15;
constexpr qreal RowHeightMm = 6.2, HeaderHeightMm = 9;
// Room kept at the foot of every sheet for its total, and on the last for the batch's and the signatures.
constexpr qreal FooterMm = 12, LastFooterMm = 52;
constexpr qreal NumberMm = 14, DutyMm = 30, OrderMm = 20;

QFont Font(qreal points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QString RegisterRoubles(qint64 roubles)
{
    QString text = QString::number(roubles < 0 ? -roubles : roubles);
    // Positions are counted from the right end, so a separator already inserted does not shift the
    // next: 1234567 is split at 4, then at 1. Three digits or fewer start at 0 or below and stay
    // whole.
    for (qsizetype at = text.size() - 3; at > 0; at -= 3)
        text.insert(at, QChar(0x00A0));
    return roubles < 0 ? u'-' + text : text;
}

// Writer stands before Painter so that it is built first and destroyed last: a painter must not
// outlive the device it paints on.
struct TBatchRegister::TPage {
    QPdfWriter Writer;
    QPainter Painter;
    // Zero until the painter has begun, so Mm gives real lengths only after that.
    qreal Dpi = 0;
    int Number = 0;
    qreal Y = 0;        // where the next row begins
    long Rows = 0;      // on this sheet
    qint64 Sum = 0;     // on this sheet
    std::vector<qreal> Widths; // of every column, number first

    explicit TPage(QIODevice &out) : Writer(&out) {}
    qreal Mm(qreal mm) const { return mm * Dpi / 25.4; }

    // Draws one row of bordered cells at Y and moves Y below it. aligns is read for body rows
    // only, so the header may pass an empty one, but a body row needs an entry for every width. A
    // missing text leaves its cell blank.
    void Cells(const QStringList &texts, qreal height, bool header, const std::vector<Qt::Alignment> &aligns)
    {
        qreal x = Mm(MarginMm);
        const QFontMetricsF metrics(Painter.font(), Painter.device());
        for (std::size_t c = 0; c < Widths.size(); ++c) {
            const QRectF cell(x, Y, Widths[c], height);
            if (header)
                Painter.fillRect(cell, QColor(235, 235, 235));
            Painter.drawRect(cell);
            const QRectF inside = cell.adjusted(Mm(1.2), 0, -Mm(1.2), 0);
            const QString text = texts.value(qsizetype(c));
            // Titles wrap within their taller row; a body cell has room for one line, so longer
            // text ends in an ellipsis.
            if (header)
                Painter.drawText(inside, int(Qt::AlignCenter | Qt::TextWordWrap), text);
            else
                Painter.drawText(inside, int(aligns[c] | Qt::AlignVCenter),
                                 metrics.elidedText(text, Qt::ElideRight, inside.width()));
            x += Widths[c];
        }
        Y += height;
    }
};

TBatchRegister::TBatchRegister(QIODevice &out, const TRegisterHeading &heading)
    : Page(std::make_unique<TPage>(out)), Heading(heading)
{
    TPage &p = *Page;
    p.Writer.setCreator(QStringLiteral("gosposhlina"));
    p.Writer.setTitle(QStringLiteral("Реестр уплаты государственной пошлины"));
    // Zero margins put the painter's origin at the paper's corner, which is where MarginMm is
    // measured from.
    p.Writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                       QPageLayout::Millimeter));
    // Without a painter, Dpi and Widths stay unset, so Row and Finish must test Ok before they use
    // the page.
    if (!p.Painter.begin(&p.Writer)) {
        Ok = false;
        return;
    }
    p.Dpi = p.Writer.resolution();
    const qreal table = PageWidthMm - 2 * MarginMm;
    // 180 mm of table less 14, 30 and 20 leaves 116 mm to share equally: two chosen columns get 58
    // mm each.
    const qreal chosen = table - NumberMm - DutyMm - OrderMm;
    // No column chosen: one blank column keeps the sums where they stand on every register.
    const qsizetype n = std::max<qsizetype>(1, Heading.Columns.size());
    p.Widths.push_back(p.Mm(NumberMm));
    for (qsizetype i = 0; i < n; ++i)
        p.Widths.push_back(p.Mm(chosen / qreal(n)));
    p.Widths.push_back(p.Mm(DutyMm));
    p.Widths.push_back(p.Mm(OrderMm));
    StartPage();
}

// Ends the painting when Finish was not reached; after Finish the painter is inactive and nothing
// happens.
TBatchRegister::~TBatchRegister()
{
    if (Page && Page->Painter.isActive())
        Page->Painter.end();
}

void TBatchRegister::StartPage()
{
    TPage &p = *Page;
    // Beginning the painter has already opened the first page, so newPage is called from the
    // second sheet on.
    if (p.Number > 0 && !p.Writer.newPage())
        Ok = false;
    ++p.Number;
    // The sheet's totals restart here, so EndPage must have printed them before this runs.
    p.Rows = 0;
    p.Sum = 0;
    p.Painter.setPen(QPen(Qt::black, p.Mm(0.2)));
    qreal y = p.Mm(MarginMm);
    const qreal width = p.Mm(PageWidthMm - 2 * MarginMm);
    if (p.Number == 1) {
        p.Painter.setFont(Font(13, true));
        p.Painter.drawText(QRectF(p.Mm(MarginMm), y, width, p.Mm(7)), int(Qt::AlignCenter),
                           QStringLiteral("Реестр уплаты государственной пошлины"));
        y += p.Mm(7.5);
        p.Painter.setFont(Font(9.5));
        QString line = QStringLiteral("от %1").arg(Heading.Date.toString(QStringLiteral("dd.MM.yyyy")));
        if (!Heading.Source.isEmpty())
            line += QStringLiteral(" · файл %1").arg(Heading.Source);
        p.Painter.drawText(QRectF(p.Mm(MarginMm), y, width, p.Mm(5)), int(Qt::AlignCenter), line);
        y += p.Mm(7);
    }
    p.Painter.setFont(Font(8));
    p.Painter.drawText(QRectF(p.Mm(MarginMm), p.Mm(MarginMm - 7), width, p.Mm(5)), int(Qt::AlignRight | Qt::AlignVCenter),
                       QStringLiteral("Лист %1").arg(p.Number));
    p.Y = y;
    p.Painter.setFont(Font(8.5, true));
    QStringList titles{QStringLiteral("№")};
    titles += Heading.Columns;
    if (Heading.Columns.isEmpty())
        titles << QString();
    titles << QStringLiteral("Пошлина, руб.") << QStringLiteral("П/п №");
    p.Cells(titles, p.Mm(HeaderHeightMm), true, {});
    // This font stays set for the rows, since Cells both measures and draws with the painter's
    // current font.
    p.Painter.setFont(Font(9));
}

// Draws the foot below Y without moving Y. An ordinary foot takes 7 mm of FooterMm's 12; the last
// takes at most 2 + 7 + 6 + 12 + 18 + 5 = 50 mm of LastFooterMm's 52, so a further line needs a
// larger constant.
void TBatchRegister::EndPage(bool last)
{
    TPage &p = *Page;
    const qreal left = p.Mm(MarginMm), width = p.Mm(PageWidthMm - 2 * MarginMm);
    qreal y = p.Y + p.Mm(2);
    p.Painter.setFont(Font(9, true));
    p.Painter.drawText(QRectF(left, y, width, p.Mm(5)), int(Qt::AlignLeft | Qt::AlignVCenter),
                       QStringLiteral("Итого по листу %1: строк %2, пошлина %3 руб.")
                           .arg(p.Number).arg(p.Rows).arg(RegisterRoubles(p.Sum)));
    if (!last)
        return;
    y += p.Mm(7);
    p.Painter.drawText(QRectF(left, y, width, p.Mm(5)), int(Qt::AlignLeft | Qt::AlignVCenter),
                       QStringLiteral("Итого по реестру: строк %1, пошлина %2 руб.").arg(Count).arg(RegisterRoubles(Sum)));
    p.Painter.setFont(Font(9));
    if (Errors > 0) {
        y += p.Mm(6);
        p.Painter.drawText(QRectF(left, y, width, p.Mm(5)), int(Qt::AlignLeft | Qt::AlignVCenter),
                           QStringLiteral("Строк с ошибкой, не вошедших в реестр: %1").arg(Errors));
    }
    y += p.Mm(12);
    for (const QString &who : {QStringLiteral("Составил"), QStringLiteral("Проверил")}) {
        p.Painter.drawText(QRectF(left, y, width, p.Mm(5)), int(Qt::AlignLeft | Qt::AlignVCenter),
                           QStringLiteral("%1 ____________________ / ______________________ /").arg(who));
        y += p.Mm(9);
    }
    p.Painter.drawText(QRectF(left, y, width, p.Mm(5)), int(Qt::AlignLeft | Qt::AlignVCenter),
                       QStringLiteral("Дата %1").arg(Heading.Date.toString(QStringLiteral("dd.MM.yyyy"))));
}

void TBatchRegister::Row(long number, const QStringList &cells, qint64 roubles, long long order)
{
    if (!Ok)
        return;
    TPage &p = *Page;
    if (p.Y + p.Mm(RowHeightMm) > p.Mm(PageHeightMm - MarginMm - FooterMm)) {
        EndPage(false);
        StartPage();
    }
    QStringList texts{QString::number(number)};
    std::vector<Qt::Alignment> aligns{Qt::AlignRight};
    for (qsizetype i = 0; i < Heading.Columns.size(); ++i) {
        // Line breaks and repeated spaces inside a value become single spaces, as the cell shows
        // one line.
        texts << cells.value(i).simplified();
        aligns.push_back(Qt::AlignLeft);
    }
    if (Heading.Columns.isEmpty()) {
        texts << QString();
        aligns.push_back(Qt::AlignLeft);
    }
    texts << RegisterRoubles(roubles) << (order > 0 ? QString::number(order) : QString());
    aligns.push_back(Qt::AlignRight);
    aligns.push_back(Qt::AlignRight);
    p.Cells(texts, p.Mm(RowHeightMm), false, aligns);
    ++p.Rows;
    p.Sum += roubles;
    ++Count;
    Sum += roubles;
}

bool TBatchRegister::Finish()
{
    if (!Ok)
        return false;
    TPage &p = *Page;
    // The batch's total and the signatures go on the sheet of its last rows when they fit.
    if (p.Y + p.Mm(LastFooterMm) > p.Mm(PageHeightMm - MarginMm)) {
        EndPage(false);
        StartPage();
    }
    EndPage(true);
    // end() comes first in the condition so that the painting is ended even when a page has
    // already failed.
    return p.Painter.end() && Ok;
}
