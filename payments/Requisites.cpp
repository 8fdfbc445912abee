/*
 * Holds the rules that the checks and the QR code composer share: how a written value is
 * normalised, what a field is called in messages and in the code, and which fields belong to each
 * kind of block. Set stores the text as written beside its normalised form. The field lists decide
 * what CheckRequisites looks at and in which order, so a new field has to be entered in the
 * switches and in the lists.
 */
#include "payments/Requisites.h"

namespace {

using F = TRequisiteField;

// Names the no-break, narrow no-break and figure spaces, which often group digits in copied text.
// One left inside a code would fail the digit checks.
bool IsBlank(QChar c)
{
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2007);
}

} // namespace

// Sets both forms together. Changing one of them directly would let messages quote a text other
// than the one that was checked.
void TRequisites::Set(TRequisiteField field, const QString &written)
{
    TRequisiteValue &v = (*this)[field];
    v.Written = written;
    v.Value = NormaliseRequisite(field, written);
}

// Decides whether blanks are removed or merely collapsed. A field not listed here counts as a
// code, so a new text field must be added or its words will run together.
bool IsCodeField(TRequisiteField field)
{
    switch (field) {
    case F::Name:
    case F::BankName:
    case F::Address:
    case F::TaxPeriod:
    case F::DocNo:
    case F::DocDate:
        return false;
    default:
        return true;
    }
}

