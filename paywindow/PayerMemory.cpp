/*
 * Loads and saves the payer's details as plain strings in one settings section, one key to a
 * field. Read and Write walk the same field lists and build their keys the same way, so a key
 * changed in one must change in the other, or saved values are no longer found. UIN is skipped on
 * both sides, so it does not pass from one run to the next.
 */
#include "paywindow/PayerMemory.h"

#include "paywindow/RequisitesForm.h"
#include "settings/ZelvSettings.h"

namespace {

const QString Section = QStringLiteral("PaymentPayer");
const QString KindKey = QStringLiteral("Kind");
const QString OrganisationKind = QStringLiteral("organisation");
const QString PersonKind = QStringLiteral("person");
const QString NameKey = QStringLiteral("FullName");
const QString AddressKey = QStringLiteral("Address");
const QString InnKey = QStringLiteral("INN");
// Keeps the organisation's keys apart from the person's in the shared section: without it the
// organisation's ИНН would overwrite the person's under "INN".
const QString OrganisationPrefix = QStringLiteral("Organisation");

// The keys of the organisation's fields: "OrganisationName", "OrganisationINN", …
QString OrganisationKey(TRequisiteField field)
{
    return OrganisationPrefix + RequisiteFieldKey(field);
}

} // namespace

namespace PayerMemory {

TRememberedPayer Read()
{
    const TZelvSettings settings;
    TRememberedPayer payer;
    // A missing key or any word other than "organisation" means a person; case and surrounding
    // spaces do not matter.
    payer.Organisation = settings.ReadString(Section, KindKey, PersonKind).trimmed().compare(OrganisationKind, Qt::CaseInsensitive) == 0;
    payer.FullName = settings.ReadString(Section, NameKey, QString());
    payer.Address = settings.ReadString(Section, AddressKey, QString());
    payer.INN = settings.ReadString(Section, InnKey, QString());
    for (const TRequisiteField field : FieldsOf(TRequisitesKind::PayerOrganisation))
        payer.OrganisationBlock.Set(field, settings.ReadString(Section, OrganisationKey(field), QString()));
    for (const TRequisiteField field : BudgetIndicatorFields())
        if (field != TRequisiteField::UIN)
            payer.Indicators.Set(field, settings.ReadString(Section, RequisiteFieldKey(field), QString()));
    return payer;
}

void Write(const TRememberedPayer &payer)
{
    TZelvSettings settings;
    // Empty values are written too, so a field the person has cleared replaces the one saved
    // before.
    settings.WriteString(Section, KindKey, payer.Organisation ? OrganisationKind : PersonKind);
    settings.WriteString(Section, NameKey, payer.FullName);
    settings.WriteString(Section, AddressKey, payer.Address);
    settings.WriteString(Section, InnKey, payer.INN);
    for (const TRequisiteField field : FieldsOf(TRequisitesKind::PayerOrganisation))
        settings.WriteString(Section, OrganisationKey(field), payer.OrganisationBlock[field].Written);
    for (const TRequisiteField field : BudgetIndicatorFields())
        if (field != TRequisiteField::UIN)
            settings.WriteString(Section, RequisiteFieldKey(field), payer.Indicators[field].Written);
    // The strings set above reach the disk with this call.
    settings.UpdateFile();
}

} // namespace PayerMemory
