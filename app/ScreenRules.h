#pragma once
// How the screens map their choices onto the duty, for both editions, and the
// comparison line of screen 2. Plain values in, plain values out.

#include "wording/DutyExplanation.h"

#include <QString>
#include <cstdint>

// The choices of screens 1 and 2 by the indices of their combo boxes, for
// every reader of them (the screens, their «Оплатить…» and price buttons,
// the defaults they start from). -1 means nothing is selected, and counts as
// the original schedule counts it: no court as arbitration, no payer as an
// individual, no instance as none.
TDutyChoice ChoiceFromIndices(int courtIndex, int instanceIndex, int payerIndex, bool order);

// The same choices as the original schedule's arguments take them.
int16_t InstanceArgument(int instanceIndex);
bool CourtGeneralArgument(int courtIndex);
bool IsCompanyArgument(int payerIndex);

struct TFeeComparison {
    QString ResultText;     // "К доплате: …", "К возврату: …" or "Размер госпошлины не изменился"
    QString BareDifference; // |F2 - F1| alone, what the copy button takes
};

// The difference is formed exactly from the two doubles, not rounded to double.
TFeeComparison CompareFees(double before, double after);
