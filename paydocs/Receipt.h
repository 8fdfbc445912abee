#pragma once
// What a receipt for paying the duty at a bank counter carries: the payee's
// checked requisites, the payer, the sum and the name of the payment, the
// budget indicators when the person's requisites or choices give them, the
// payment QR code's text (ComposePrintableQrText), and the day the requisites
// passed their checks.

#include "payments/BudgetIndicators.h"
#include "payments/PayerRequisites.h"
#include "payments/Requisites.h"

#include <QDate>
#include <QString>

struct TReceipt {
    TRequisites Payee;            // normalised values are printed
    TPayerPerson Payer;           // an empty field is left blank to be filled in by hand
    qint64 SumKopecks = 0;
    QString Purpose;              // «наименование платежа»
    TBudgetIndicators Indicators; // printed, with their notice, when any is not a default
    QString QrText;               // the payment QR code's text; empty: no code
    QDate Checked;                // the day the requisites were checked: in the PDF's metadata, not on the form
};

// «11 500 руб. 00 коп.», the groups split by no-break spaces.
QString ReceiptSumText(qint64 kopecks);
