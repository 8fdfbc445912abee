#pragma once
// The words of a statement's duty and of a refund, in the explanations' style:
// a how-line per charged part (provision: arithmetic), a total line when there
// are several, the sentence for a claim; and the texts of the filings' table
// and of every problem. Qt Core only.
//
// How to use the filings' rules (all of fees/ is plain C++, this header adds the words):
//
//   The filings of a court:  for (const TFiling &f : FilingsOf(TCourtKind::General)) …
//     f.Id ("claim", "divorce", …), FilingProvisionText(f) ("пп. 5 п. 1 ст. 333.19 НК РФ"),
//     f.Description (UTF-8), AmountNeedOf(f) (None / Required / Optional for third-party /
//     OfFitting for bankruptcy-dispute: the sub-item's need), IsComputed(f) (false: NOT
//     ESTABLISHED), ExistsFor(f, payer) (false: divorce or alimony of an organisation),
//     FilingFigureText(f, court, payer) (a figure or the rule, for a list), f.Status.
//     Items that may stand as a bankruptcy dispute's substance: f.FitsBankruptcyDispute.
//
//   A statement:
//     TStatementRequest request;  // Court, Payer, Relief (None / Consumer / Disabled)
//     request.Demands.push_back({"claim", "", true, "250 000"});        // Item, SubItem, HasAmount, Amount
//     request.Demands.push_back({"non-property"});
//     request.Demands.push_back({"bankruptcy-dispute", "claim", true, "2000000"});
//     TDemand alimony{"alimony"}; alimony.Both = true;                  // support for children and claimant
//     const TStatement statement = ComputeStatement(request);
//     statement.Computed(): the sum is statement.Roubles (exact: statement.Exact); else
//     statement.Problem, and per demand statement.Demands[i].Problem (IsNotComputed(problem):
//     a valid filing this program does not compute — never show 0 for it).
//     const TStatementBlock block = DescribeStatement(request, statement);
//     block.Sum, block.Lines (one how-line per charged part), block.Total, block.Sentence,
//     block.DemandLines[i] (each demand's how-line or its problem's text), block.Problem.
//
//   A refund:  const TRefund r = ComputeRefund(TRefundStage::First, "12 345");
//     r.Error (TAmountError), r.Kopecks.ToFixed(2) ("8641.50"), RefundHow(r).
//
//   An amount alone:  ReadAmountText(text, digits) (fees/AmountText.h).

#include "fees/FilingTable.h"
#include "fees/Refund.h"
#include "fees/Statement.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TStatementBlock {
    bool Computed = false;
    QString Sum;                      // the sum to pay, grouped: "11 500"
    QStringList Lines;                // one how-line per charged part, in the demands' order
    QString Total;                    // "Итого: 8 500 + 3 000 = 11 500" when there are several parts
    QString Sentence;                 // for the claim, what the window copies
    std::vector<QString> DemandLines; // per demand: its how-line (the property part's for a summed
                                      // claim), or its problem's text
    QString Problem;                  // the statement's first problem, when not computed
    std::vector<QString> DemandWarnings; // per demand: what decides the procedure (a court order
                                         // past its limit), else empty
    QStringList Warnings;             // the same, each once, in the demands' order
};

TStatementBlock DescribeStatement(const TStatementRequest &request, const TStatement &statement);
// How a problem names filings and relief: the console by the ids it is given
// («divorce», «consumer»), a window by their words («заявление о расторжении
// брака», «по искам о защите прав потребителей»), without the console's hints.
enum class TProblemNames { Ids, Words };

// The problem of a statement that was not computed, in one line.
QString StatementProblemText(const TStatementRequest &request, const TStatement &statement,
                             TProblemNames names = TProblemNames::Ids);
QString DemandProblemText(const TStatementRequest &request, const TStatement &statement, std::size_t index,
                          TProblemNames names = TProblemNames::Ids);

// "пп. 3 п. 1 ст. 333.19 НК РФ"; for a filing not computed here whose own
// sub-point is not known, the article alone ("ст. 333.19 НК РФ").
QString FilingProvisionText(const TFiling &filing);
// Why a filing not established here is not computed, and that its duty is
// due all the same: «… уточните размер по ст. 333.19 НК РФ».
QString NotComputedFilingText(const TFiling &filing);
// A payer's figure (bare digits) or the rule, for the list of filings.
QString FilingFigureText(const TFiling &filing, TCourtKind court, TPayerKind payer);

// "пп. 3 п. 1 ст. 333.40 НК РФ: 70 % × 12 345 = 8 641,50"
QString RefundHow(const TRefund &refund);
// "неверная сумма для «claim»: «12a» — …"; `whose` names what the amount is of.
QString AmountProblemText(TAmountError error, const QString &text, const QString &whose);
