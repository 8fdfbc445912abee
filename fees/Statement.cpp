/*
 * Turns a request with one or more demands into a single sum to pay. Each demand is first checked
 * against the court's filings; one that passes is set aside for the shared property price, freed
 * by the relief, or charged at once on its own. Only when no demand has a problem are the property
 * claims priced together, the relief applied to them, and the parts added and rounded. The
 * TDemandDuty record carries the state between these steps: the check fills in its filing, digits
 * and price, and the charging relies on them.
 */
#include "fees/Statement.h"

#include "fees/AmountText.h"

#include <cstring>

namespace {

// Ties the scale to one edition of the law. The court order branch of OwnDuty names the same
// edition itself, so the two have to change together.
const TDutyScale &ClaimScale(TCourtKind court)
{
    return EditionFrom2024.Court(court).Claim;
}

// The claims a relief speaks of: a property claim and a claim that is not valued.
// Every other filing of a relief claimant is not computed here.
bool IsNonPropertyClaim(const TFiling &filing)
{
    // The match is by id text, so renaming either id in the filing table would change what a
    // relief frees.
    return std::strcmp(filing.Id, "non-property") == 0 || std::strcmp(filing.Id, "contract") == 0;
}

TDemandProblem AmountProblem(TAmountError error)
{
    switch (error) {
    case TAmountError::None: return TDemandProblem::None;
    case TAmountError::Empty: return TDemandProblem::AmountEmpty;
    case TAmountError::Negative: return TDemandProblem::AmountNegative;
    case TAmountError::Bad: return TDemandProblem::AmountBad;
    }
    return TDemandProblem::AmountBad;
}

// Which filing, whether it is computed for this payer and relief, and its amount.
TDemandProblem Check(const TStatementRequest &request, const TDemand &demand, TDemandDuty &duty)
{
    // Filing is stored before the later checks, so a rejected demand still tells which filing it
    // named; it is null only for an unknown id.
    duty.Filing = FindFiling(request.Court, demand.Item);
    if (!duty.Filing)
        return TDemandProblem::UnknownItem;
    const TFiling &filing = *duty.Filing;
    if (filing.Rule == TFilingRule::HalfOfFitting) {
        if (demand.Both)
            return TDemandProblem::QualifierUnexpected;
        if (demand.SubItem.empty())
            return TDemandProblem::SubItemMissing;
        duty.Fitting = FindFiling(request.Court, demand.SubItem);
        if (!duty.Fitting)
            return TDemandProblem::UnknownSubItem;
        if (!duty.Fitting->FitsBankruptcyDispute)
            return TDemandProblem::SubItemNotFitting;
    } else if (!demand.SubItem.empty() || (demand.Both && filing.Rule != TFilingRule::Alimony)) {
        return TDemandProblem::QualifierUnexpected;
    }
    // What is not computed is said so whatever amount came with it.
    if (!IsComputed(filing))
        return TDemandProblem::NotEstablished;
    if (!ExistsFor(filing, request.Payer))
        return TDemandProblem::NoSuchForPayer;
    if (request.Relief != TReliefKind::None && filing.Rule != TFilingRule::PropertyClaim
        && !IsNonPropertyClaim(filing))
        return TDemandProblem::NotUnderRelief;

    // A HalfOfFitting filing has no amount rule of its own here: the filing that fits its
    // substance decides whether an amount is needed.
    const TAmountNeed need = AmountNeedOf(duty.Fitting ? *duty.Fitting : filing);
    if (need == TAmountNeed::Required && !demand.HasAmount)
        return TDemandProblem::AmountMissing;
    if (need == TAmountNeed::None && demand.HasAmount)
        return TDemandProblem::AmountUnexpected;
    if (demand.HasAmount) {
        if (const TDemandProblem problem = AmountProblem(ReadAmountText(demand.Amount, duty.AmountDigits));
            problem != TDemandProblem::None)
            return problem;
        // Without an amount, AmountDigits stays empty and Price keeps its default; OwnDuty tests
        // the digits, not the price, to tell the two cases apart.
        duty.Price = TClaimPrice::FromDigits(duty.AmountDigits);
    }
    return TDemandProblem::None;
}

// The duty of a filing standing on its own (not summed with other claims).
TExactDecimal OwnDuty(const TFiling &filing, TCourtKind court, TPayerKind payer, bool both, TDemandDuty &duty)
{
    switch (filing.Rule) {
    case TFilingRule::PropertyClaim:
    case TFilingRule::Scale:
        duty.Scale = ApplyScale(ClaimScale(court), duty.Price);
        return duty.Scale.Duty;
    case TFilingRule::CourtOrder: {
        // The order's duty comes whole from FirstInstanceDuty. Scale keeps the claim's scale
        // result for display, so it need not equal the duty returned.
        const TFirstInstanceDuty order = FirstInstanceDuty(EditionFrom2024, court, duty.Price, true);
        duty.Scale = order.Claim;
        duty.MinimumStood = order.OrderMinimum;
        return order.Exact;
    }
    case TFilingRule::ShareOfScale:
        duty.Scale = ApplyScale(ClaimScale(court), duty.Price);
        return duty.Scale.Duty.TimesRate(filing.Share);
    case TFilingRule::ClaimOrNonProperty:
        // The same filing is charged by the scale when a price was given, and otherwise by the
        // fixed figure of the court's "non-property" filing, which must therefore be in that
        // court's table.
        if (!duty.AmountDigits.empty()) {
            duty.Scale = ApplyScale(ClaimScale(court), duty.Price);
            return duty.Scale.Duty;
        }
        duty.NonPropertyForm = true;
        duty.Figure = FixedFigure(*FindFiling(court, "non-property"), court, payer);
        return TExactDecimal::Whole(duty.Figure);
    case TFilingRule::Flat:
    case TFilingRule::Alimony:
    case TFilingRule::Complaint:
        duty.Figure = FixedFigure(filing, court, payer, both);
        return TExactDecimal::Whole(duty.Figure);
    case TFilingRule::HalfOfFitting:
    case TFilingRule::NotEstablished:
        break;
    }
    return {};
}

// The scale's duty at a relief's threshold: fixed by the tables, so computed once
// for each relief that exists.
const TExactDecimal &DutyAtThreshold(const TReliefRule &rule)
{
    struct TAtThreshold {
        const TReliefRule *Rule;
        TExactDecimal Duty;
    };
    // Built on the first call and kept for the life of the program. Pairs of relief and court
    // without a rule are left out.
    static const std::vector<TAtThreshold> duties = [] {
        std::vector<TAtThreshold> all;
        for (const TReliefKind relief : {TReliefKind::Consumer, TReliefKind::Disabled})
            for (const TCourtKind court : {TCourtKind::General, TCourtKind::Arbitration})
                if (const TReliefRule *found = ReliefRuleFor(relief, court))
                    all.push_back({found, ApplyScale(ClaimScale(court), TClaimPrice::Whole(found->Threshold)).Duty});
        return all;
    }();
    // Rules are matched by address, not by content, so the argument must be the very object that
    // ReliefRuleFor returns, not a copy.
    for (const TAtThreshold &entry : duties)
        if (entry.Rule == &rule)
            return entry.Duty;
    return duties.front().Duty; // every rule is in the list
}

void ComputePropertyPart(const TStatementRequest &request, TStatement &statement)
{
    TPropertyPart &part = statement.Property;
    // A lone claim keeps its digits as they were read; several are added exactly and the sum is
    // turned back into digits, from which the price is made.
    if (part.Demands.size() == 1) {
        const TDemandDuty &only = statement.Demands[part.Demands.front()];
        part.PriceDigits = only.AmountDigits;
        part.Price = only.Price;
    } else {
        TExactDecimal sum;
        for (const std::size_t index : part.Demands)
            sum = sum + TExactDecimal::FromDigits(statement.Demands[index].AmountDigits);
        part.PriceDigits = sum.ToString();
        part.Price = TClaimPrice::FromDigits(part.PriceDigits);
    }
    part.Relief = ReliefRuleFor(request.Relief, request.Court);
    // A price equal to the threshold is still exempt, since only a price over it is charged. Exact
    // then stays zero and no scale is applied.
    if (part.Relief && !part.Price.IsOver(part.Relief->Threshold)) {
        part.Exempt = true;
        return;
    }
    part.Scale = ApplyScale(ClaimScale(request.Court), part.Price);
    part.Exact = part.Scale.Duty;
    // Only the duty above the threshold's is owed: if the scale gave 40,000 for the price and
    // 25,000 at the threshold, 15,000 would remain. Scale itself keeps the full duty.
    if (part.Relief) {
        part.AtThreshold = DutyAtThreshold(*part.Relief);
        part.Exact = part.Exact - part.AtThreshold;
    }
}

} // namespace

