#pragma once
// What the claim-price window's inputs hold, as typed: kept between runs and
// read into a calculation. The computation date is not kept: it is today
// unless the person changes it.

#include "pricewindow/PaymentsModel.h"
#include "claimprice/HousingPenalty.h"

#include <QString>

#include <vector>

enum class TPriceKind { Interest, Penalty, Housing };
enum class TPenaltyUnit { PerDay, PerYear, KeyRateShare };

struct TPriceInputs {
    QString Debt;
    QString Due;
    QString To;
    TPriceKind Kind = TPriceKind::Interest;
    QString PenaltyRate;                     // «0,1», «36», «1/300»
    TPenaltyUnit PenaltyUnit = TPenaltyUnit::PerDay;
    QString Cap;                             // empty: no cap
    bool CapIsShare = false;                 // the cap is a per cent of the debt
    QString RateOn;                          // a share of the key rate of this day only; empty: each period's
    bool MoratoriumOptOut = false;           // the debtor declared it does not take the 2022 moratorium
    bool Moratorium2020 = false;             // the debtor was on the 2020 list
    bool CapitalRepair = false;              // housing: capital repair contributions (ч. 14.1)
    THousingRuleAfter2026 After2026 = THousingRuleAfter2026::NotGiven; // housing: the rule the person states for 2027 on
    QString RateHeldTo;                      // empty: the last known rate is not stated to hold on
    QString Rates;                           // the Bank of Russia's table as pasted
    std::vector<TPaymentRow> Payments;
    QString Claimant;
    QString Defendant;
    QString CaseNumber;
};
