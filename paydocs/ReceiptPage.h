#pragma once
// The receipt as a one-page A4 PDF, and the same page as an image for a
// preview or a printer.

#include "paydocs/Receipt.h"

#include <QImage>
#include <QString>

class QIODevice;

// False when the device refused the bytes.
bool WriteReceiptPdf(const TReceipt &receipt, QIODevice &out);
// An A4 page of 210 × 297 mm at `dpi`, white, with its DPI set in the image.
QImage RenderReceiptImage(const TReceipt &receipt, int dpi);
