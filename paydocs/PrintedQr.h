#pragma once
// A payment QR code as it is printed: at least half a millimetre a module with
// its quiet zone of four, which the decoders of banking apps read from a phone's
// camera (a smaller code is read by some and not by others). The receipt's
// column holds a symbol of up to PrintedQrMaxModules modules at that size; a
// payment text longer than that leaves out the payer's optional fields, the
// address first, and a note says which.

#include "paydocs/QrMatrix.h"
#include "payments/PaymentQrText.h"

inline constexpr qreal PrintedQrModuleMm = 0.5;
// A small code is printed this wide all the same: larger modules, easier reading.
inline constexpr qreal PrintedQrLeastSideMm = 42;
// Version 27 (125 modules): what the longest court's name and purpose with every
// budget field take, so the payee's part always fits.
inline constexpr int PrintedQrMaxModules = 125;

// The printed side of the symbol, quiet zone included, in millimetres.
qreal PrintedQrSideMm(const TQrMatrix &matrix);

// The symbol of a text, as MakeQrMatrix makes it; the last text's is kept, so
// that the check of a text and its drawing encode it once.
TQrMatrix PrintableQrMatrix(const QString &text);

// ComposePaymentQrText, and then, while the symbol has more than
// PrintedQrMaxModules modules a side, the request without the payer's address,
// then without the payer's ИНН, then without the payer's name; a note names
// what was left out.
TPaymentQrText ComposePrintableQrText(TPaymentQrRequest request);
