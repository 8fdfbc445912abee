#pragma once
// The payment QR code on screen, for a phone's camera: each module a whole
// number of device pixels (so its edges stay sharp at 1× and 2×), the code
// with its quiet zone never smaller than MinimumSide logical pixels: the view
// grows to the smallest whole number of pixels a module that reaches it.
// Without a code it shows its placeholder text in a square of that side.

#include "paydocs/QrMatrix.h"

#include <QString>
#include <QWidget>

class TQrView : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinimumSide = 240;

    explicit TQrView(QWidget *parent = nullptr);

    void SetMatrix(TQrMatrix matrix);
    void SetPlaceholder(const QString &text);
    const TQrMatrix &Matrix() const { return FMatrix; }

    // Device pixels a module takes, and the logical side of the square.
    int ModulePixels() const;
    int Side() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TQrMatrix FMatrix;
    QString FPlaceholder;
};
