/*
 * Gives a label a place in the layout whose size depends on a line count, a sample text and the
 * font, not on the label's current text. Hold must be called before the size means anything; until
 * then the hints are the plain widget's. Afterwards the label fills the box on each resize, and a
 * font or style change makes the layout ask again.
 */
#include "filings/FixedLinesBox.h"

#include <QEvent>
#include <QLabel>

TFixedLinesBox::TFixedLinesBox(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TFixedLinesBox::TFixedLinesBox(QLabel *label, int lines, const QString &widestText, QWidget *parent)
    : TFixedLinesBox(parent)
{
    // The label needs its object name before this point, because the box's name is made from it
    // once.
    setObjectName(label->objectName() + QStringLiteral("Box"));
    Hold(label, lines, widestText);
}

void TFixedLinesBox::Hold(QLabel *label, int lines, const QString &widestText)
{
    FLabel = label;
    FLines = lines;
    FWidestText = widestText;
    // Changing the parent hides a widget, so a label that a layout file already placed inside is
    // left as it is.
    if (label->parentWidget() != this)
        label->setParent(this);
    label->move(0, 0);
    label->installEventFilter(this);
    updateGeometry();
}

QSize TFixedLinesBox::sizeHint() const
{
    if (!FLabel)
        return QWidget::sizeHint();
    const QFontMetrics metrics = FLabel->fontMetrics();
    const QMargins margins = FLabel->contentsMargins();
    const int frame = 2 * FLabel->frameWidth() + 2 * FLabel->margin();
    // One average character is added as slack. Without a sample text the box asks for no text
    // width and leaves it to the layout.
    const int width = FWidestText.isEmpty() ? 0 : metrics.horizontalAdvance(FWidestText) + metrics.averageCharWidth();
    return QSize(width + margins.left() + margins.right() + frame,
                 FLines * metrics.lineSpacing() + margins.top() + margins.bottom() + frame);
}

// Same as the preferred size, so that a layout does not squeeze the box below its lines.
QSize TFixedLinesBox::minimumSizeHint() const
{
    return sizeHint();
}

void TFixedLinesBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (FLabel)
        FLabel->setGeometry(rect());
}

bool TFixedLinesBox::eventFilter(QObject *watched, QEvent *event)
{
    // A style or font that reaches the label changes the height of its lines.
    if (watched == FLabel && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        updateGeometry();
    // The event is only observed, not consumed, so the label still handles its own font or style
    // change.
    return QWidget::eventFilter(watched, event);
}
