/*
 * Checks payment requisites field by field and gathers the faults as Russian messages with a
 * severity. One short-lived checker is made per field: it normalises the written value, applies
 * the rule of that field and appends to a fault list. The whole-set check runs it over the fields
 * present and then adds the mandatory ones that are absent. The overload for recognised text
 * reports ambiguous fields first and filters out what the plain check says about them. Warnings
 * are advice; errors alone decide the final yes or no.
 */
#include "payments/RequisiteChecks.h"

#include "payments/CheckDigits.h"
#include "payments/PaymentQrText.h"

#include <QDate>
#include <QStringList>

namespace {

using F = TRequisiteField;
using K = TRequisitesKind;

bool IsAsciiDigit(QChar c)
{
    // Compared by range because QChar::isDigit() also accepts the digits of other scripts, which
    // would not do in a payment code.
    return c >= u'0' && c <= u'9';
}

// True for an empty string, so an emptiness or length test has to go with it.
bool AllDigits(const QString &s)
{
    for (QChar c : s)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

// Also true for an empty string; both callers have checked the length first.
bool AllZeros(const QString &s)
{
    for (QChar c : s)
        if (c != u'0')
            return false;
    return true;
}

QString FirstNonDigit(const QString &s)
{
    for (QChar c : s)
        if (!IsAsciiDigit(c))
            return QString(c);
    return QString();
}

QString Counted(qsizetype n, const char *one, const char *few, const char *many)
{
    // Russian picks the noun by the last digit, except for 11 to 14: 21 gives mod10 1 and mod100
    // 21, so «21 цифра»; 12 gives mod10 2 but mod100 12, so «12 цифр».
    const qsizetype mod100 = n % 100, mod10 = n % 10;
    const char *word = many;
    if (mod10 == 1 && mod100 != 11)
        word = one;
    else if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14))
        word = few;
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(word));
}

QString Digits(qsizetype n)
{
    return Counted(n, "цифра", "цифры", "цифр");
}

QString Characters(qsizetype n)
{
    return Counted(n, "знак", "знака", "знаков");
}

// Rules look at Value, the normalised text, while messages quote Written, so that people recognise
// what they typed. Written and the fault list are references and must outlive the checker.
class TFieldChecker {
public:
    TFieldChecker(K kind, F field, const QString &written, TRequisiteFaults &out)
        : Kind(kind), Field(field), Written(written), Value(NormaliseRequisite(field, written)), Out(out)
    {
    }

    void Error(const QString &problem) { Add(TFaultSeverity::Error, problem); }
    void Warning(const QString &problem) { Add(TFaultSeverity::Warning, problem); }

    // Digits only; false (and the error said) otherwise.
    bool NeedDigits()
    {
        if (AllDigits(Value))
            return true;
        Error(QStringLiteral("здесь должны быть только цифры, а есть «%1»").arg(FirstNonDigit(Value)));
        return false;
    }

    // Returns at the first error, so an account gets at most one; a warning lets the checks go on.
    void Account(const QString &bic)
    {
        if (!NeedDigits())
            return;
        if (Value.size() != 20) {
            Error(QStringLiteral("в номере счёта 20 цифр, а здесь %1").arg(Digits(Value.size())));
            return;
        }
        const TAccountKind accountKind = AccountKindOf(Value);
        // The two swapped-account cases come before the key test, so the person is told which
        // field the account belongs in.
        if (Kind == K::Payee && Field == F::PersonalAcc && Value.startsWith(u"40102")) {
            Error(QStringLiteral("это единый казначейский счёт (40102…), он пишется в поле «Счёт банка получателя», "
                                 "а здесь нужен казначейский счёт 03…"));
            return;
        }
        if (Kind == K::Payee && Field == F::CorrespAcc && accountKind == TAccountKind::Treasury) {
            Error(QStringLiteral("это казначейский счёт (03…), он пишется в поле «Счёт получателя», "
                                 "а здесь нужен единый казначейский счёт 40102…"));
            return;
        }
        if (Kind == K::Payee && Field == F::PersonalAcc && accountKind != TAccountKind::Treasury)
            Warning(QStringLiteral("пошлина платится на казначейский счёт, а он начинается с 03"));
        const QString bicValue = NormaliseRequisite(F::BIC, bic);
        // No key test without a well-formed БИК, as a malformed one is reported by Bic(), nor for
        // a treasury account, which has no key.
        if (accountKind == TAccountKind::Treasury || bicValue.size() != 9 || !AllDigits(bicValue))
            return;
        if (!IsAccountKeyValid(bicValue, Value))
            Error(QStringLiteral("контрольный разряд счёта не сходится с БИК %1: ошибка в счёте или в БИК").arg(bicValue));
    }

