#pragma once
// A QR matrix as a picture: a PNG-ready image and an SVG text, both with the
// quiet zone of four modules readers need, and the same modules painted onto
// any page. Each module is a whole number of pixels in the image, so the edges
// stay sharp at any size.

#include "paydocs/QrMatrix.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>

class QPainter;

constexpr int QrQuietZone = 4; // modules of light margin on every side

// An image of (Size + 8) × scale pixels a side; null for an empty matrix.
QImage QrImage(const TQrMatrix &matrix, int scale);
// An SVG document whose user unit is one module, quiet zone included.
QByteArray QrSvg(const TQrMatrix &matrix);
// The modules inside `square` (its quiet zone included), as filled rectangles:
// on a PDF page they stay vectors. Runs of dark modules in a row are one rectangle.
void PaintQr(QPainter &painter, const TQrMatrix &matrix, const QRectF &square);
