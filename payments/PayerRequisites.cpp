/*
 * Turns a block of recognised requisites into the plain payer structures and splits a full name
 * into its parts at spaces.
 */
#include "payments/PayerRequisites.h"

#include <QStringList>

TPersonName SplitFullName(const QString &fullName)
{
    const QStringList words = fullName.simplified().split(u' ', Qt::SkipEmptyParts);
    TPersonName name;
    if (!words.isEmpty())
        name.LastName = words[0];
    // Missing words leave their parts empty, so a single word yields a last name alone and empty
    // input yields three empty parts.
    if (words.size() > 1)
        name.FirstName = words[1];
    if (words.size() > 2)
        name.MiddleName = words.mid(2).join(u' ');
    return name;
}

TPayerPerson PayerPersonFrom(const TRequisites &r)
{
    return {r.Value(TRequisiteField::Name), r.Value(TRequisiteField::Address), r.Value(TRequisiteField::INN)};
}

TPayerOrganisation PayerOrganisationFrom(const TRequisites &r)
{
    using F = TRequisiteField;
    // Values are matched to members by position and are all strings, so this order must follow the
    // declaration in TPayerOrganisation; a swap would still compile.
    return {r.Value(F::Name), r.Value(F::INN), r.Value(F::KPP), r.Value(F::PersonalAcc),
            r.Value(F::BankName), r.Value(F::BIC), r.Value(F::CorrespAcc)};
}
