#pragma once
// The purpose of a duty payment in words, for the payment window to start
// with: what is filed and in which court («Государственная пошлина за подачу
// искового заявления в арбитражный суд»). The person may change it there.

#include "wording/DutyExplanation.h"
#include "fees/FilingTable.h"

#include <QString>

#include <span>

// When the person names no purpose (the console program): the receipt, the
// QR code and the payment order alike say «Государственная пошлина».
QString DefaultPaymentPurpose();
// Screens 1 and 2; `topUp`: the difference paid after a claim's price grew.
QString PaymentPurposeOf(const TDutyChoice &choice, bool topUp = false);
// One complaint of a higher instance (the appeal or the cassation alone).
QString ComplaintPaymentPurpose(TCourtKind court, TComplaintKind kind);
// Screen 3: a consumer's claim.
QString ConsumerPaymentPurpose();
// A statement of the filings window: the words of its filings when they are
// one kind of paper, the filings' own descriptions otherwise.
QString FilingsPaymentPurpose(TCourtKind court, std::span<const TFiling *const> filings);
// A purpose made above with its court's kind («… в арбитражный суд») naming
// the court itself («… в Арбитражный суд города Москвы»), as the person titled
// it; any other purpose comes back as it is.
QString PurposeNamingCourt(const QString &purpose, const QString &court);
