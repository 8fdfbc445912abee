/*
 * Turns the cells of one batch row into a statement request and computes its fee, or returns a
 * message in Russian saying what is wrong and where. HeaderProblem judges the header and the
 * defaults without looking at a row; Compute calls Read to fill the request and hands it to
 * ComputeStatement. In all three an empty string means success. A row states its claims either as
 * a demand list or as one amount with a filing, and the constructor settles which for the whole
 * batch.
 */
#include "batch/BatchRow.h"

#include "batch/OfficeWords.h"
#include "fees/AmountText.h"
#include "batch/DemandText.h"
#include "wording/FilingExplanation.h"

namespace {

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

const char *CourtWords(TCourtKind court)
{
    return court == TCourtKind::General ? "в суде общей юрисдикции" : "в арбитражном суде";
}

// Russian words of filings in a DEMAND made the court's ids; the rest left
// for the rules to name.
// The ids are Latin: a word of ASCII alone is left as it is, and the rows of
// a batch in ids pay nothing for the office's words.
bool PlainAscii(const std::string &word)
{
    // The cast matters where char is signed: a byte such as 0xD0, the first of a Cyrillic letter
    // in UTF-8, would be negative there and pass for ASCII.
    for (const char c : word)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

void MapFilingWords(TCourtKind court, std::vector<TDemand> &demands)
{
    for (TDemand &demand : demands) {
        // A word with no id for this court stays as it was written, so a later message can quote
        // it. The item and its sub-item are looked up separately, and one may change without the
        // other.
        if (!PlainAscii(demand.Item))
            if (const char *id = FilingIdOfWord(court, demand.Item))
                demand.Item = id;
        if (!demand.SubItem.empty() && !PlainAscii(demand.SubItem))
            if (const char *id = FilingIdOfWord(court, demand.SubItem))
                demand.SubItem = id;
    }
}

} // namespace

TBatchRowReader::TBatchRowReader(const TBatchColumns &columns, const std::vector<QString> &header, TBatchDefaults defaults)
    : Columns(columns), Header(header), Defaults(std::move(defaults))
{
    // A demands column takes precedence: with both columns present the amount column is not read,
    // and Read follows the demand list.
    Amount = !Columns.Has(TBatchColumn::Demands) && Columns.Has(TBatchColumn::Amount);
}

std::string TBatchRowReader::HeaderProblem() const
{
    std::string missing;
    const auto need = [&](TBatchColumn column, bool given) {
        if (!Columns.Has(column) && !given)
            missing += (missing.empty() ? "" : ", ") + BatchColumnTitle(column);
    };
    // A default stands in for a missing court or payer column. Missing columns are gathered into
    // one message instead of stopping at the first.
    need(TBatchColumn::Court, Defaults.Court.has_value());
    need(TBatchColumn::Payer, Defaults.Payer.has_value());
    if (!Columns.Has(TBatchColumn::Demands) && !Columns.Has(TBatchColumn::Amount))
        missing += (missing.empty() ? "" : ", ") + BatchColumnTitle(TBatchColumn::Demands) + " или "
                   + BatchColumnTitle(TBatchColumn::Amount);
    if (!missing.empty())
        return "в заголовке нет столбцов: " + missing;
    if (Amount && !Columns.Has(TBatchColumn::Filing) && Defaults.Filing.empty())
        return "у столбца суммы «" + Header[Columns[TBatchColumn::Amount]].toStdString()
               + "» нужно обращение: --filing order|claim (или «приказ», «иск») либо столбец filing (обращение)";
    if (!Defaults.Filing.empty()) {
        // The court can differ from row to row, so here a default filing needs to exist for just
        // one of the two courts. Read checks it again against the row's own court.
        const bool known = FilingIdOfWord(TCourtKind::General, Defaults.Filing)
                           || FilingIdOfWord(TCourtKind::Arbitration, Defaults.Filing);
        if (!known)
            return "неизвестное обращение " + Quoted(Defaults.Filing) + ": " + FilingWordsHint();
        if (!Amount)
            return Columns.Has(TBatchColumn::Demands)
                       ? "--filing задаёт обращение для столбца суммы, а в заголовке столбец требований: уберите --filing"
                       : "--filing задаёт обращение для столбца суммы, а его в заголовке нет";
    }
    return {};
}

std::string TBatchRowReader::Where(long row, TBatchColumn column) const
{
    const std::size_t at = Columns[column];
    // A value that came from a default has no column to point at, so the message names the row
    // alone.
    if (at == TBatchColumns::None)
        return "строка " + std::to_string(row) + ": ";
    const std::string name = at < Header.size() ? Header[at].trimmed().toStdString() : BatchColumnName(column, true);
    return "строка " + std::to_string(row) + ", столбец " + Quoted(name) + ": ";
}

std::string TBatchRowReader::Read(const TBatchRowCells &cells, long row, TStatementRequest &request) const
{
    // Starts from a fresh request, so a caller reusing one object for many rows carries no demands
    // or relief over from the row before.
    request = TStatementRequest();
    if (!cells.Court.empty()) {
        if (!ReadCourtWord(cells.Court, request.Court))
            return Where(row, TBatchColumn::Court) + "неизвестный суд " + Quoted(cells.Court) + "; пишут " + CourtWordsHint();
    } else if (Defaults.Court) {
        request.Court = *Defaults.Court;
    }
    if (!cells.Payer.empty()) {
        if (!ReadPayerWord(cells.Payer, request.Payer))
            return Where(row, TBatchColumn::Payer) + "неизвестный плательщик " + Quoted(cells.Payer) + "; пишут "
                   + PayerWordsHint();
    } else if (Defaults.Payer) {
        request.Payer = *Defaults.Payer;
    }
    if (!cells.Relief.empty() && !ReadReliefWord(cells.Relief, request.Relief))
        return Where(row, TBatchColumn::Relief) + "неизвестная льгота " + Quoted(cells.Relief) + "; пишут " + ReliefWordsHint();
    if (!Amount) {
        ParseDemandList(cells.Demands, request.Demands);
        // The court has to be read by now, since the same filing word is looked up per court.
        MapFilingWords(request.Court, request.Demands);
        // A sum of nothing would get the scale's least figure: said, never paid.
        std::string digits;
        // Only an amount that reads well and holds nothing but zeros and points is refused here,
        // such as "0.00". One that cannot be read passes through to ComputeStatement with the
        // request.
        for (const TDemand &demand : request.Demands)
            if (demand.HasAmount && ReadAmountText(demand.Amount, digits) == TAmountError::None
                && digits.find_first_not_of("0.") == std::string::npos)
                return Where(row, TBatchColumn::Demands) + "сумма " + Quoted(demand.Amount) + " для " + Quoted(demand.Item)
                       + " равна нулю: пошлина с неё не считается, и минимум вместо неё не ставится";
        return {};
    }

    // An amount with its filing.
    const bool fromColumn = !cells.Filing.empty();
    // A filing in the cell overrides the default. The view points into the cells or into Defaults,
    // and both outlive this call.
    const std::string_view word = fromColumn ? cells.Filing : std::string_view(Defaults.Filing);
    if (word.empty())
        return Where(row, TBatchColumn::Filing) + "пусто; пишут " + FilingWordsHint();
    const char *id = FilingIdOfWord(request.Court, word);
    if (!id) {
        // The column is named only when the word came from its cell; a default that does not suit
        // this row's court is reported by row alone.
        const std::string where = fromColumn ? Where(row, TBatchColumn::Filing) : "строка " + std::to_string(row) + ": ";
        return where + "обращения " + Quoted(word) + " нет " + CourtWords(request.Court) + "; пишут " + FilingWordsHint();
    }
    TDemand demand;
    demand.Item = id;
    // The result is dereferenced unchecked, so an id given by FilingIdOfWord must be one that
    // FindFiling knows for the same court.
    const TFiling *filing = FindFiling(request.Court, id);
    const TAmountNeed need = AmountNeedOf(*filing);
    // A required amount is always read, and an optional one only when the cell is filled. That
    // leaves a filled cell for a filing that takes no amount, which is refused below, not silently
    // dropped.
    if (need == TAmountNeed::Required || (need == TAmountNeed::Optional && !cells.Amount.empty())) {
        if (cells.Amount.empty())
            return Where(row, TBatchColumn::Amount) + "пусто: нужна сумма, с которой считается пошлина";
        std::string digits;
        switch (ReadAmountText(cells.Amount, digits)) {
        case TAmountError::None: break;
        case TAmountError::Empty: return Where(row, TBatchColumn::Amount) + "пусто: нужна сумма, с которой считается пошлина";
        case TAmountError::Negative:
            return Where(row, TBatchColumn::Amount) + "сумма " + Quoted(cells.Amount) + " меньше нуля";
        case TAmountError::Bad:
            return Where(row, TBatchColumn::Amount) + "не прочитана сумма " + Quoted(cells.Amount)
                   + "; пишут 45000, 45 000,00 или 45 000 руб.";
        }
        if (digits.find_first_not_of("0.") == std::string::npos)
            return Where(row, TBatchColumn::Amount) + "сумма " + Quoted(cells.Amount)
                   + " равна нулю: пошлина с неё не считается, и минимум вместо неё не ставится";
        demand.HasAmount = true;
        // The request gets the text ReadAmountText produced, not the cell as typed.
        demand.Amount = digits;
    } else if (!cells.Amount.empty() && need != TAmountNeed::Optional) {
        return Where(row, TBatchColumn::Amount) + "у обращения " + Quoted(word) + " суммы не бывает: оставьте ячейку пустой";
    }
    request.Demands.push_back(std::move(demand));
    return {};
}

std::string TBatchRowReader::Compute(const TBatchRowCells &cells, long row, TStatementRequest &request,
                                     std::int64_t &roubles, TStatement *answer) const
{
    // Cleared before Read, so a row that fails there does not leave the previous row's demands in
    // a reused answer.
    if (answer)
        answer->Demands.clear();
    if (std::string problem = Read(cells, row, request); !problem.empty())
        return problem;
    TStatement computed;
    // The result is written straight into the caller's answer when there is one, otherwise into
    // the local. A statement that fails to compute is therefore still left in the answer, while
    // `roubles` is set only on success.
    TStatement &statement = answer ? *answer : computed;
    statement = ComputeStatement(request);
    // With an amount column the problem is laid to the filing. If the filing came from the
    // default, Where finds no such column and names just the row.
    if (!statement.Computed())
        return Where(row, Amount ? TBatchColumn::Filing : TBatchColumn::Demands)
               + StatementProblemText(request, statement).toStdString();
    roubles = statement.Roubles;
    return {};
}
