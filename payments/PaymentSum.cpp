/*
 * Converts a sum between the text a person writes and whole kopecks, working on decimal digits
 * throughout, so no floating-point rounding can enter.
 */
#include "payments/PaymentSum.h"

#include "fees/AmountText.h"

#include <string>

std::optional<qint64> ReadSumKopecks(const QString &text)
{
    std::string digits;
    if (ReadAmountText(text.toStdString(), digits) != TAmountError::None)
        return std::nullopt;
    const auto point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    if (fraction.size() > 2)
        return std::nullopt;
    // Pads the decimals to two places: "11500.5" becomes "11500" and "50", read together as
    // 1150050 kopecks.
    fraction.resize(2, '0');
    // 16 digits of roubles leave room in the QR code's 18 for the kopecks.
    const auto first = whole.find_first_not_of('0');
    // Leading zeros do not count. At most 18 significant digits reach the loop, which a qint64
    // holds without overflow.
    if (first != std::string::npos && whole.size() - first > 16)
        return std::nullopt;
    qint64 kopecks = 0;
    for (char c : whole + fraction)
        kopecks = kopecks * 10 + (c - '0');
    if (kopecks <= 0)
        return std::nullopt;
    return kopecks;
}

QString SumWithPoint(qint64 kopecks)
{
    // The remainder is padded to two digits, so 1235405 gives "12354.05" and not "12354.5".
    // Expects a sum that is not negative.
    return QStringLiteral("%1.%2").arg(kopecks / 100).arg(kopecks % 100, 2, 10, QLatin1Char('0'));
}