    void Inn()
    {
        if (!NeedDigits())
            return;
        // Only a person paying is held to 12 digits; any other kind passes with 10 or 12, as an
        // entrepreneur has a person's ИНН.
        if (Kind == K::PayerPerson && Value.size() != 12) {
            Error(QStringLiteral("в ИНН человека 12 цифр, а здесь %1").arg(Digits(Value.size())));
            return;
        }
        if (Value.size() != 10 && Value.size() != 12) {
            Error(QStringLiteral("в ИНН организации 10 цифр, в ИНН человека 12, а здесь %1").arg(Digits(Value.size())));
            return;
        }
        if (Value.startsWith(u"00")) {
            Error(QStringLiteral("ИНН не может начинаться с двух нулей"));
            return;
        }
        // The arithmetic comes last because it expects the length and the digits to be checked
        // already.
        if (!IsInnCheckValid(Value))
            Error(QStringLiteral("не сходится контрольная цифра, в ИНН ошибка"));
    }

    void Kpp()
    {
        // The exact length is settled first, as the loop reads Value[0] to Value[8].
        if (Value.size() != 9) {
            Error(QStringLiteral("в КПП 9 знаков, а здесь %1").arg(Characters(Value.size())));
            return;
        }
        bool letters = false;
        for (qsizetype i = 0; i < 9; ++i) {
            const QChar c = Value[i];
            // Counted from zero, so these are the 5th and 6th characters: «7701AB001» passes with
            // a warning, «77A101001» fails at its third character.
            const bool middle = i == 4 || i == 5;
            if (IsAsciiDigit(c))
                continue;
            if (middle && c >= u'A' && c <= u'Z') {
                letters = true;
                continue;
            }
            Error(middle ? QStringLiteral("5-й и 6-й знаки КПП — цифры или заглавные латинские буквы, а здесь «%1»").arg(c)
                         : QStringLiteral("здесь должны быть цифры, а есть «%1»").arg(c));
            return;
        }
        if (Value.startsWith(u"00")) {
            Error(QStringLiteral("КПП не может начинаться с двух нулей"));
            return;
        }
        if (letters)
            Warning(QStringLiteral("в КПП есть буквы, а правила платёжных поручений требуют 9 цифр: банк может не принять"));
    }

    void Bic()
    {
        if (!NeedDigits())
            return;
        if (Value.size() != 9)
            Error(QStringLiteral("в БИК 9 цифр, а здесь %1").arg(Digits(Value.size())));
    }

    void Cbc()
    {
        if (!NeedDigits())
            return;
        if (Value.size() != 20) {
            Error(QStringLiteral("в КБК 20 цифр, а здесь %1").arg(Digits(Value.size())));
            return;
        }
        // Tested before the prefix, since zeros would otherwise bring only its warning.
        if (AllZeros(Value)) {
            Error(QStringLiteral("КБК не может состоять из одних нулей"));
            return;
        }
        if (!Value.startsWith(u"182108"))
            Warning(QStringLiteral("коды госпошлины начинаются с 182 1 08, проверьте КБК по странице суда"));
    }

    void Oktmo()
    {
        if (!NeedDigits())
            return;
        if (Value.size() != 8 && Value.size() != 11) {
            Error(QStringLiteral("в ОКТМО 8 или 11 цифр, а здесь %1").arg(Digits(Value.size())));
            return;
        }
        if (AllZeros(Value))
            Error(QStringLiteral("ОКТМО не может состоять из одних нулей"));
    }

    void Uin()
    {
        // «0» stands for no УИН and would fail the length test below.
        if (Value == u"0")
            return;
        if (!NeedDigits())
            return;
        if (Value.size() != 20 && Value.size() != 25) {
            Error(QStringLiteral("УИН — «0» или 20 либо 25 цифр, а здесь %1").arg(Digits(Value.size())));
            return;
        }
        if (!IsUinValid(Value))
            Error(QStringLiteral("не сходится контрольная цифра, в УИН ошибка"));
    }

    void DrawerStatus()
    {
        if (!NeedDigits())
            return;
        if (Value.size() != 2)
            Error(QStringLiteral("статус плательщика — 2 цифры, а здесь %1").arg(Digits(Value.size())));
    }

    // Looks at length only, not at content. The limits passed in equal those of the QR table,
    // where a longer value is an error because these codes may not be shortened.
    void MaxLength(int length, const QString &what)
    {
        if (Value.size() > length)
            Error(QStringLiteral("%1 — не длиннее %2, а здесь %3").arg(what, Characters(length), Characters(Value.size())));
    }

    void DocDate()
    {
        if (Value == u"0")
            return;
        // An impossible date such as 31.02.2026 is refused as well, since QDate finds it invalid.
        if (!QDate::fromString(Value, QStringLiteral("dd.MM.yyyy")).isValid())
            Error(QStringLiteral("дата документа — «0» или дата вида ДД.ММ.ГГГГ"));
    }

