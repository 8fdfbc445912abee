#pragma once
// A batch row that is a money claim: the optional columns debt/долг,
// due/срок, to/дата_расчёта, paid/оплаты (DD.MM.YYYY=SUM separated by «;»),
// penalty/неустойка (RATE), moratorium/мораторий and order/приказ (да: a court
// order) give the interest or penalty, the claim price and the price's duty,
// in the columns interest/проценты and claim_price/цена_иска before the duty.
// The key rates are built once for the whole batch.

#include "claimprice/ClaimAccrual.h"
#include "fees/Statement.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TClaimColumns {
    static constexpr std::size_t None = std::size_t(-1);
    std::size_t Debt = None, Due = None, To = None, Paid = None, Penalty = None, Moratorium = None, Order = None;
    bool Russian = false;
    bool Any() const { return Debt != None; }
    // The columns a claim needs beside the debt, missing: "due (срок)".
    std::string Missing() const;
};

// The header's names, in UTF-8.
TClaimColumns FindClaimColumns(const std::vector<std::string> &names);
const char *InterestColumnName(bool russian);
const char *ClaimPriceColumnName(bool russian);

// The cells, UTF-8, spaces at the ends cut.
struct TClaimCells {
    std::string_view Debt, Due, To, Paid, Penalty, Moratorium, Order;
};

struct TClaimRowResult {
    std::string Error;  // empty: computed
    TExactDecimal Accrued, Price;
    std::int64_t Duty = 0;
};

class TClaimRows {
public:
    TClaimRows(std::vector<TGivenRate> given, std::optional<QDate> heldTo);
    ~TClaimRows();
    // A rates' contradiction, found once for the batch; empty when none.
    std::string RatesProblem() const;
    void Compute(const TClaimCells &cells, TCourtKind court, TPayerKind payer, TClaimRowResult &result);

private:
    std::unique_ptr<TRateSchedule> Interest, KeyRate;
    TClaimInput Input; // kept from row to row
};
