/*
 * Translates list positions into the duty's terms and words the difference between two fees.
 * ChoiceFromIndices holds the mapping, and the argument functions for the original schedule go
 * through it, so both editions read a selection alike.
 */
#include "app/ScreenRules.h"

#include "platform/Extended.h"
#include "platform/FloatFormat.h"

namespace {

// Each list's items in the order of the .ui files; an index past them chooses none.
constexpr TCourtKind Courts[] = {TCourtKind::General, TCourtKind::Arbitration};
// The order is the meaning: moving an item here or in the layout's list changes what a selection
// stands for.
constexpr TInstanceKind Instances[] = {TInstanceKind::First, TInstanceKind::AppealOrCassation,
                                       TInstanceKind::Supervisory};
constexpr bool Companies[] = {false, true};

// The sign is tested before the cast, as -1 would become a huge unsigned number. Of the three
// instances, index 2 gives Supervisory and index 3 gives the fallback.
template <class T, std::size_t N>
T Item(const T (&items)[N], int index, T none)
{
    return index >= 0 && std::size_t(index) < N ? items[index] : none;
}

} // namespace

TDutyChoice ChoiceFromIndices(int courtIndex, int instanceIndex, int payerIndex, bool order)
{
    TDutyChoice choice;
    choice.Court = Item(Courts, courtIndex, TCourtKind::Arbitration);
    choice.Instance = Item(Instances, instanceIndex, TInstanceKind::None);
    choice.IsCompany = Item(Companies, payerIndex, false);
    choice.Order = order;
    return choice;
}

// The original schedule numbers the instances from 1; 0 is none.
int16_t InstanceArgument(int instanceIndex)
{
    // Index 1, for example, becomes AppealOrCassation and then 2.
    switch (ChoiceFromIndices(-1, instanceIndex, -1, false).Instance) {
    case TInstanceKind::First: return 1;
    case TInstanceKind::AppealOrCassation: return 2;
    case TInstanceKind::Supervisory: return 3;
    case TInstanceKind::None: break;
    }
    return 0;
}

bool CourtGeneralArgument(int courtIndex)
{
    return ChoiceFromIndices(courtIndex, -1, -1, false).Court == TCourtKind::General;
}

bool IsCompanyArgument(int payerIndex)
{
    return ChoiceFromIndices(-1, -1, payerIndex, false).IsCompany;
}

TFeeComparison CompareFees(double before, double after)
{
    const Extended exactBefore = Extended(before);
    const Extended exactAfter = Extended(after);
    // The smaller fee is taken from the larger in either branch, so the difference carries no
    // minus; the words before it give the direction.
    if (after > before) {
        const QString diff = FormatFloat2(exactAfter - exactBefore);
        return {QStringLiteral("К доплате: ") + diff, diff};
    }
    if (after < before) {
        const QString diff = FormatFloat2(exactBefore - exactAfter);
        return {QStringLiteral("К возврату: ") + diff, diff};
    }
    // Two infinite fees compare equal and end here, so infinity is not subtracted from infinity.
    return {QStringLiteral("Размер госпошлины не изменился"), FormatFloat2(Extended(0.0))};
}
