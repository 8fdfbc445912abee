/*
 * Settles the court, the payer and the filing of a row that has a debt, and hands its cells to
 * TClaimRows::Compute for the interest, the price and the duty. A problem in such a row still
 * returns true, with `Error` set and zero roubles, so a caller has to look at `Error` before the
 * figures.
 */
#include "batchrun/ClaimBatchRow.h"

#include "batch/OfficeWords.h"

#include <algorithm>

bool ComputeClaimBatchRow(const TClaimColumns &claimColumns, const TBatchColumns &columns, const TBatchDefaults &defaults,
                          TClaimRows &claims, const TClaimCellAt &cell, long number, TClaimBatchRow &out)
{
    out.Error.clear();
    out.Roubles = 0;
    out.Accrued.clear();
    out.Price.clear();
    std::array<std::string, 9> &scratch = out.Scratch;
    const std::string where = "строка " + std::to_string(number) + ": ";
    TClaimCells cells;
    cells.Debt = cell(claimColumns.Debt, scratch[0]);
    if (cells.Debt.empty())
        return false;
    // These two cells are just tested for emptiness, so they may share a slot that the court's
    // cell takes next. The views kept in `cells` have a slot each, since they must stay valid
    // until Compute has read them.
    if (!cell(columns[TBatchColumn::Demands], scratch[1]).empty() || !cell(columns[TBatchColumn::Amount], scratch[1]).empty()) {
        out.Error = where + "и долг, и требования: цена иска считается из долга, требования указываются без него";
        return true;
    }
    // A court or payer written in the row overrides the command line's, which overrides these two
    // fallbacks.
    TCourtKind court = defaults.Court.value_or(TCourtKind::General);
    TPayerKind payer = defaults.Payer.value_or(TPayerKind::Individual);
    const std::string_view courtCell = cell(columns[TBatchColumn::Court], scratch[1]);
    if (!courtCell.empty() && !ReadCourtWord(courtCell, court)) {
        out.Error = where + "неизвестный суд «" + std::string(courtCell) + "»; пишут " + CourtWordsHint();
        return true;
    }
    const std::string_view payerCell = cell(columns[TBatchColumn::Payer], scratch[2]);
    if (!payerCell.empty() && !ReadPayerWord(payerCell, payer)) {
        out.Error = where + "неизвестный плательщик «" + std::string(payerCell) + "»; пишут " + PayerWordsHint();
        return true;
    }
    cells.Due = cell(claimColumns.Due, scratch[3]);
    cells.To = cell(claimColumns.To, scratch[4]);
    cells.Paid = cell(claimColumns.Paid, scratch[5]);
    cells.Penalty = cell(claimColumns.Penalty, scratch[6]);
    cells.Moratorium = cell(claimColumns.Moratorium, scratch[7]);
    cells.Order = cell(claimColumns.Order, scratch[8]);
    // --filing приказ says for the whole batch what an order column says row by row.
    if (cells.Order.empty() && !defaults.Filing.empty()) {
        const char *filing = FilingIdOfWord(court, defaults.Filing);
        // A null id, like an id other than "order", counts as no court order.
        cells.Order = filing && std::string_view(filing) == "order" ? "да" : "нет";
    }
    claims.Compute(cells, court, payer, out.Claim);
    if (!out.Claim.Error.empty()) {
        out.Error = where + out.Claim.Error;
        return true;
    }
    out.Roubles = out.Claim.Duty;
    out.Accrued = out.Claim.Accrued.ToFixed(2);
    // At least two decimals, and more when the price has them: a price with three keeps three.
    out.Price = out.Claim.Price.ToFixed(std::max(2u, out.Claim.Price.Decimals()));
    return true;
}
