#pragma once
// The receipt drawn on an A4 page: the halves «Извещение» and «Квитанция» one
// above the other, each a frame with a column on the left (the half's name,
// the QR code, «Кассир» at the bottom) and the fields in boxes on the right, a
// small caption over each value. The column is as wide as the code needs at
// half a millimetre a module (PrintedQr). Long values wrap inside their box;
// when the two halves would not fit the page, the text shrinks together, the
// code does not.

#include "paydocs/Receipt.h"

class QPainter;

inline constexpr qreal ReceiptPageWidthMm = 210;
inline constexpr qreal ReceiptPageHeightMm = 297;

// Paints on a device whose coordinates start at the page's top left corner
// and whose fonts are measured at `dpi` dots per inch (its logical DPI).
void PaintReceipt(QPainter &painter, const TReceipt &receipt, qreal dpi);
