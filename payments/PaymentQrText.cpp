/*
 * Builds the text of a payment QR code and splits such a text back into fields. Each value passes
 * through one composer, which replaces separators and breaks, checks the length and appends the
 * pair, so the order of the calls is the order of the fields. Notes and errors gather in the
 * shared result while composing goes on, and the text is handed over only when no error was found.
 * The length table also serves the requisite checks, which warn of a cut beforehand.
 */
#include "payments/PaymentQrText.h"

#include <QStringBuilder>

#include <algorithm>

namespace {

using F = TRequisiteField;

struct TKeyLength {
    QStringView Key; // its size known at compile time: no strlen per look-up
    int Length;
};

// ГОСТ Р 56042-2014. The payer's name and address fields have no limit there.
constexpr TKeyLength MaxLengths[] = {
    {u"Name", 160},       {u"PersonalAcc", 20}, {u"BankName", 45},  {u"BIC", 9},
    {u"CorrespAcc", 20},  {u"Sum", 18},         {u"Purpose", 210},  {u"PayeeINN", 12},
    {u"PayerINN", 12},    {u"DrawerStatus", 2}, {u"KPP", 9},        {u"CBC", 20},
    {u"OKTMO", 11},       {u"PaytReason", 2},   {u"TaxPeriod", 10}, {u"DocNo", 15},
    {u"DocDate", 10},     {u"TaxPaytKind", 2},
};

// Texts may be cut at a word; a code cut short would be another code.
bool MayBeShortened(const QString &key)
{
    return key == u"Name" || key == u"BankName" || key == u"Purpose";
}

QString ShortenAtWord(const QString &value, int length)
{
    if (value.size() <= length)
        return value;
    qsizetype cut = length;
    // A space just past the limit means the cut already falls at a word's end. Otherwise it moves
    // back to the last space: «аб вгд еж» cut to 5 gives «аб», to 6 «аб вгд». A first word longer
    // than the limit is cut inside.
    if (value[length] != u' ') {
        const qsizetype space = value.lastIndexOf(u' ', length - 1);
        if (space > 0)
            cut = space;
    }
    QString out = value.left(cut);
    // A separator left hanging at the end is dropped too, so the result may be shorter than the
    // cut.
    while (!out.isEmpty() && QStringView(u" ,;:-–—/(").contains(out.back()))
        out.chop(1);
    return out;
}

class TComposer {
public:
    explicit TComposer(TPaymentQrText &out) : Out(out)
    {
        Text.reserve(640); // the largest texts a payment makes, without regrowing
        Text += QStringLiteral("ST00012");
    }

    void Field(const QString &key, QString value, const QString &title)
    {
        if (value.isEmpty())
            return;
        if (value.contains(u'|')) {
            // Replacements go one character for one, so they do not alter the length tested below.
            value.replace(u'|', u'/');
            Out.Notes << QStringLiteral("%1: знак «|» разделяет поля QR-кода и заменён на «/».").arg(title);
        }
        // Only a value with a break is copied to change it.
        const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r' || c == u'\t'; };
        if (std::any_of(value.cbegin(), value.cend(), isBreak))
            for (QChar &c : value)
                if (isBreak(c))
                    c = u' ';
        const int length = PaymentQrMaxLength(key);
        if (length > 0 && value.size() > length) {
            // The field is left out, but composing goes on to find the other faults; the error
            // then withholds the whole text.
            if (!MayBeShortened(key)) {
                Out.Errors << QStringLiteral("%1 «%2»: в QR-коде это поле не длиннее %3 знаков.")
                                  .arg(title, value, QString::number(length));
                return;
            }
            value = ShortenAtWord(value, length);
            Out.Notes << QStringLiteral("Поле «%1» QR-кода вмещает не больше %2 знаков, и текст в коде сокращён по слову: «%3».")
                             .arg(title, QString::number(length), value);
        }
        Text += u'|' % key % u'=' % value;
    }

    QString Text;

private:
    TPaymentQrText &Out;
};

} // namespace

