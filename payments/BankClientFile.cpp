/*
 * Writes payment orders as bank-client exchange text and parses such text back into key and value
 * pairs. Lines collect in one pending string, which is encoded and sent to the device once per
 * order. The header goes out with the first order, or with the closing line when no order came;
 * the closing line has to come last, because the reader stops there and reports an error when it
 * is absent. The reader walks the lines once, and a pointer to the open document decides where
 * each pair is stored.
 */
#include "payments/BankClientFile.h"

#include "payments/PaymentSum.h"
#include "payments/TextDecoding.h"

#include <QIODevice>
#include <QStringBuilder>

namespace {

using F = TRequisiteField;

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// «ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области, г. Тула»: the bank
// in Банк1, its town in Банк2, as payment orders print them.
std::pair<QString, QString> BankAndTown(const QString &bankName)
{
    // The last match is taken, so an earlier «, г. » stays in the bank's name.
    const qsizetype at = bankName.lastIndexOf(QStringLiteral(", г. "));
    if (at < 0)
        return {bankName, QString()};
    // Skipping two characters drops the comma and the space but keeps «г. », so «Банк, г. Тула»
    // gives «Банк» and «г. Тула».
    return {bankName.left(at).trimmed(), bankName.mid(at + 2).trimmed()};
}

bool HasLineBreak(QStringView value)
{
    for (const QChar c : value)
        if (c == u'\n' || c == u'\r')
            return true;
    return false;
}

// The format is one Key=Value a line: a line break inside a value would start a new key.
// Values without one, nearly all, are not copied: a batch writes millions.
QString OneLine(const QString &value)
{
    if (!HasLineBreak(value))
        return value;
    QString out = value;
    // Each break character becomes one space, so CR LF leaves two and the length does not change.
    for (QChar &c : out)
        if (c == u'\n' || c == u'\r')
            c = u' ';
    return out;
}

} // namespace

// The device is held by reference and must outlive the writer.
TBankClientWriter::TBankClientWriter(QIODevice &out, TBankClientHeader header, qint64 firstNumber)
    : Out_(out), Header_(std::move(header)), NextNumber_(firstNumber)
{
}

void TBankClientWriter::Line(const QString &key, const QString &value)
{
    // One append of the whole line: a batch writes some forty lines per order.
    Pending_ += key % u'=' % OneLine(value) % u"\r\n";
}

// A short write counts as a failure too. Ok_ is never set back to true, so one check after the
// batch covers every block.
void TBankClientWriter::Flush()
{
    const QByteArray bytes = EncodeWindows1251(Pending_, &Lost_);
    Pending_.resize(0); // keeps the capacity for the next order
    if (Out_.write(bytes) != bytes.size())
        Ok_ = false;
}

void TBankClientWriter::WriteHeader()
{
    HeaderDone_ = true;
    // Added directly because this line has no «=»; the reader compares it exactly.
    Pending_ += QStringLiteral("1CClientBankExchange\r\n");
    Line(QStringLiteral("ВерсияФормата"), QStringLiteral("1.03"));
    Line(QStringLiteral("Кодировка"), QStringLiteral("Windows"));
    Line(QStringLiteral("Отправитель"), Header_.Sender);
    Line(QStringLiteral("Получатель"), Header_.Receiver);
    Line(QStringLiteral("ДатаСоздания"), Header_.Created.date().toString(DateFormat));
    Line(QStringLiteral("ВремяСоздания"), Header_.Created.time().toString(QStringLiteral("hh:mm:ss")));
    Line(QStringLiteral("ДатаНачала"), Header_.PeriodStart.toString(DateFormat));
    Line(QStringLiteral("ДатаКонца"), Header_.PeriodEnd.toString(DateFormat));
    Line(QStringLiteral("РасчСчет"), Header_.PayerAccount);
    Line(QStringLiteral("Документ"), QStringLiteral("Платежное поручение"));
}

