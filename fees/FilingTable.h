#pragma once
// Every court filing under the law in force from 09.09.2024, one table per
// court (Tax Code art. 333.19 p. 1 and art. 333.21 p. 1), and the relief with a
// threshold (art. 333.36, 333.37). The property scales, the court-order rules,
// the instance fees and the consumer rule are not repeated here: the rows that
// use them point at EditionFrom2024, where each of those figures stands once.

#include "fees/DutyEdition.h"

#include <cstdint>
#include <span>
#include <string_view>

enum class TPayerKind { Individual, Organisation };
enum class TReliefKind { None, Consumer, Disabled };

// How sure the figure is (see the fact sheet's status column).
enum class TLawStatus {
    Law,             // read in the article's current text
    Text,            // a quotation of the article and an independent report
    TextOneQuotation,
    Reading,         // follows from a neighbouring provision or settled practice
    NotEstablished,  // the current figure is not known: never shown, never computed
};

enum class TFilingRule {
    PropertyClaim,    // the court's scale on the price; the prices of a statement's claims are summed
    Scale,            // the court's scale on this filing's own sum
    CourtOrder,       // the court's order rule (a share of the scale, maybe a minimum)
    Complaint,        // the edition's fee for an instance complaint
    Flat,             // a figure per payer
    Alimony,          // a figure, another one when support is sought for children and the claimant both
    ShareOfScale,     // Share of the scale on the sum
    HalfOfFitting,    // Share of the duty of the item that fits its substance (bankruptcy disputes)
    ClaimOrNonProperty, // as a property claim on the contested sum, else as the non-property item
    NotEstablished,
};

// The figure of a payer for whom the filing does not exist (divorce or alimony
// of an organisation).
inline constexpr std::int64_t NoSuchFiling = -1;

struct TFiling {
    const char *Id;            // stable name: the command line's ITEM
    TProvision Provision;
    const char *SubPointGroup; // NOT ESTABLISHED rows naming a group of sub-points ("4, 6, 7"), else nullptr
    TFilingRule Rule;
    std::int64_t Individual;   // Flat, Alimony: roubles, or NoSuchFiling
    std::int64_t Organisation;
    std::int64_t Both;         // Alimony: for children and the claimant together
    std::int32_t Share;        // ShareOfScale, HalfOfFitting: hundredths of a per cent
    TComplaintKind Complaint;  // Complaint: which of the edition's instance fees
    bool FitsBankruptcyDispute; // may stand as the substance of a bankruptcy dispute
    TLawStatus Status;
    const char *Description;   // what it is, in the program's words (UTF-8)
};

std::span<const TFiling> FilingsOf(TCourtKind court);
const TFiling *FindFiling(TCourtKind court, std::string_view id);

enum class TAmountNeed { None, Required, Optional, OfFitting };
TAmountNeed AmountNeedOf(const TFiling &filing);
bool IsComputed(const TFiling &filing);                      // not NOT ESTABLISHED
bool ExistsFor(const TFiling &filing, TPayerKind payer);     // false: no such filing for this payer

// The fixed figure of a filing for a payer, where it has one (Flat, Alimony,
// Complaint, and a Both figure when `both`); NoSuchFiling where it does not exist
// for the payer; 0 for rules that are not a single figure.
std::int64_t FixedFigure(const TFiling &filing, TCourtKind court, TPayerKind payer, bool both = false);
// The instance fee a Complaint row stands for.
const TFlatFee &ComplaintFee(const TFiling &filing, TCourtKind court);

// Free up to and including Threshold; above it, the scale's duty on the whole
// price less its duty at the threshold (computed, never typed).
struct TReliefRule {
    TReliefKind Relief;
    TCourtKind Court;
    std::int64_t Threshold;
    TProvision Exemption;
    TProvision ExemptionAlso; // a second sub-point of the exemption, Article "" when none
    TProvision Reduction;
    TLawStatus Status;
};

// nullptr when the relief does not exist in that court (consumer claims in arbitration).
const TReliefRule *ReliefRuleFor(TReliefKind relief, TCourtKind court);

// The rules of a statement of several demands: each demand pays its own duty
// (property and non-property together, several non-property ones), and the
// prices of several property demands are summed under one scale.
struct TStatementRules {
    TProvision SeveralDemands;
    TLawStatus SeveralDemandsStatus;
    TProvision SummedPrice;
    TLawStatus SummedPriceStatus;
};

const TStatementRules &StatementRulesFor(TCourtKind court);
