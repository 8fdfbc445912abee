#pragma once
// One block of payment requisites: the payee's (a court's duty goes to a
// treasury payee) or the payer's, a person or an organisation. Each field keeps
// the value as it stood in the person's text, for messages that quote it, and
// the value normalised for checks and output (grouping spaces dropped, text
// trimmed). Nothing here knows a real payee: the person brings the requisites.

#include <QString>

#include <array>
#include <cstddef>
#include <span>

enum class TRequisitesKind {
    Payee,             // the court's requisites
    PayerPerson,       // full name, address, ИНН
    PayerOrganisation, // name, ИНН, КПП, account, bank, БИК, correspondent account
};

enum class TRequisiteField {
    Name,         // payee's or organisation's name; a person's full name
    PersonalAcc,  // payee: the treasury account 03…; payer: the settlement account
    BankName,
    BIC,
    CorrespAcc,   // payee: the single treasury account 40102…; a bank's 30101…
    INN,
    KPP,
    CBC,          // КБК
    OKTMO,
    DrawerStatus, // field 101
    PaytReason,   // 106
    TaxPeriod,    // 107
    DocNo,        // 108
    DocDate,      // 109
    UIN,          // field 22, УИН
    Address,      // a person's address
};
inline constexpr std::size_t RequisiteFieldCount = 16;

struct TRequisiteValue {
    QString Value;   // normalised
    QString Written; // exactly as it was written
    bool IsEmpty() const { return Value.isEmpty(); }
};

struct TRequisites {
    TRequisitesKind Kind = TRequisitesKind::Payee;
    std::array<TRequisiteValue, RequisiteFieldCount> Fields;

    bool Has(TRequisiteField field) const { return !(*this)[field].IsEmpty(); }
    const QString &Value(TRequisiteField field) const { return (*this)[field].Value; }
    const TRequisiteValue &operator[](TRequisiteField field) const { return Fields[std::size_t(field)]; }
    TRequisiteValue &operator[](TRequisiteField field) { return Fields[std::size_t(field)]; }
    // Keeps `written` and its normalised form (NormaliseRequisite).
    void Set(TRequisiteField field, const QString &written);
};

// Grouping spaces, tabs and no-break spaces removed from a code (accounts,
// ИНН, КПП, БИК, КБК, ОКТМО, УИН, 101, 106); spaces collapsed and the ends
// trimmed in a text (name, bank, address, 107–109).
QString NormaliseRequisite(TRequisiteField field, const QString &written);
bool IsCodeField(TRequisiteField field);

// The field's name in messages, by side: «Счёт получателя», «ИНН плательщика», …
QString FieldTitle(TRequisitesKind kind, TRequisiteField field);

// The key of a payee's field in the payment QR text and in the console
// program's listing: "Name", "PersonalAcc", …, "PayeeINN", "CBC", "UIN".
// Empty for Address.
QString PayeeQrKey(TRequisiteField field);

// The payee's nine fields in the order of the QR text and the listing:
// Name, PersonalAcc, BankName, BIC, CorrespAcc, INN, KPP, CBC, OKTMO.
std::span<const TRequisiteField> PayeeMandatoryFields();
// Field 101, 106–109 and the УИН, in that order.
std::span<const TRequisiteField> BudgetIndicatorFields();
// What a block of this kind must have for a payment to be built from it.
std::span<const TRequisiteField> MandatoryFields(TRequisitesKind kind);
// Every field a block of this kind may carry (what the recogniser looks for).
std::span<const TRequisiteField> FieldsOf(TRequisitesKind kind);
