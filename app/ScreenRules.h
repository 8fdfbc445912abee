#pragma once
// How the screens map their choices onto the fee schedule, and the comparison
// line of screen 2. Plain values in, plain values out.

#include <QString>
#include <cstdint>

// Choice indices are those of the combo boxes; -1 means nothing is selected.
int16_t InstanceArgument(int instanceIndex);
bool CourtGeneralArgument(int courtIndex);
bool IsCompanyArgument(int payerIndex);

struct TFeeComparison {
    QString ResultText;     // "К доплате: …", "К возврату: …" or "Размер госпошлины не изменился"
    QString BareDifference; // |F2 - F1| alone, what the copy button takes
};

// The difference is formed exactly from the two doubles, not rounded to double.
TFeeComparison CompareFees(double before, double after);
