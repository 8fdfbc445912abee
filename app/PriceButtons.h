#pragma once
// «Рассчитать цену иска…» beside the claim amount of screens 1 to 3 and beside
// each property demand of the filings window: each opens the claim-price
// window with that field's amount as the debt, and «Перенести в цену иска»
// puts the price back into that field. A screen built later gets its button
// when it is built.

class QWidget;
class TfrmFilings;

// The button of `page` (screen 1, 2 or 3), once that page is built.
void AttachScreenPriceButton(QWidget *mainWindow, QWidget *page);
// The filings window's demands.
void ConnectFilingsPrice(QWidget *mainWindow, TfrmFilings *filings);
