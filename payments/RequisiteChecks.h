#pragma once
// Checks of a requisites field by its form and check digits, and of a whole
// block: what is missing, what is wrong, what deserves a warning. Each fault
// is one Russian sentence that names the field and quotes the value as the
// person wrote it. A field can be checked alone (a payment window re-checks a
// hand-corrected field on every key) or a block at once.

#include "payments/Requisites.h"
#include "payments/RequisitesRecognition.h"

#include <QString>

#include <vector>

enum class TFaultSeverity {
    Error,   // the payment must not be built with this value
    Warning, // shown, does not stop: КБК outside the duty group, КПП with letters, a long bank name
};

struct TRequisiteFault {
    TRequisiteField Field;
    TFaultSeverity Severity;
    QString Message; // «Счёт получателя «03100643000000018501»: …»
};
using TRequisiteFaults = std::vector<TRequisiteFault>;

// One field alone, from its written text. The key of an account is checked
// with `bic` (the block's БИК as written) when that is 9 digits; without it
// only the form of the account is checked.
TRequisiteFaults CheckRequisiteField(TRequisitesKind kind, TRequisiteField field,
                                     const QString &written, const QString &bic = QString());

// Every field present, then one error for each mandatory field missing.
TRequisiteFaults CheckRequisites(const TRequisites &requisites);
// The same, and one error for each field with two or more candidates.
TRequisiteFaults CheckRequisites(const TRecognisedRequisites &recognised);

bool HasErrors(const TRequisiteFaults &faults);
