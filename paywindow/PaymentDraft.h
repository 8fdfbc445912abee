#pragma once
// A payment as the window holds it, and what follows from it: whether it can
// be paid and, if not, which field holds it back; the QR code's text; the
// receipt; the payment order. No widgets: the window fills a draft from its
// fields and shows what comes back.

#include "paydocs/Receipt.h"
#include "payments/BankClientFile.h"
#include "payments/BudgetIndicators.h"
#include "payments/PayerRequisites.h"
#include "payments/PaymentQrText.h"
#include "payments/RequisiteChecks.h"
#include "payments/Requisites.h"

#include <QDate>
#include <QString>

#include <optional>

struct TPaymentDraft {
    TRequisites Payee;               // the court's fields and the indicators its text gave
    TRequisiteFaults PayeeFaults;    // as the payee's form shows them
    TRequisites GivenIndicators;     // 101, 106–109 set by the person
    TRequisiteFaults IndicatorFaults;
    bool Organisation = false;
    TPayerPerson Person;
    TRequisiteFaults PersonFaults;
    TRequisites OrganisationBlock{TRequisitesKind::PayerOrganisation, {}};
    TRequisiteFaults OrganisationFaults;
    QString Sum;     // as typed
    QString Purpose;
};

struct TDraftOutcome {
    std::optional<qint64> SumKopecks;
    QString SumFault;          // why the sum is not read; empty when it is
    TBudgetIndicators Indicators;
    TPaymentQrText Qr;         // composed once the payee and the sum pass
    QString HeldBack;          // the first thing that stops the payment, naming its field; empty: ready
    bool Ready() const { return HeldBack.isEmpty(); }
};

TDraftOutcome Evaluate(const TPaymentDraft &draft);

// Only for a ready draft.
TReceipt ReceiptOf(const TPaymentDraft &draft, const TDraftOutcome &outcome, QDate checked);
TPaymentOrder PaymentOrderOf(const TPaymentDraft &draft, const TDraftOutcome &outcome, QDate date);

// What a person checks before paying: the payee, the account, the sum.
QString PaymentCheckText(const TPaymentDraft &draft, const TDraftOutcome &outcome);
