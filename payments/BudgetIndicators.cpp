/*
 * Fills in the five budget indicators and words the warning printed about them. A new object holds
 * the defaults; ResolveBudgetIndicators replaces them from the payee's requisites or the given
 * ones and records each source. BudgetIndicatorsNotice later reads those sources to name what
 * stayed at its default.
 */
#include "payments/BudgetIndicators.h"

#include <QStringList>

namespace {

using F = TRequisiteField;

// Slot i here and slot i of Items hold the same field, which is how IndexOf finds a value. Keep
// the two in step.
constexpr F IndicatorFields[] = {F::DrawerStatus, F::PaytReason, F::TaxPeriod, F::DocNo, F::DocDate};

// The values usual under the rules in force until 01.04.2026.
QString DefaultValue(F field)
{
    return field == F::DrawerStatus ? QStringLiteral("01") : QStringLiteral("0");
}

// A field outside the table gets slot 0, DrawerStatus, so ask only for these five.
std::size_t IndexOf(F field)
{
    for (std::size_t i = 0; i < std::size(IndicatorFields); ++i)
        if (IndicatorFields[i] == field)
            return i;
    return 0;
}

} // namespace

TBudgetIndicators::TBudgetIndicators()
{
    for (std::size_t i = 0; i < std::size(IndicatorFields); ++i)
        Items[i] = {IndicatorFields[i], DefaultValue(IndicatorFields[i]), TIndicatorSource::Default};
}

const QString &TBudgetIndicators::Value(TRequisiteField field) const
{
    return Items[IndexOf(field)].Value;
}

TIndicatorSource TBudgetIndicators::Source(TRequisiteField field) const
{
    return Items[IndexOf(field)].Source;
}

// Decided field by field: the payee's value first, then the given one, then the default. A
// TaxPeriod present in both comes from the payee, while a DocNo present only in the given set
// comes from there.
TBudgetIndicators ResolveBudgetIndicators(const TRequisites &payee, const TRequisites &given)
{
    TBudgetIndicators out;
    for (std::size_t i = 0; i < std::size(IndicatorFields); ++i) {
        const F field = IndicatorFields[i];
        TBudgetIndicator &item = out.Items[i];
        if (payee.Has(field)) {
            item.Value = payee.Value(field);
            item.Source = TIndicatorSource::PayeeText;
        } else if (given.Has(field)) {
            item.Value = given.Value(field);
            item.Source = TIndicatorSource::Given;
        }
    }
    return out;
}

// The opening warning is unconditional; the list of defaults follows only when there are some.
// With nothing found it names all five, the status «01» first.
QString BudgetIndicatorsNotice(const TBudgetIndicators &indicators)
{
    QString text = QStringLiteral(
        "Поля 101 и 106–109: с 01.04.2026 действуют новые правила заполнения платёжных поручений "
        "(приказ Минфина России № 58н), и какие значения они требуют для госпошлины, здесь не установлено. "
        "Сверьте эти поля с реквизитами суда или уточните в банке.");
    QStringList byDefault;
    for (const TBudgetIndicator &item : indicators.Items)
        if (item.Source == TIndicatorSource::Default)
            byDefault << QStringLiteral("%1 = %2").arg(FieldTitle(TRequisitesKind::Payee, item.Field), item.Value);
    if (!byDefault.isEmpty())
        text += QStringLiteral(" Не найдены в реквизитах и не заданы вами, поставлены прежние обычные значения: ")
                + byDefault.join(QStringLiteral("; ")) + u'.';
    return text;
}
