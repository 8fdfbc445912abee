#pragma once
// The window's inputs read into the claim-price rules (claimprice/) and their
// answer put into words: the sheet's rows and totals, the figures the window
// shows, or why there is no result yet. Nothing here computes interest itself.

#include "pricewindow/PriceInputs.h"
#include "pricesheet/PriceSheet.h"
#include "wording/DutyExplanation.h"

#include <QString>
#include <QStringList>

struct TPriceOutcome {
    bool Ready = false;
    // Why there is no result: the first input that is missing or wrong, or a
    // day the program has no rate or rule for, and what the person can give.
    QString Held;
    QString Accrued;      // «17 500,00»
    QString Price;        // «117 500,00»
    QString PriceDigits;  // «117500.00»: what an amount field takes
    QString Parts;        // «долг 100 000,00 руб. + проценты 17 500,00 руб.»
    TDutyBlock Duty;      // the duty of the price under the law in force
    QStringList Notes;    // what the result rests on, for the window and the sheet
    QString Moratorium;   // whether the 2022 moratorium applies, and why
    TPriceSheet Sheet;
};

// The key rate's state line: up to which day the rates are known, the pasted
// ones included; `fault`: what is wrong with the pasted table, else empty.
QString KeyRateState(const QString &pastedRates, QString *fault);
// «ставка 14,00 % действовала и позже, по»: the last known rate, a pasted one included.
QString RateHeldCaption(const QString &pastedRates);

// `rows`: the payments table as checked (PaymentsModel); a row with a fault
// stays out. `consumer`: a consumer's claim, whose duty has its own rule.
TPriceOutcome ComputePriceOutcome(const TPriceInputs &inputs, const std::vector<TCheckedPayment> &rows,
                                  const TDutyChoice &choice, bool consumer);
