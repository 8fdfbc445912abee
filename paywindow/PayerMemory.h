#pragma once
// What the payment window remembers of the payer between runs, in a section
// of its own of the settings file: a person's full name, address and ИНН, or
// an organisation's requisites, which of the two pays, and the budget
// indicators the person set by hand. Written whole when the window closes.

#include "payments/Requisites.h"

#include <QString>

struct TRememberedPayer {
    bool Organisation = false;
    QString FullName;
    QString Address;
    QString INN;
    TRequisites OrganisationBlock{TRequisitesKind::PayerOrganisation, {}};
    TRequisites Indicators; // fields 101, 106–109 as the person set them
};

namespace PayerMemory {

// Throws EFOpenError when the settings file exists but cannot be read.
TRememberedPayer Read();
// Throws as TMemIniFile's load and UpdateFile do.
void Write(const TRememberedPayer &payer);

} // namespace PayerMemory
