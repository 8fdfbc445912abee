#pragma once
// The keys that open the claim-price window from an amount field, the same in
// every window that has one, and the words its buttons and tooltips use.

#include <QKeySequence>
#include <QString>

QKeySequence PriceShortcut();
// «Рассчитать цену иска…»
QString PriceButtonText();
// What the button does, with its keys.
QString PriceButtonToolTip();
