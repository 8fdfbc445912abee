#pragma once
// The receipt drawn on an A4 page: the halves «Извещение» and «Квитанция» one
// above the other, each a frame with a narrow column on the left (the half's
// name, the QR code, the date of the check, «Кассир» at the bottom) and the
// fields in boxes on the right, a small caption over each value. Long values
// wrap inside their box; when the two halves would not fit the page, every
// size shrinks together.

#include "paydocs/Receipt.h"

class QPainter;

inline constexpr qreal ReceiptPageWidthMm = 210;
inline constexpr qreal ReceiptPageHeightMm = 297;

// Paints on a device whose coordinates start at the page's top left corner
// and whose fonts are measured at `dpi` dots per inch (its logical DPI).
void PaintReceipt(QPainter &painter, const TReceipt &receipt, qreal dpi);
