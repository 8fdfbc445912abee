#pragma once
// What an amount field brings to the claim-price window: its text, taken as
// the debt; the court and payer its screen has chosen, for the duty of the
// price (screen 3: a consumer's claim); and the field itself, which «Перенести в цену иска» fills.

#include "wording/DutyExplanation.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

struct TPriceStart {
    QString Debt;
    TDutyChoice Choice;
    bool Consumer = false; // screen 3: a consumer's claim, its own duty rule
    QPointer<QLineEdit> Target;
};
