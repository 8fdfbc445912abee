/*
 * Finds the claim columns in a header and computes a row's claim from its cells. Compute reads the
 * cells into the kept Input, accrues interest or a penalty by one of two rate schedules, and
 * passes the resulting price on as a statement to get the duty. The first problem met ends the row
 * with its text in `Error`.
 */
#include "batchrun/ClaimRow.h"

#include "claimprice/ClaimPriceDuty.h"
#include "batchrun/ClaimValues.h"
#include "wording/ClaimPriceExplanation.h"
#include "wording/FilingExplanation.h"

#include <QString>

namespace {

struct TColumnName {
    std::size_t TClaimColumns::*Column;
    const char *English;
    const char *Russian;
};

// Missing takes the due and to entries by position, 1 and 2, so those two must keep their places.
constexpr TColumnName Names[] = {
    {&TClaimColumns::Debt, "debt", "долг"},
    {&TClaimColumns::Due, "due", "срок"},
    {&TClaimColumns::To, "to", "дата_расчёта"},
    {&TClaimColumns::Paid, "paid", "оплаты"},
    {&TClaimColumns::Penalty, "penalty", "неустойка"},
    {&TClaimColumns::Moratorium, "moratorium", "мораторий"},
    {&TClaimColumns::Order, "order", "приказ"},
};

// Spellings are matched exactly: an empty cell means no, and one such as "YES" is refused, leaving
// `order` as it was.
bool ReadOrderCell(std::string_view text, bool &order)
{
    for (const std::string_view yes : {"да", "Да", "ДА", "yes", "1"})
        if (text == yes) {
            order = true;
            return true;
        }
    for (const std::string_view no : {"", "нет", "Нет", "НЕТ", "no", "0"})
        if (text == no) {
            order = false;
            return true;
        }
    return false;
}

} // namespace

std::string TClaimColumns::Missing() const
{
    std::string missing;
    for (const TColumnName &name : {Names[1], Names[2]})
        if (this->*name.Column == None)
            missing += (missing.empty() ? "" : ", ") + std::string(name.English) + " (" + name.Russian + ")";
    return missing;
}

// The first column that bears a claim name in either language wins, and later duplicates are
// ignored. One Russian name is enough to set Russian: a header of "Долг" and "due" gives Debt 0,
// Due 1 and Russian true.
TClaimColumns FindClaimColumns(const std::vector<std::string> &names)
{
    TClaimColumns columns;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString name = QString::fromUtf8(names[i]).trimmed().toLower();
        for (const TColumnName &known : Names) {
            const bool english = name == QLatin1String(known.English);
            if ((english || name == QString::fromUtf8(known.Russian)) && columns.*known.Column == TClaimColumns::None) {
                columns.*known.Column = i;
                columns.Russian = columns.Russian || !english;
            }
        }
    }
    return columns;
}

const char *InterestColumnName(bool russian)
{
    return russian ? "проценты" : "interest";
}

const char *ClaimPriceColumnName(bool russian)
{
    return russian ? "цена_иска" : "claim_price";
}

// Compute uses Interest for rows without a penalty cell and KeyRate for rows with one; both start
// from the same given rates.
TClaimRows::TClaimRows(std::vector<TGivenRate> given, std::optional<QDate> heldTo)
    : Interest(std::make_unique<TRateSchedule>(TRatePurpose::Interest395, given, heldTo)),
      KeyRate(std::make_unique<TRateSchedule>(TRatePurpose::KeyRate, given, heldTo))
{
}

TClaimRows::~TClaimRows() = default;

std::string TClaimRows::RatesProblem() const
{
    const auto &conflict = Interest->Conflict() ? Interest->Conflict() : KeyRate->Conflict();
    if (!conflict)
        return {};
    // The conflict is wrapped in a refused result so that ClaimRefusalText can word it as it words
    // a row's refusal.
    TClaimResult refused;
    refused.Refusal.Problem = TClaimProblem::RateContradicted;
    refused.Refusal.Day = conflict->Day;
    refused.Refusal.Conflict = conflict;
    return ClaimRefusalText(TClaimInput(), refused).toStdString();
}

// Accrued, Price and Duty are written at the very end alone, so after a failure `result` still
// holds whatever figures it had before, and Error must be read first.
void TClaimRows::Compute(const TClaimCells &cells, TCourtKind court, TPayerKind payer, TClaimRowResult &result)
{
    result.Error.clear();
    TClaimInput &input = Input;
    // Input carries over from the last row, so whatever an empty cell would leave unset has to be
    // put back to its default first.
    input.Kind = TAccrualKind::Interest395;
    input.Penalty = TPenaltyTerms();
    input.Moratorium = TMoratoriumSetting::Auto;
    input.Payments.clear();
    input.Additions.clear();
    input.TotalsOnly = true; // the batch writes the totals alone
    // Keeps the reader's message and is true when there is one, which lets a chain of || stop at
    // the first bad cell.
    auto fail = [&](std::string problem) {
        result.Error = std::move(problem);
        return !result.Error.empty();
    };
    if (fail(ReadSumValue(cells.Debt, "долга", input.Debt)) || fail(ReadDayValue(cells.Due, "срок оплаты", input.Due)) ||
        fail(ReadDayValue(cells.To, "дата расчёта", input.To)))
        return;
    std::string_view paid = cells.Paid;
    while (!paid.empty()) {
        const std::size_t end = paid.find(';');
        std::string_view one = paid.substr(0, end);
        while (!one.empty() && one.front() == ' ')
            one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ')
            one.remove_suffix(1);
        // Blank pieces are skipped, so "01.02.2024=500; ;" gives one payment.
        if (!one.empty()) {
            TDatedSum payment;
            if (fail(ReadDatedSumValue(one, "оплата", payment)))
                return;
            input.Payments.push_back(payment);
        }
        paid = end == std::string_view::npos ? std::string_view() : paid.substr(end + 1);
    }
    if (!cells.Penalty.empty()) {
        input.Kind = TAccrualKind::Penalty;
        if (fail(ReadPenaltyRateValue(cells.Penalty, input.Penalty)))
            return;
    }
    if (!cells.Moratorium.empty() && fail(ReadMoratoriumValue(cells.Moratorium, input.Moratorium)))
        return;
    bool order = false;
    if (!ReadOrderCell(cells.Order, order))
        return void(fail("приказ «" + std::string(cells.Order) + "»: да или нет"));

    // A penalty goes with the key-rate schedule even when its rate is a plain per cent.
    const TClaimResult claim =
        ComputeClaim(input, input.Kind == TAccrualKind::Interest395 ? *Interest : *KeyRate);
    if (!claim.Computed()) {
        std::string reason = ClaimRefusalText(input, claim).toStdString();
        if (claim.Refusal.Problem == TClaimProblem::NoRate)
            reason += claim.Refusal.CanHoldLastRate ? " (--rates FILE или --rate-held-to ДД.ММ.ГГГГ)"
                                                    : " (--rates FILE)";
        fail(std::move(reason));
        return;
    }
    const TStatementRequest request =
        ClaimPriceRequest(claim.Price, court, payer, order ? TClaimFiling::CourtOrder : TClaimFiling::Claim);
    const TStatement statement = ComputeStatement(request);
    if (!statement.Computed()) {
        fail(StatementProblemText(request, statement).toStdString());
        return;
    }
    result.Accrued = claim.Total;
    result.Price = claim.Price;
    result.Duty = statement.Roubles;
}
