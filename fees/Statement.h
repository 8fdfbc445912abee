#pragma once
// The duty of one statement to a court: one or several demands, each a filing
// of the court's table (fees/FilingTable.h), under the law in force from
// 09.09.2024. Property claims are summed into one price with one scale; every
// other demand is charged on its own; relief with a threshold applies to the
// property part and frees the non-property claims; the whole is computed
// exactly and rounded once (Tax Code art. 52 p. 6).

#include "fees/FilingTable.h"

#include <cstddef>
#include <string>
#include <vector>

struct TDemand {
    std::string Item;       // a filing id of the court's table
    std::string SubItem;    // bankruptcy-dispute: the item that fits its substance, else empty
    bool HasAmount = false;
    std::string Amount;     // as written (see fees/AmountText.h)
    bool Both = false;      // alimony sought for children and for the claimant
};

struct TStatementRequest {
    TCourtKind Court = TCourtKind::General;
    TPayerKind Payer = TPayerKind::Individual;
    TReliefKind Relief = TReliefKind::None;
    std::vector<TDemand> Demands;
};

enum class TDemandProblem {
    None,
    // The demand is not a valid one.
    UnknownItem,         // no such filing in this court
    UnknownSubItem,      // bankruptcy-dispute: no such filing in this court
    SubItemNotFitting,   // bankruptcy-dispute: that filing cannot be the substance of one
    SubItemMissing,      // bankruptcy-dispute without the item that fits it
    QualifierUnexpected, // a sub-item or `both` on a filing that takes none
    AmountMissing,
    AmountUnexpected,
    AmountEmpty,
    AmountNegative,
    AmountBad,
    // A valid demand that is not computed here.
    NotEstablished,      // the current figure is not known
    NoSuchForPayer,      // divorce or alimony of an organisation
    NotUnderRelief,      // the relief's rule does not say what this filing pays
};

// true for the problems of a valid demand that the program does not compute.
bool IsNotComputed(TDemandProblem problem);

struct TDemandDuty {
    TDemandProblem Problem = TDemandProblem::None;
    const TFiling *Filing = nullptr;  // the filing asked for (nullptr: unknown id)
    const TFiling *Fitting = nullptr; // bankruptcy-dispute: the item that fits its substance
    bool InPropertyPrice = false;     // a property claim: its price is in the statement's property part
    bool Exempt = false;              // a non-property claim freed by the relief
    bool NonPropertyForm = false;     // third-party (or a dispute of it) without a price
    std::string AmountDigits;         // the amount read: digits and at most one point
    TClaimPrice Price;
    TScaleResult Scale;               // the scale on this demand's own sum, where one applied
    bool MinimumStood = false;        // a court order's minimum stands instead of its share
    std::int64_t Figure = 0;          // a fixed figure, where the demand has one
    TExactDecimal Exact;              // this demand's duty; the property part holds the claims' one
};

// The statement's property claims as one price.
struct TPropertyPart {
    std::vector<std::size_t> Demands; // indices of the claims summed, at least one
    std::string PriceDigits;
    TClaimPrice Price;
    TScaleResult Scale;
    const TReliefRule *Relief = nullptr;
    bool Exempt = false;              // the price does not exceed the relief's threshold
    TExactDecimal AtThreshold;        // the scale's duty at the threshold
    TExactDecimal Exact;
};

enum class TStatementProblem {
    None,
    NoDemands,
    ReliefNotInCourt, // consumer relief asked of an arbitration court
    Demand,           // see TStatement::FirstProblem
};

struct TStatement {
    TCourtKind Court = TCourtKind::General;
    TPayerKind Payer = TPayerKind::Individual;
    TReliefKind Relief = TReliefKind::None;
    TStatementProblem Problem = TStatementProblem::None;
    std::size_t FirstProblem = 0;
    std::vector<TDemandDuty> Demands;
    bool HasProperty = false;
    TPropertyPart Property;
    TExactDecimal Exact;      // the sum of the parts, before rounding
    std::int64_t Roubles = 0; // the sum to pay
    bool Computed() const { return Problem == TStatementProblem::None; }
};

TStatement ComputeStatement(const TStatementRequest &request);
