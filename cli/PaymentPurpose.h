#pragma once
// The name of the payment when the person gives none: on the receipt, in the
// QR code and in the payment order alike.

#include <QString>

inline QString DefaultPurpose()
{
    return QStringLiteral("Государственная пошлина");
}
