#pragma once
// The payer's side of a payment: a person paying by QR code or at a bank
// counter, or an organisation whose bank client imports payment orders.

#include "payments/Requisites.h"

#include <QString>

struct TPayerPerson {
    QString FullName; // «Иванов Иван Иванович»
    QString Address;
    QString INN;      // 12 digits, or empty
};

struct TPayerOrganisation {
    QString Name;
    QString INN;
    QString KPP;      // empty for an individual entrepreneur
    QString Account;  // settlement account, 20 digits
    QString BankName;
    QString BIC;
    QString CorrespAcc;
};

struct TPersonName {
    QString LastName;
    QString FirstName;
    QString MiddleName; // everything after the first name («Иванович», «Мамед оглы»)
};

// Split at spaces: the first word is the last name, the second the first name.
TPersonName SplitFullName(const QString &fullName);

// The normalised values of a recognised payer block.
TPayerPerson PayerPersonFrom(const TRequisites &requisites);
TPayerOrganisation PayerOrganisationFrom(const TRequisites &requisites);
