/*
 * Keeps the claim-price keys and wording together; the tooltip takes its key text from
 * PriceShortcut() in the platform's notation, so changed keys show there too.
 */
#include "controls/PriceShortcut.h"

QKeySequence PriceShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R);
}

QString PriceButtonText()
{
    return QStringLiteral("Рассчитать цену иска…");
}

QString PriceButtonToolTip()
{
    return QStringLiteral("Долг с процентами по ст. 395 ГК РФ или неустойкой на дату подачи, с оплатами "
                          "из выписки, и госпошлина с этой цены (")
           + PriceShortcut().toString(QKeySequence::NativeText) + QLatin1Char(')');
}