int PaymentQrMaxLength(const QString &key)
{
    for (const TKeyLength &k : MaxLengths)
        if (key == k.Key)
            return k.Length;
    // Names such as LastName are not in the table, and Field() takes 0 as no limit.
    return 0;
}

TPaymentQrText ComposePaymentQrText(const TPaymentQrRequest &request)
{
    TPaymentQrText out;
    const TRequisites &payee = request.Payee;
    // Missing fields are reported here because Field() silently skips an empty value.
    for (F field : {F::Name, F::PersonalAcc, F::BankName, F::BIC, F::CorrespAcc})
        if (!payee.Has(field))
            out.Errors << QStringLiteral("%1: нет в реквизитах, а без него QR-код не строится.")
                              .arg(FieldTitle(TRequisitesKind::Payee, field));
    TComposer qr(out);
    const auto payeeField = [&](F field) {
        qr.Field(PayeeQrKey(field), payee.Value(field), FieldTitle(TRequisitesKind::Payee, field));
    };
    for (F field : {F::Name, F::PersonalAcc, F::BankName, F::BIC, F::CorrespAcc})
        payeeField(field);
    // Whole kopecks without a point: 11500.50 roubles are written as 1150050.
    if (request.SumKopecks > 0)
        qr.Field(QStringLiteral("Sum"), QString::number(request.SumKopecks), QStringLiteral("Сумма"));
    qr.Field(QStringLiteral("Purpose"), request.Purpose.simplified(), QStringLiteral("Назначение платежа"));
    for (F field : {F::INN, F::KPP, F::CBC, F::OKTMO})
        payeeField(field);
    for (const TBudgetIndicator &item : request.Indicators.Items)
        if (item.Source != TIndicatorSource::Default)
            qr.Field(PayeeQrKey(item.Field), item.Value, FieldTitle(TRequisitesKind::Payee, item.Field));
    payeeField(F::UIN);
    // A name of one word leaves the other parts empty, and Field() skips them.
    const TPersonName name = SplitFullName(request.Payer.FullName);
    qr.Field(QStringLiteral("LastName"), name.LastName, QStringLiteral("Фамилия плательщика"));
    qr.Field(QStringLiteral("FirstName"), name.FirstName, QStringLiteral("Имя плательщика"));
    qr.Field(QStringLiteral("MiddleName"), name.MiddleName, QStringLiteral("Отчество плательщика"));
    qr.Field(QStringLiteral("PayerAddress"), request.Payer.Address.simplified(), QStringLiteral("Адрес плательщика"));
    qr.Field(QStringLiteral("PayerINN"), request.Payer.INN.trimmed(), QStringLiteral("ИНН плательщика"));
    if (out.Errors.isEmpty())
        out.Text = qr.Text;
    return out;
}

QString TParsedPaymentQr::Value(const QString &key) const
{
    for (const TPaymentQrField &f : Fields)
        if (f.Key == key)
            return f.Value;
    return QString();
}

// On a bad field the pairs already read are thrown away, so a caller gets all the fields or none;
// Encoding stays set.
TParsedPaymentQr ParsePaymentQrText(const QString &text)
{
    TParsedPaymentQr parsed;
    const QStringList parts = text.split(u'|');
    const QString &header = parts.front();
    // The size test comes first and keeps header[6] in range; split() gives at least one part even
    // for empty text.
    if (header.size() != 7 || !header.startsWith(u"ST0001") || !QStringView(u"123").contains(header[6])) {
        parsed.Error = QStringLiteral("текст не начинается с заголовка ST0001 и цифры кодировки");
        return parsed;
    }
    parsed.Encoding = header[6];
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Only an empty last part is forgiven; «||» in the middle makes a part without «=» and is
        // an error.
        if (parts[i].isEmpty() && i + 1 == parts.size())
            break; // a closing separator
        const qsizetype eq = parts[i].indexOf(u'=');
        if (eq <= 0) {
            parsed.Error = QStringLiteral("поле %1 «%2» не вида Ключ=Значение").arg(i).arg(parts[i]);
            parsed.Fields.clear();
            return parsed;
        }
        parsed.Fields.push_back({parts[i].left(eq), parts[i].mid(eq + 1)});
    }
    return parsed;
}