bool IsNotComputed(TDemandProblem problem)
{
    return problem == TDemandProblem::NotEstablished || problem == TDemandProblem::NoSuchForPayer
           || problem == TDemandProblem::NotUnderRelief;
}

TStatement ComputeStatement(const TStatementRequest &request)
{
    TStatement statement;
    statement.Court = request.Court;
    statement.Payer = request.Payer;
    statement.Relief = request.Relief;
    if (request.Demands.empty()) {
        statement.Problem = TStatementProblem::NoDemands;
        return statement;
    }
    // Past this check, a null rule in ComputePropertyPart can only mean that no relief was asked
    // for. Without it, a relief the court does not have would be ignored there and the full duty
    // charged.
    if (request.Relief != TReliefKind::None && !ReliefRuleFor(request.Relief, request.Court)) {
        statement.Problem = TStatementProblem::ReliefNotInCourt;
        return statement;
    }
    // Sized once before the loop, so that references into it stay valid and index i means the same
    // demand in the request and in the result.
    statement.Demands.resize(request.Demands.size());
    for (std::size_t i = 0; i < request.Demands.size(); ++i) {
        const TDemand &demand = request.Demands[i];
        TDemandDuty &duty = statement.Demands[i];
        duty.Problem = Check(request, demand, duty);
        // The loop goes on after a problem, so every demand gets its own verdict, while
        // FirstProblem keeps the lowest index.
        if (duty.Problem != TDemandProblem::None) {
            if (statement.Problem == TStatementProblem::None) {
                statement.Problem = TStatementProblem::Demand;
                statement.FirstProblem = i;
            }
            continue;
        }
        const TFiling &filing = *duty.Filing;
        if (filing.Rule == TFilingRule::PropertyClaim) {
            duty.InPropertyPrice = true;
            statement.HasProperty = true;
            statement.Property.Demands.push_back(i);
        } else if (request.Relief != TReliefKind::None) {
            // Exact stays zero, so the final sum needs no special case for freed claims.
            duty.Exempt = true; // a non-property claim of a relief claimant
        } else if (filing.Rule == TFilingRule::HalfOfFitting) {
            // The fitting filing's duty is worked out first and then multiplied by this filing's
            // share, unrounded: with a Share of 5'000, a duty of 3,001 would become 1,500.5. The
            // false is right because Check refuses Both on such a filing.
            duty.Exact = OwnDuty(*duty.Fitting, request.Court, request.Payer, false, duty).TimesRate(filing.Share);
        } else {
            duty.Exact = OwnDuty(filing, request.Court, request.Payer, demand.Both, duty);
        }
    }
    // With any problem the totals stay zero, even though the demands that passed may already hold
    // their own duties.
    if (!statement.Computed())
        return statement;
    if (statement.HasProperty) {
        ComputePropertyPart(request, statement);
        statement.Exact = statement.Property.Exact;
    }
    for (const TDemandDuty &duty : statement.Demands)
        if (!duty.InPropertyPrice)
            statement.Exact = statement.Exact + duty.Exact;
    // Rounded once, the whole sum (art. 52 p. 6).
    statement.Roubles = statement.Exact.RoundedRoubles();
    return statement;
}
