#pragma once
// The duty returned when a case ends by settlement, waiver of the claim or its
// admission (Tax Code art. 333.40 p. 1 pp. 3): a share of what was paid, by the
// stage the case had reached. Money returned, not a duty: exact to the kopeck,
// never rounded up.

#include "fees/AmountText.h"
#include "fees/DutyScale.h"

#include <span>
#include <string>
#include <string_view>

enum class TRefundStage { First, Appeal, Cassation };

struct TRefundRule {
    TRefundStage Stage;
    const char *Id;       // the command line's name of the stage
    std::int32_t Share;   // hundredths of a per cent of the amount paid
    TProvision Provision;
    const char *Description;
};

std::span<const TRefundRule> RefundRules();
const TRefundRule &RefundRuleFor(TRefundStage stage);

struct TRefund {
    TAmountError Error = TAmountError::None;
    const TRefundRule *Rule = nullptr;
    std::string PaidDigits;  // the amount paid, digits and at most one point
    TExactDecimal Exact;     // the share of it, exact
    TExactDecimal Kopecks;   // the same cut to whole kopecks
    bool Cut = false;        // Exact had a part of a kopeck
};

TRefund ComputeRefund(TRefundStage stage, std::string_view paid);
