/*
 * Stores a colour and paints the label's text with it; each real change of colour asks for a
 * repaint.
 */
#include "controls/TintedLabel.h"

#include <QPainter>

TTintedLabel::TTintedLabel(QWidget *AOwner) : QLabel(AOwner)
{
    // paintEvent draws text() literally, so the label itself must treat markup as plain characters
    // too.
    setTextFormat(Qt::PlainText);
}

void TTintedLabel::SetTextColor(const QColor &Value)
{
    if (FTextColor == Value)
        return;
    FTextColor = Value;
    update();
}

void TTintedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const int inset = margin();
    const QRect area = contentsRect().adjusted(inset, inset, -inset, -inset);
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    painter.setFont(font());
    painter.setPen(FTextColor);
    painter.drawText(area, flags, text());
}
