/*
 * Recomputes the check digits of payment codes with weighted sums and compares them with the
 * written ones. Length and digits are tested before a digit is read, because Digit indexes and
 * subtracts without any check of its own. AccountKindOf picks the rule by which AccountKey builds
 * its sum, and malformed input ends as false or -1.
 */
#include "payments/CheckDigits.h"

namespace {

bool AllDigits(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    // Empty text fails here, so UinCheckDigit answers -1 for it and not the 0 of an empty sum.
    return !s.isEmpty();
}

int Digit(QStringView s, qsizetype i)
{
    return s[i].unicode() - u'0';
}

// Σ dᵢ·wᵢ mod 11 mod 10 over the first `count` digits.
int InnDigit(QStringView inn, const int *weights, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += Digit(inn, i) * weights[i];
    // A remainder of 10 does not fit one digit and becomes 0.
    return sum % 11 % 10;
}

} // namespace

TAccountKind AccountKindOf(QStringView account)
{
    if (account.startsWith(u"03"))
        return TAccountKind::Treasury;
    if (account.startsWith(u"30101") || account.startsWith(u"40102"))
        return TAccountKind::BankOfRussia;
    return TAccountKind::CreditInstitution;
}

bool IsInnCheckValid(QStringView inn)
{
    if (!AllDigits(inn))
        return false;
    if (inn.size() == 10) {
        static const int w[] = {2, 4, 10, 3, 5, 9, 4, 6, 8};
        return InnDigit(inn, w, 9) == Digit(inn, 9);
    }
    if (inn.size() == 12) {
        static const int w11[] = {7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
        // The second check digit also covers the first one, hence eleven weights against ten.
        static const int w12[] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
        return InnDigit(inn, w11, 10) == Digit(inn, 10) && InnDigit(inn, w12, 11) == Digit(inn, 11);
    }
    return false;
}

int AccountKey(QStringView bic, QStringView account)
{
    if (bic.size() != 9 || account.size() != 20 || !AllDigits(bic) || !AllDigits(account))
        return -1;
    int prefix[3];
    switch (AccountKindOf(account)) {
    case TAccountKind::Treasury:
        return -1;
    case TAccountKind::BankOfRussia:
        // Accounts of this kind take 0 and the 5th and 6th digits of the БИК; bank accounts take
        // its last three.
        prefix[0] = 0;
        prefix[1] = Digit(bic, 4);
        prefix[2] = Digit(bic, 5);
        break;
    case TAccountKind::CreditInstitution:
        prefix[0] = Digit(bic, 6);
        prefix[1] = Digit(bic, 7);
        prefix[2] = Digit(bic, 8);
        break;
    }
    static const int weights[] = {7, 1, 3};
    int sum = 0;
    for (int i = 0; i < 23; ++i) {
        int d = i < 3 ? prefix[i] : Digit(account, i - 3);
        if (i == 3 + 8)
            d = 0; // the key's own place counts as zero
        sum += d * weights[i % 3] % 10;
    }
    // The key makes the whole weighted sum end in 0, its own weight being 3: a sum of 47 gives 7 *
    // 3 = 21, key 1, and 47 + 3 * 1 = 50.
    return sum % 10 * 3 % 10;
}

bool IsAccountKeyValid(QStringView bic, QStringView account)
{
    const int key = AccountKey(bic, account);
    return key >= 0 && key == Digit(account, 8);
}

int UinCheckDigit(QStringView digitsBeforeLast)
{
    if (!AllDigits(digitsBeforeLast))
        return -1;
    const auto weighted = [&](int firstWeight) {
        int sum = 0;
        // Weights run 1 to 10 and start over; from a first weight of 3 they go 3, 4, … 10, 1, 2.
        for (qsizetype i = 0; i < digitsBeforeLast.size(); ++i)
            sum += Digit(digitsBeforeLast, i) * ((firstWeight - 1 + i) % 10 + 1);
        return sum % 11;
    };
    // A remainder of 10 is no digit, so the sum is taken again with weights shifted by two; a
    // second 10 gives 0.
    int check = weighted(1);
    if (check == 10)
        check = weighted(3);
    return check == 10 ? 0 : check;
}

bool IsUinValid(QStringView uin)
{
    if (uin == u"0")
        return true;
    if ((uin.size() != 20 && uin.size() != 25) || !AllDigits(uin))
        return false;
    return UinCheckDigit(uin.first(uin.size() - 1)) == Digit(uin, uin.size() - 1);
}