    void Name()
    {
        // Only the payee's name goes into the QR field Name; the payer's is split into parts that
        // have no limit.
        if (Kind == K::Payee)
            LongerThanQr(QStringLiteral("Name"));
        // The QR text splits the name at spaces, so one word would leave the first name empty.
        if (Kind == K::PayerPerson && !Value.contains(u' '))
            Warning(QStringLiteral("нужны фамилия, имя и отчество (если есть), а здесь одно слово"));
    }

    void BankName() { LongerThanQr(QStringLiteral("BankName")); }

    const K Kind;
    const F Field;
    const QString &Written;
    const QString Value;

private:
    // The QR text shortens such a value at a word; its note names the same limit.
    void LongerThanQr(const QString &key)
    {
        // The key must be in the table: a limit of 0 would make every value too long.
        const int limit = PaymentQrMaxLength(key);
        if (Value.size() > limit)
            Warning(QStringLiteral("%1, а поле QR-кода вмещает не больше %2: в коде текст будет сокращён по слову")
                        .arg(Characters(Value.size()), Characters(limit)));
    }

    void Add(TFaultSeverity severity, const QString &problem)
    {
        // All three texts go into one arg() call, so a «%1» typed in a value is not taken for a
        // placeholder. The final point is added here, so problems come without one.
        Out.push_back({Field, severity,
                       QStringLiteral("%1 «%2»: %3.").arg(FieldTitle(Kind, Field), Written.trimmed(), problem)});
    }

    TRequisiteFaults &Out;
};

} // namespace

// A value that normalises to nothing yields no faults: absence is judged by CheckRequisites, which
// goes through the mandatory fields. The БИК matters only for the two account fields.
TRequisiteFaults CheckRequisiteField(TRequisitesKind kind, TRequisiteField field, const QString &written,
                                     const QString &bic)
{
    TRequisiteFaults faults;
    TFieldChecker check(kind, field, written, faults);
    if (check.Value.isEmpty())
        return faults;
    switch (field) {
    case F::Name: check.Name(); break;
    case F::PersonalAcc:
    case F::CorrespAcc: check.Account(bic); break;
    case F::BankName: check.BankName(); break;
    case F::BIC: check.Bic(); break;
    case F::INN: check.Inn(); break;
    case F::KPP: check.Kpp(); break;
    case F::CBC: check.Cbc(); break;
    case F::OKTMO: check.Oktmo(); break;
    case F::DrawerStatus: check.DrawerStatus(); break;
    case F::PaytReason: check.MaxLength(2, QStringLiteral("основание платежа")); break;
    case F::TaxPeriod: check.MaxLength(10, QStringLiteral("налоговый период")); break;
    case F::DocNo: check.MaxLength(15, QStringLiteral("номер документа")); break;
    case F::DocDate: check.DocDate(); break;
    case F::UIN: check.Uin(); break;
    // No rule applies to an address.
    case F::Address: break;
    }
    return faults;
}

TRequisiteFaults CheckRequisites(const TRequisites &requisites)
{
    TRequisiteFaults faults;
    const QString &bic = requisites[F::BIC].Written;
    for (F field : FieldsOf(requisites.Kind)) {
        if (!requisites.Has(field))
            continue;
        TRequisiteFaults one = CheckRequisiteField(requisites.Kind, field, requisites[field].Written, bic);
        faults.insert(faults.end(), one.begin(), one.end());
    }
    for (F field : MandatoryFields(requisites.Kind))
        if (!requisites.Has(field))
            faults.push_back({field, TFaultSeverity::Error,
                              QStringLiteral("%1: нет в реквизитах.").arg(FieldTitle(requisites.Kind, field))});
    return faults;
}

TRequisiteFaults CheckRequisites(const TRecognisedRequisites &recognised)
{
    TRequisiteFaults faults;
    const TRequisitesKind kind = recognised.Requisites.Kind;
    for (const TRequisiteAmbiguity &a : recognised.Ambiguities) {
        QStringList quoted;
        for (const QString &w : a.Written)
            quoted << QStringLiteral("«%1»").arg(w.trimmed());
        faults.push_back({a.Field, TFaultSeverity::Error,
                          QStringLiteral("%1: в тексте несколько значений — %2; оставьте одно.")
                              .arg(FieldTitle(kind, a.Field), quoted.join(QStringLiteral(" и ")))});
    }
    // The temporary list lives through the loop, so its faults can be moved out.
    for (TRequisiteFault &f : CheckRequisites(recognised.Requisites)) {
        bool ambiguous = false;
        for (const TRequisiteAmbiguity &a : recognised.Ambiguities)
            ambiguous = ambiguous || a.Field == f.Field;
        if (!ambiguous) // an ambiguous field is empty, but it is not missing
            faults.push_back(std::move(f));
    }
    return faults;
}

bool HasErrors(const TRequisiteFaults &faults)
{
    // An empty list, or one of warnings alone, gives false.
    for (const TRequisiteFault &f : faults)
        if (f.Severity == TFaultSeverity::Error)
            return true;
    return false;
}
