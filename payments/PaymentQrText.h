#pragma once
// The text of a payment QR code (ГОСТ Р 56042-2014), UTF-8 header ST00012:
// the five mandatory fields first in their fixed order, then the sum in kopecks,
// the purpose, the payee's budget fields, the known indicators and the payer.
// A value over the standard's length is shortened at a word boundary and the
// caller is told; the separator "|" never stands inside a value. The parser
// reads such a text back into its fields.

#include "payments/BudgetIndicators.h"
#include "payments/PayerRequisites.h"
#include "payments/Requisites.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TPaymentQrRequest {
    TRequisites Payee;          // normalised values are written
    qint64 SumKopecks = 0;      // 0: no Sum field
    QString Purpose;            // empty: no Purpose field
    TBudgetIndicators Indicators; // only those not Default are written
    TPayerPerson Payer;         // only the fields given are written
};

struct TPaymentQrText {
    QString Text;       // empty when Errors is not
    QStringList Notes;  // values shortened or changed, for the person to see
    QStringList Errors; // a mandatory field missing, a code longer than its field
};

TPaymentQrText ComposePaymentQrText(const TPaymentQrRequest &request);

// The longest value the standard allows for a key; 0 when it sets none.
int PaymentQrMaxLength(const QString &key);

struct TPaymentQrField {
    QString Key;
    QString Value;
};

struct TParsedPaymentQr {
    QString Error;  // empty when the text was read
    QChar Encoding; // the header's digit: '1' windows-1251, '2' UTF-8, '3' KOI8-R
    std::vector<TPaymentQrField> Fields; // in the order of the text
    // The value of the first field with this key, or an empty string.
    QString Value(const QString &key) const;
};

TParsedPaymentQr ParsePaymentQrText(const QString &text);
