#pragma once
// The ways into the claim-price window: «Рассчитать цену иска…» beside an
// amount field (screens 1 to 3, a property demand of the filings window), and
// its shortcut while the focus is on that screen or row. The window is built
// on the first press (start-up is unchanged) and is one for the whole
// program; a later press brings it to the front with the new field's amount.

#include "pricewindow/PriceStart.h"

#include <QRect>

#include <functional>

class QPushButton;
class QWidget;
class TfrmPrice;

// A «Рассчитать цену иска…» button in `parent` at `geometry`, after
// `tabAfter` in the Tab order; the shortcut works while the focus is inside
// `shortcutScope`. `start` is asked at each press. The window belongs to `owner`.
QPushButton *AttachPriceButton(QWidget *owner, QWidget *parent, const QRect &geometry, QWidget *tabAfter,
                               QWidget *shortcutScope, std::function<TPriceStart()> start);

// Opens (building it the first time) the claim-price window of `owner`.
TfrmPrice *OpenPriceWindow(QWidget *owner, const TPriceStart &start);

// The claim-price window of `owner`, or nullptr while it was never opened.
TfrmPrice *OpenedPriceWindow(QWidget *owner);