QStringList TBankClientWriter::Write(const TPaymentOrder &order)
{
    if (!HeaderDone_)
        WriteHeader();
    // The number is used up even if the device then fails, so NextNumber() is where a following
    // writer can continue.
    const qint64 number = NextNumber_++;
    const TPayerOrganisation &payer = order.Payer;
    const TRequisites &payee = order.Payee;
    const auto [payerBank, payerTown] = BankAndTown(payer.BankName);
    const auto [payeeBank, payeeTown] = BankAndTown(payee.Value(F::BankName));
    QString uin = order.Uin.isEmpty() ? payee.Value(F::UIN) : order.Uin;
    if (uin.isEmpty())
        uin = QStringLiteral("0");

    Line(QStringLiteral("СекцияДокумент"), QStringLiteral("Платежное поручение"));
    Line(QStringLiteral("Номер"), QString::number(number));
    // The text is remade only when the date changes. The emptiness test covers a first order with
    // a null date, which would equal the initial OrderDate_.
    if (order.Date != OrderDate_ || OrderDateText_.isEmpty()) {
        OrderDate_ = order.Date;
        OrderDateText_ = order.Date.toString(DateFormat);
    }
    Line(QStringLiteral("Дата"), OrderDateText_);
    Line(QStringLiteral("Сумма"), SumWithPoint(order.SumKopecks));
    Line(QStringLiteral("ПлательщикСчет"), payer.Account);
    Line(QStringLiteral("Плательщик"), payer.Name);
    Line(QStringLiteral("ПлательщикИНН"), payer.INN);
    Line(QStringLiteral("Плательщик1"), payer.Name);
    Line(QStringLiteral("ПлательщикРасчСчет"), payer.Account);
    Line(QStringLiteral("ПлательщикБанк1"), payerBank);
    Line(QStringLiteral("ПлательщикБанк2"), payerTown);
    Line(QStringLiteral("ПлательщикБИК"), payer.BIC);
    Line(QStringLiteral("ПлательщикКорсчет"), payer.CorrespAcc);
    Line(QStringLiteral("ПолучательСчет"), payee.Value(F::PersonalAcc));
    Line(QStringLiteral("Получатель"), payee.Value(F::Name));
    Line(QStringLiteral("ПолучательИНН"), payee.Value(F::INN));
    Line(QStringLiteral("Получатель1"), payee.Value(F::Name));
    Line(QStringLiteral("ПолучательРасчСчет"), payee.Value(F::PersonalAcc));
    Line(QStringLiteral("ПолучательБанк1"), payeeBank);
    Line(QStringLiteral("ПолучательБанк2"), payeeTown);
    Line(QStringLiteral("ПолучательБИК"), payee.Value(F::BIC));
    Line(QStringLiteral("ПолучательКорсчет"), payee.Value(F::CorrespAcc));
    Line(QStringLiteral("ВидОплаты"), QStringLiteral("01"));
    Line(QStringLiteral("Очередность"), QStringLiteral("5"));
    Line(QStringLiteral("НазначениеПлатежа"), order.Purpose);
    Line(QStringLiteral("Код"), uin);
    Line(QStringLiteral("СтатусСоставителя"), order.Indicators.Value(F::DrawerStatus));
    // An entrepreneur or a person (a 12-digit ИНН) has no КПП: field 102 is «0» whatever the block says.
    const bool noKpp = payer.INN.size() == 12 || payer.KPP.isEmpty();
    Line(QStringLiteral("ПлательщикКПП"), noKpp ? QStringLiteral("0") : payer.KPP);
    Line(QStringLiteral("ПолучательКПП"), payee.Value(F::KPP));
    Line(QStringLiteral("ПоказательКБК"), payee.Value(F::CBC));
    Line(QStringLiteral("ОКАТО"), payee.Value(F::OKTMO)); // the field keeps its old name and carries the ОКТМО
    Line(QStringLiteral("ПоказательОснования"), order.Indicators.Value(F::PaytReason));
    Line(QStringLiteral("ПоказательПериода"), order.Indicators.Value(F::TaxPeriod));
    Line(QStringLiteral("ПоказательНомера"), order.Indicators.Value(F::DocNo));
    Line(QStringLiteral("ПоказательДаты"), order.Indicators.Value(F::DocDate));
    Pending_ += QStringLiteral("КонецДокумента\r\n");
    Flush();
    // Counts the blocks composed; whether the device took them is told by Ok().
    ++Written_;
    QStringList notes;
    // Said only when a КПП is really dropped: an empty one or «0» loses nothing by the «0» written
    // above.
    if (payer.INN.size() == 12 && !payer.KPP.isEmpty() && payer.KPP != u"0")
        notes << QStringLiteral("ИНН плательщика %1 из 12 цифр — у предпринимателя и у человека КПП нет: "
                                "в поле 102 (КПП плательщика) записан «0», КПП %2 из реквизитов не использован.")
                     .arg(payer.INN, payer.KPP);
    if (!Lost_.isEmpty()) {
        notes << QStringLiteral("Платёжное поручение № %1: знаков «%2» нет в кодировке windows-1251, они заменены на «?».")
                     .arg(QString::number(number), Lost_);
        Lost_.clear();
    }
    return notes;
}

