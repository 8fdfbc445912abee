/*
 * Turns kopecks into printed text, grouping roubles from the right: 123456705 gives «1 234 567
 * руб. 05 коп.».
 */
#include "paydocs/Receipt.h"

QString ReceiptSumText(qint64 kopecks)
{
    QString roubles = QString::number(kopecks / 100);
    for (qsizetype at = roubles.size() - 3; at > 0; at -= 3)
        roubles.insert(at, QChar(0x00A0));
    return QStringLiteral("%1\u00A0руб. %2\u00A0коп.").arg(roubles).arg(kopecks % 100, 2, 10, QLatin1Char('0'));
}
