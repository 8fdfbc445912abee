// Any bytes, as an amount of the console program (an argument, or a field of a
// CSV row), read as the program reads it and put through every statement that
// takes a price and every refund. The first byte picks a digit to append to the
// integer part of what was read, after which no statement's duty may be
// smaller; relief never costs more; a refund stays within what was paid and
// within a kopeck of its share.
#include "FuzzCheck.h"

#include "wording/FilingExplanation.h"
#include "fees/AmountText.h"
#include "fees/Refund.h"
#include "fees/Statement.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The head of a long amount, for a message.
std::string Shown(std::string_view text)
{
    return std::string(text.substr(0, 80));
}

// Every statement whose duty grows with its price, each court and payer.
std::vector<std::int64_t> PropertyDuties(std::string_view amount)
{
    struct TCase {
        TCourtKind Court;
        TReliefKind Relief;
        std::vector<TDemand> Demands;
    };
    auto priced = [&amount](const char *item, const char *sub = "") {
        TDemand demand;
        demand.Item = item;
        demand.SubItem = sub;
        demand.HasAmount = true;
        demand.Amount = std::string(amount);
        return demand;
    };
    TDemand plain;
    plain.Item = "non-property";
    const TCourtKind G = TCourtKind::General, A = TCourtKind::Arbitration;
    const TReliefKind none = TReliefKind::None;
    const std::vector<TCase> cases = {
        {G, none, {priced("claim")}},
        {G, none, {priced("order")}},
        {G, none, {priced("set-aside-award")}},
        {G, none, {priced("claim"), plain, priced("claim")}},
        {G, TReliefKind::Consumer, {priced("claim"), plain}},
        {G, TReliefKind::Disabled, {priced("claim")}},
        {A, none, {priced("claim")}},
        {A, none, {priced("order")}},
        {A, none, {priced("award-writ")}},
        {A, none, {priced("third-party")}},
        {A, none, {priced("bankruptcy-dispute", "claim"), priced("claim")}},
        {A, TReliefKind::Disabled, {priced("claim"), plain}},
    };
    std::vector<std::int64_t> duties;
    for (const TCase &c : cases)
        for (const TPayerKind payer : {TPayerKind::Individual, TPayerKind::Organisation}) {
            const TStatementRequest request{c.Court, payer, c.Relief, c.Demands};
            const TStatement statement = ComputeStatement(request);
            FUZZ_CHECK(statement.Computed(), "'%s' not computed", Shown(amount).c_str());
            FUZZ_CHECK(statement.Roubles >= 0, "'%s': %lld", Shown(amount).c_str(), (long long)statement.Roubles);
            const TStatementBlock block = DescribeStatement(request, statement);
            FUZZ_CHECK(!block.Sentence.isEmpty() && !block.Lines.isEmpty(), "no words for '%s'",
                       Shown(amount).c_str());
            duties.push_back(statement.Roubles);
        }
    // Relief never costs more than no relief.
    FUZZ_CHECK(duties[8] <= duties[0], "consumer relief above the duty");
    FUZZ_CHECK(duties[10] <= duties[0], "disabled relief above the duty");
    return duties;
}

// A refund is a share of what was paid: never more, never below zero, exact to
// the kopeck below its exact value, and smaller at a later stage.
void CheckRefunds(std::string_view paid)
{
    TExactDecimal previous;
    bool first = true;
    for (const TRefundStage stage : {TRefundStage::First, TRefundStage::Appeal, TRefundStage::Cassation}) {
        const TRefund refund = ComputeRefund(stage, paid);
        if (refund.Error != TAmountError::None)
            return;
        const TExactDecimal paidValue = TExactDecimal::FromDigits(refund.PaidDigits);
        FUZZ_CHECK(!(paidValue < refund.Kopecks), "refund %s above %s", refund.Kopecks.ToString().c_str(),
                   Shown(paid).c_str());
        FUZZ_CHECK(!(refund.Kopecks < TExactDecimal()), "negative refund of %s", Shown(paid).c_str());
        FUZZ_CHECK(!(refund.Exact < refund.Kopecks) && refund.Kopecks.Decimals() <= 2, "refund not cut");
        FUZZ_CHECK(refund.Exact - refund.Kopecks < TExactDecimal::FromDigits("0.01"), "refund cut too far");
        FUZZ_CHECK(first || !(previous < refund.Kopecks), "a later stage returns more");
        FUZZ_CHECK(!RefundHow(refund).isEmpty(), "no how-line");
        previous = refund.Kopecks;
        first = false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const char appended = char('0' + data[0] % 10);
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    std::string digits;
    if (ReadAmountText(text, digits) != TAmountError::None)
        return 0;
    // What is accepted is read as digits with at most one point inside them.
    FUZZ_CHECK(!digits.empty() && digits.front() != '.' && digits.back() != '.', "'%s' read as '%s'",
               Shown(text).c_str(), Shown(digits).c_str());
    FUZZ_CHECK(std::count(digits.begin(), digits.end(), '.') <= 1, "two points in '%s'", Shown(digits).c_str());
    for (const char c : digits)
        FUZZ_CHECK(c == '.' || (c >= '0' && c <= '9'), "'%s' read as '%s'", Shown(text).c_str(),
                   Shown(digits).c_str());

    const std::vector<std::int64_t> before = PropertyDuties(text);
    CheckRefunds(text);
    std::string longer = digits;
    longer.insert(std::min(longer.find('.'), longer.size()), 1, appended);
    const std::vector<std::int64_t> after = PropertyDuties(longer);
    for (std::size_t i = 0; i < before.size(); ++i)
        FUZZ_CHECK(after[i] >= before[i], "statement %zu: '%s' gives %lld, '%s' gave %lld", i,
                   Shown(longer).c_str(), (long long)after[i], Shown(text).c_str(),
                   (long long)before[i]);
    return 0;
}
