/*
 * Looks up the share for the stage a case had reached, applies it to the amount paid in exact
 * decimals, and cuts the result down to whole kopecks.
 */
#include "fees/Refund.h"

namespace {

// Art. 333.40 p. 1 pp. 3: settlement, waiver or admission.
constexpr TRefundRule Rules[] = {
    {TRefundStage::First, "first", 7'000, {"333.40", 1, 3}, "до принятия решения судом первой инстанции"},   // 70 %
    {TRefundStage::Appeal, "appeal", 5'000, {"333.40", 1, 3}, "в суде апелляционной инстанции"},             // 50 %
    {TRefundStage::Cassation, "cassation", 3'000, {"333.40", 1, 3},
     "в суде кассационной инстанции или при пересмотре в порядке надзора"},                                   // 30 %
};

} // namespace

std::span<const TRefundRule> RefundRules()
{
    return Rules;
}

const TRefundRule &RefundRuleFor(TRefundStage stage)
{
    for (const TRefundRule &rule : Rules)
        if (rule.Stage == stage)
            return rule;
    return Rules[0];
}

TRefund ComputeRefund(TRefundStage stage, std::string_view paid)
{
    TRefund refund;
    refund.Rule = &RefundRuleFor(stage);
    refund.Error = ReadAmountText(paid, refund.PaidDigits);
    // On an unreadable amount Exact and Kopecks keep their defaults, so Error has to be read
    // first.
    if (refund.Error != TAmountError::None)
        return refund;
    // A paid amount of 100.55 at a Share of 7'000 gives Exact 70.385 and Kopecks 70.38, so Cut is
    // true.
    refund.Exact = TExactDecimal::FromDigits(refund.PaidDigits).TimesRate(refund.Rule->Share);
    refund.Kopecks = refund.Exact.CutTo(2);
    refund.Cut = !(refund.Kopecks == refund.Exact);
    return refund;
}
