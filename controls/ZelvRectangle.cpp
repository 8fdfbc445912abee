/*
 * Paints a filled rectangle with an optional outline and turns mouse events into callbacks: a
 * press is recorded in FClicks, the release asks it whether this was a click, and callbacks run
 * through Notify.
 */
#include "controls/ZelvRectangle.h"

#include "controls/ErrorBox.h"

#include <QMouseEvent>
#include <QPainter>

TZelvRectangle::TZelvRectangle(QWidget *AOwner) : QWidget(AOwner) {}

void TZelvRectangle::SetFill(const QColor &Value)
{
    if (FFill == Value)
        return;
    FFill = Value;
    update();
}

void TZelvRectangle::SetStroke(const QColor &Value)
{
    if (FStroke == Value)
        return;
    FStroke = Value;
    update();
}

void TZelvRectangle::paintEvent(QPaintEvent *)
{
    // Painted by hand so that a window's style sheet cannot recolour the shape.
    QPainter painter(this);
    painter.fillRect(rect(), FFill);
    if (FStroke.alpha() > 0) {
        painter.setPen(QPen(FStroke, 0));
        // The one-pixel outline reaches one pixel beyond the given size, so a 100 by 40 widget
        // draws 99 by 39 to keep its right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TZelvRectangle::mousePressEvent(QMouseEvent *event)
{
    FClicks.Press(event);
}

void TZelvRectangle::mouseReleaseEvent(QMouseEvent *event)
{
    if (FClicks.Release(this, event))
        Notify(OnClick);
}

void TZelvRectangle::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    Notify(OnMouseEnter);
}

void TZelvRectangle::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Notify(OnMouseLeave);
}

void TZelvRectangle::Notify(const TNotifyEvent &Handler)
{
    // Calling an empty std::function would throw, so unset callbacks are skipped.
    if (Handler)
        RunGuarded(this, [&] { Handler(this); });
}
