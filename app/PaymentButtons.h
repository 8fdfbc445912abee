#pragma once
// «Оплатить…» beside the sum of the current-law block of screens 1 to 3 and
// beside the filings window's sum: each opens the payment window with the sum
// and the purpose of what its screen computed. A screen built later gets its
// button when it is built.

class QWidget;
class TfrmFilings;

// The button of `page` (screen 1, 2 or 3), once that page is built.
void AttachScreenPaymentButton(QWidget *mainWindow, QWidget *page);
// The filings window's button, and its calculation sheet's payment page.
void ConnectFilingsPayment(QWidget *mainWindow, TfrmFilings *filings);
