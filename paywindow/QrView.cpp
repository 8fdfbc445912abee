/*
 * Shows a QR code, or a placeholder text, in a fixed square. The module size follows from the
 * matrix and the screen's pixel ratio, the widget's side follows from the module size, and
 * painting uses the same figures. A change of matrix or of screen therefore has to set the fixed
 * size again.
 */
#include "paywindow/QrView.h"

#include "paydocs/QrDrawing.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TQrView::TQrView(QWidget *parent) : QWidget(parent)
{
    setFixedSize(Side(), Side());
    // Promises Qt that paintEvent covers the whole widget, so its opening white fill must stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TQrView::ModulePixels() const
{
    const int modules = FMatrix.Empty() ? 0 : FMatrix.Size + 2 * QrQuietZone;
    if (modules == 0)
        return 0;
    const int minimum = int(std::ceil(MinimumSide * devicePixelRatioF()));
    // Division rounded up. For 49 modules with the quiet zone at ratio 1: (240 + 48) / 49 = 5, a
    // code 245 pixels wide; 4 would give 196, under the minimum.
    return (minimum + modules - 1) / modules;
}

int TQrView::Side() const
{
    const int modules = FMatrix.Empty() ? 0 : FMatrix.Size + 2 * QrQuietZone;
    if (modules == 0)
        return MinimumSide;
    // Rounded up so that a fractional ratio does not cut the code: 49 modules of 8 pixels at ratio
    // 1.5 are 392 / 1.5 = 261.3, hence 262.
    return int(std::ceil(modules * ModulePixels() / devicePixelRatioF()));
}

QSize TQrView::sizeHint() const
{
    return {Side(), Side()};
}

void TQrView::changeEvent(QEvent *event)
{
    // Moved to a screen of another scale: modules of whole pixels again.
    if (event->type() == QEvent::ScreenChangeInternal)
        setFixedSize(Side(), Side());
    QWidget::changeEvent(event);
}

QSize TQrView::minimumSizeHint() const
{
    return sizeHint();
}

void TQrView::SetMatrix(TQrMatrix matrix)
{
    FMatrix = std::move(matrix);
    if (size() != QSize(Side(), Side()))
        setFixedSize(Side(), Side());
    update();
}

void TQrView::SetPlaceholder(const QString &text)
{
    FPlaceholder = text;
    // While a code is shown the text is just kept, to appear once the matrix is empty.
    if (FMatrix.Empty())
        update();
}

void TQrView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (FMatrix.Empty()) {
        painter.setPen(QColor(0x99, 0x99, 0x99));
        // A one-pixel outline falls one pixel past the rectangle's right and bottom, outside the
        // widget without this.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(QColor(0x55, 0x55, 0x55));
        painter.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, FPlaceholder);
        return;
    }
    // Whole device pixels per module: the image is drawn 1:1 on the device.
    const qreal ratio = devicePixelRatioF();
    QImage image = QrImage(FMatrix, ModulePixels());
    // Without this the painter would enlarge the image by the ratio and blur the module edges.
    image.setDevicePixelRatio(ratio);
    // Centred on a whole device pixel.
    const int left = int((width() * ratio - image.width()) / 2);
    const int top = int((height() * ratio - image.height()) / 2);
    painter.drawImage(QPointF(left / ratio, top / ratio), image);
}
