#pragma once
// Check digits of Russian payment codes: ИНН, the control key of an account
// (digit 9, computed with the БИК), and the УИН. Pure arithmetic over digits;
// callers check the form (length, digits only) first, and these return false
// for anything that is not all digits of a length they know.

#include <QStringView>

enum class TAccountKind {
    CreditInstitution, // a company's or person's account in a bank (407…, 408…, 406…)
    BankOfRussia,      // in a Bank of Russia division: 30101… correspondent, 40102… ЕКС
    Treasury,          // 03…: no key rule fits them, checked by form only
};

TAccountKind AccountKindOf(QStringView account);

// 10 digits (organisation) or 12 (person) whose check digits agree.
bool IsInnCheckValid(QStringView inn);

// The key (digit 9) that a 20-digit account takes with this 9-digit БИК under
// the rule of its kind; -1 for a treasury account or a malformed input.
int AccountKey(QStringView bic, QStringView account);
// The account's digit 9 is the key AccountKey gives; a treasury account has no key.
bool IsAccountKeyValid(QStringView bic, QStringView account);

// The last digit of a 20- or 25-digit УИН over the digits before it.
int UinCheckDigit(QStringView digitsBeforeLast);
// "0" (no УИН) or 20 or 25 digits whose last one is UinCheckDigit of the rest.
bool IsUinValid(QStringView uin);