// Changes blanks and nothing else: letter case and punctuation stay for the checks to judge. The
// code "0310 0643" becomes "03100643", and the text "  УФК   по  области " becomes "УФК по
// области".
QString NormaliseRequisite(TRequisiteField field, const QString &written)
{
    QString out;
    out.reserve(written.size());
    if (IsCodeField(field)) {
        for (QChar c : written)
            if (!IsBlank(c))
                out += c;
        return out;
    }
    bool pendingSpace = false;
    for (QChar c : written) {
        if (IsBlank(c)) {
            // A space is owed until the next visible character, so trailing blanks are not
            // written; blanks at the start owe nothing while the output is empty.
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace)
            out += u' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

// The title depends on the kind for fields that both payer and payee have; the budget fields have
// one title for all kinds. Titles begin the sentences shown to the person.
QString FieldTitle(TRequisitesKind kind, TRequisiteField field)
{
    const bool payee = kind == TRequisitesKind::Payee;
    switch (field) {
    case F::Name:
        if (kind == TRequisitesKind::PayerPerson)
            return QStringLiteral("ФИО плательщика");
        return payee ? QStringLiteral("Получатель") : QStringLiteral("Плательщик");
    case F::PersonalAcc:
        return payee ? QStringLiteral("Счёт получателя") : QStringLiteral("Счёт плательщика");
    case F::BankName:
        return payee ? QStringLiteral("Банк получателя") : QStringLiteral("Банк плательщика");
    case F::BIC:
        return payee ? QStringLiteral("БИК банка получателя") : QStringLiteral("БИК банка плательщика");
    case F::CorrespAcc:
        return payee ? QStringLiteral("Счёт банка получателя (ЕКС)")
                     : QStringLiteral("Корр. счёт банка плательщика");
    case F::INN:
        return payee ? QStringLiteral("ИНН получателя") : QStringLiteral("ИНН плательщика");
    case F::KPP:
        return payee ? QStringLiteral("КПП получателя") : QStringLiteral("КПП плательщика");
    case F::CBC:
        return QStringLiteral("КБК");
    case F::OKTMO:
        return QStringLiteral("ОКТМО");
    case F::DrawerStatus:
        return QStringLiteral("Статус плательщика (поле 101)");
    case F::PaytReason:
        return QStringLiteral("Основание платежа (поле 106)");
    case F::TaxPeriod:
        return QStringLiteral("Налоговый период (поле 107)");
    case F::DocNo:
        return QStringLiteral("Номер документа (поле 108)");
    case F::DocDate:
        return QStringLiteral("Дата документа (поле 109)");
    case F::UIN:
        return QStringLiteral("УИН");
    case F::Address:
        return QStringLiteral("Адрес плательщика");
    }
    // Reached just by a value outside the enum. With no default in the switch, compilers can warn
    // about a field that was added and not handled.
    return QString();
}

// Keys are written into the QR code as they stand and looked up in its length table, so a changed
// spelling would also lose the limit.
QString PayeeQrKey(TRequisiteField field)
{
    switch (field) {
    case F::Name: return QStringLiteral("Name");
    case F::PersonalAcc: return QStringLiteral("PersonalAcc");
    case F::BankName: return QStringLiteral("BankName");
    case F::BIC: return QStringLiteral("BIC");
    case F::CorrespAcc: return QStringLiteral("CorrespAcc");
    // The payee's number has a key of its own because PayerINN can stand in the same text.
    case F::INN: return QStringLiteral("PayeeINN");
    case F::KPP: return QStringLiteral("KPP");
    case F::CBC: return QStringLiteral("CBC");
    case F::OKTMO: return QStringLiteral("OKTMO");
    case F::DrawerStatus: return QStringLiteral("DrawerStatus");
    case F::PaytReason: return QStringLiteral("PaytReason");
    case F::TaxPeriod: return QStringLiteral("TaxPeriod");
    case F::DocNo: return QStringLiteral("DocNo");
    case F::DocDate: return QStringLiteral("DocDate");
    case F::UIN: return QStringLiteral("UIN");
    // A payee block has no address, so there is no key to give.
    case F::Address: return QString();
    }
    return QString();
}

std::span<const TRequisiteField> PayeeMandatoryFields()
{
    // The array must be static: a span does not own its elements and would point to a dead local
    // array after the return.
    static constexpr TRequisiteField fields[] = {F::Name, F::PersonalAcc, F::BankName, F::BIC, F::CorrespAcc,
                                                 F::INN, F::KPP, F::CBC, F::OKTMO};
    return fields;
}

// Includes УИН as a sixth field, which TBudgetIndicators with its five items does not carry, so
// the two are not interchangeable.
std::span<const TRequisiteField> BudgetIndicatorFields()
{
    static constexpr TRequisiteField fields[] = {F::DrawerStatus, F::PaytReason, F::TaxPeriod, F::DocNo,
                                                 F::DocDate, F::UIN};
    return fields;
}

// What a block cannot do without. For a payee this asks for more than ComposePaymentQrText does,
// which insists on the first five fields alone.
std::span<const TRequisiteField> MandatoryFields(TRequisitesKind kind)
{
    // An individual entrepreneur has no КПП, so an organisation payer may lack one.
    static constexpr TRequisiteField organisation[] = {F::Name, F::PersonalAcc, F::BankName, F::BIC,
                                                       F::CorrespAcc, F::INN};
    static constexpr TRequisiteField person[] = {F::Name};
    switch (kind) {
    case TRequisitesKind::Payee: return PayeeMandatoryFields();
    case TRequisitesKind::PayerOrganisation: return organisation;
    case TRequisitesKind::PayerPerson: return person;
    }
    // An unknown kind gives an empty list, and loops over it do nothing.
    return {};
}

// Every field that a block of this kind may hold, mandatory or not. CheckRequisites walks this
// list, so a field left out of it is not checked even when it is filled in.
std::span<const TRequisiteField> FieldsOf(TRequisitesKind kind)
{
    static constexpr TRequisiteField payee[] = {F::Name, F::PersonalAcc, F::BankName, F::BIC, F::CorrespAcc,
                                                F::INN, F::KPP, F::CBC, F::OKTMO, F::DrawerStatus,
                                                F::PaytReason, F::TaxPeriod, F::DocNo, F::DocDate, F::UIN};
    static constexpr TRequisiteField organisation[] = {F::Name, F::PersonalAcc, F::BankName, F::BIC,
                                                       F::CorrespAcc, F::INN, F::KPP};
    static constexpr TRequisiteField person[] = {F::Name, F::Address, F::INN};
    switch (kind) {
    case TRequisitesKind::Payee: return payee;
    case TRequisitesKind::PayerOrganisation: return organisation;
    case TRequisitesKind::PayerPerson: return person;
    }
    return {};
}
