#pragma once
// The way from the main window into the filings window: a button on screen 1,
// in the free space right of its fields and after its controls in the Tab
// order, and a shortcut that works from every screen. The window is built on
// the first press; a later press brings it to the front.

#include "wording/DutyExplanation.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPainter;
class QRectF;
class QWidget;
class TfrmFilings;

// `mainWindow` is the built main window (screen 1's controls found by name).
// `built`, when given, is told of the window once, right after it is built.
void AttachFilingsOpener(QWidget *mainWindow, std::function<void(TfrmFilings *)> built = {});

// The filings window of that main window, or nullptr while it was never opened.
TfrmFilings *OpenedFilingsWindow(QWidget *mainWindow);

// What the filings window's «Оплатить…» hands on: its sum as shown (empty
// while not computed), the purpose in words, and the window itself, for what
// must not outlive it.
struct TFilingsPayment {
    QString Sum;
    QString Purpose;
    QWidget *Window = nullptr;
    bool Organisation = false;  // the payer the statement was computed for
    QString OtherKindDuty;      // what the other payer kind owes, where not the same sum
};

// Calls `open` at each press of a demand's «Рассчитать цену иска…» (or its
// keys) with that demand's amount field and the window's court and payer.
void OnFilingsPriceRequested(TfrmFilings *filings, std::function<void(QLineEdit *amount, const TDutyChoice &choice)> open);

// Calls `pay` at each press of the filings window's «Оплатить…».
void OnFilingsPayRequested(TfrmFilings *filings, std::function<void(const TFilingsPayment &)> pay);

// Calls `open` at each press of the filings window's «Пакетный расчёт…».
void OnFilingsBatchRequested(TfrmFilings *filings, std::function<void()> open);

// The calculation sheet's page after its first: drawn by `page` inside the
// given rectangle; an empty one leaves the sheet one page long.
void SetFilingsSheetPaymentPage(TfrmFilings *filings, std::function<void(QPainter &, const QRectF &)> page);
