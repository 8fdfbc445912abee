/*
 * Turns combo-box indices into fee arguments and words the change between two fees, keeping no
 * state.
 */
#include "app/ScreenRules.h"

#include "platform/Extended.h"
#include "platform/FloatFormat.h"

int16_t InstanceArgument(int instanceIndex)
{
    // Index 0 gives 1; no selection (-1) gives 0.
    return static_cast<int16_t>(instanceIndex + 1);
}

bool CourtGeneralArgument(int courtIndex)
{
    return courtIndex == 0;
}

bool IsCompanyArgument(int payerIndex)
{
    // No selection (-1) yields false, like index 0.
    return payerIndex == 1;
}

TFeeComparison CompareFees(double before, double after)
{
    const Extended exactBefore = Extended(before);
    const Extended exactAfter = Extended(after);
    // Both branches subtract the smaller fee, so 300 then 500, or the reverse, gives an unsigned
    // 200.
    if (after > before) {
        const QString diff = FormatFloat2(exactAfter - exactBefore);
        return {QStringLiteral("К доплате: ") + diff, diff};
    }
    if (after < before) {
        const QString diff = FormatFloat2(exactBefore - exactAfter);
        return {QStringLiteral("К возврату: ") + diff, diff};
    }
    return {QStringLiteral("Размер госпошлины не изменился"), FormatFloat2(Extended(0.0))};
}