// May be called repeatedly: the flag lets the closing line out once. Call it after the last order,
// since the reader ignores whatever follows that line.
void TBankClientWriter::Finish()
{
    if (Finished_)
        return;
    Finished_ = true;
    if (!HeaderDone_)
        WriteHeader();
    Pending_ += QStringLiteral("КонецФайла\r\n");
    Flush();
    Lost_.clear();
}

namespace {

// With a repeated key the first value wins; an absent key and an empty value look the same to the
// caller.
QString FindValue(const TBankClientFields &fields, const QString &key)
{
    for (const auto &[k, v] : fields)
        if (k == key)
            return v;
    return QString();
}

} // namespace

QString TBankClientDocument::Value(const QString &key) const
{
    return FindValue(Fields, key);
}

QString TBankClientFile::HeaderValue(const QString &key) const
{
    return FindValue(Header, key);
}

// On an error the header pairs and documents read so far stay in the result, so Error has to be
// looked at before they are used.
TBankClientFile ReadBankClientFile(const QByteArray &bytes)
{
    TBankClientFile file;
    const QString text = DecodeText(bytes).Text;
    QStringList lines = text.split(u'\n');
    // Text ending in a newline splits into one extra empty piece, which would otherwise fail as a
    // line without «=». Only one is removed.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        else
            file.CrLf = false;
    }
    // Empty input leaves no lines at all, so the emptiness test has to stand before front().
    if (lines.isEmpty() || lines.front() != u"1CClientBankExchange") {
        file.Error = QStringLiteral("первая строка не 1CClientBankExchange");
        return file;
    }
    TBankClientDocument *document = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line == u"КонецФайла")
            return file;
        if (line == u"КонецДокумента") {
            if (!document) {
                file.Error = QStringLiteral("строка %1: КонецДокумента вне документа").arg(i + 1);
                return file;
            }
            document = nullptr;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Refuses a missing «=» and an empty key alike, and so a blank line in the middle too.
        if (eq <= 0) {
            file.Error = QStringLiteral("строка %1 «%2» не вида Ключ=Значение").arg(i + 1).arg(line);
            return file;
        }
        // Split at the first «=», so a value may hold more of them: «Код=a=b» gives «a=b».
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (key == u"СекцияДокумент") {
            if (document) {
                file.Error = QStringLiteral("строка %1: новый документ до КонецДокумента").arg(i + 1);
                return file;
            }
            file.Documents.push_back({value, {}});
            // Taken after push_back, which may move the vector's elements. No older pointer is in
            // use then, as a new section is refused while a document is open.
            document = &file.Documents.back();
            continue;
        }
        // Pairs outside a document, even those between two blocks, join the header.
        if (document)
            document->Fields.emplace_back(key, value);
        else
            file.Header.emplace_back(key, value);
    }
    file.Error = QStringLiteral("нет строки КонецФайла");
    return file;
}
