// Payment orders for a bank client: the exchange text written order by order
// in windows-1251 with CRLF, read back block by block; the budget indicators
// it carries and their notice; the sums.
#include "payments/BankClientFile.h"
#include "payments/PaymentSum.h"
#include "payments/RequisitesRecognition.h"
#include "payments/TextDecoding.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

namespace {

using F = TRequisiteField;

TRequisites Recognised(const QString &fixture, TRequisitesKind kind)
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/requisites/") + fixture);
    // qFatal ends the whole program, because QVERIFY returns without a value and cannot stand in a
    // function that has to return one.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(fixture));
    return RecogniseRequisites(DecodeText(file.readAll()).Text, kind).Requisites;
}

TBankClientHeader Header()
{
    TBankClientHeader h;
    h.Sender = QStringLiteral("Госпошлина");
    h.Created = QDateTime(QDate(2026, 4, 2), QTime(9, 30, 5));
    h.PeriodStart = h.PeriodEnd = QDate(2026, 4, 2);
    h.PayerAccount = QStringLiteral("40702810938000000001");
    return h;
}

// Builds an order for the given kopecks, with payer and payee read from fixtures. Payee has to be
// filled before Indicators, which are resolved from it; the empty second argument gives nothing by
// hand, so what the court's text lacks falls to the defaults.
TPaymentOrder Order(qint64 kopecks)
{
    TPaymentOrder order;
    order.Date = QDate(2026, 4, 2);
    order.SumKopecks = kopecks;
    order.Payer = PayerOrganisationFrom(Recognised(QStringLiteral("payer-organisation.txt"),
                                                   TRequisitesKind::PayerOrganisation));
    order.Payee = Recognised(QStringLiteral("court-block.txt"), TRequisitesKind::Payee);
    order.Purpose = QStringLiteral("Госпошлина за иск к ИП Петрову, дело № 2-15/2026");
    order.Indicators = ResolveBudgetIndicators(order.Payee, TRequisites());
    return order;
}

} // namespace

class TestBankClientFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writtenAndReadBack()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Numbering starts at the given 41 and goes up by one per order: three orders take 41, 42
        // and 43, and NextNumber() then stands at 44.
        TBankClientWriter writer(buffer, Header(), 41);
        // The sums try the kopeck formatting: 1235400 is written 12354.00, 50 needs a leading zero
        // as 0.50, and 30000000 keeps its two decimals as 300000.00. Write() answers with notes on
        // values it had to change or leave out, and these orders have none.
        for (qint64 kopecks : {qint64(1235400), qint64(50), qint64(30000000)})
            QVERIFY(writer.Write(Order(kopecks)).isEmpty());
        writer.Finish();
        QVERIFY(writer.Ok());
        QCOMPARE(writer.NextNumber(), 44);

        const QByteArray bytes = buffer.data();
        // windows-1251, not UTF-8; every line ends CR LF, the last one too.
        QCOMPARE(DecodeText(bytes).Encoding, TTextEncoding::Windows1251);
        // The key is spelled as raw bytes, so the encoder is not checked against itself; the
        // reader finds it below as ВерсияФормата. A hex escape runs on over any hex digits after
        // it, and here each one is ended by a backslash or an equals sign.
        QVERIFY(bytes.startsWith("1CClientBankExchange\r\n\xC2\xE5\xF0\xF1\xE8\xFF\xD4\xEE\xF0\xEC\xE0\xF2\xE0=1.03\r\n"));
        QVERIFY(bytes.endsWith(EncodeWindows1251(u"КонецДокумента\r\nКонецФайла\r\n")));
        // Equal counts mean that no LF stands without its CR; one bare LF would make the first
        // count larger.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

        const TBankClientFile file = ReadBankClientFile(bytes);
        QVERIFY2(file.Error.isEmpty(), qPrintable(file.Error));
        QVERIFY(file.CrLf);
        QCOMPARE(file.HeaderValue(QStringLiteral("ВерсияФормата")), QStringLiteral("1.03"));
        QCOMPARE(file.HeaderValue(QStringLiteral("Кодировка")), QStringLiteral("Windows"));
        QCOMPARE(file.HeaderValue(QStringLiteral("Отправитель")), QStringLiteral("Госпошлина"));
        QCOMPARE(file.HeaderValue(QStringLiteral("ДатаСоздания")), QStringLiteral("02.04.2026"));
        QCOMPARE(file.HeaderValue(QStringLiteral("ВремяСоздания")), QStringLiteral("09:30:05"));
        QCOMPARE(file.HeaderValue(QStringLiteral("РасчСчет")), QStringLiteral("40702810938000000001"));
        QCOMPARE(file.HeaderValue(QStringLiteral("Документ")), QStringLiteral("Платежное поручение"));

        // QCOMPARE leaves the function when it fails, so the indexing below is reached only with
        // exactly three documents.
        QCOMPARE(file.Documents.size(), std::size_t(3));
        const QStringList numbers = {"41", "42", "43"}, sums = {"12354.00", "0.50", "300000.00"};
        for (std::size_t i = 0; i < 3; ++i) {
            const TBankClientDocument &d = file.Documents[i];
            QCOMPARE(d.Kind, QStringLiteral("Платежное поручение"));
            QCOMPARE(d.Value(QStringLiteral("Номер")), numbers[i]);
            QCOMPARE(d.Value(QStringLiteral("Сумма")), sums[i]);
        }
        const TBankClientDocument &d = file.Documents[0];
        // A failed QCOMPARE returns from the lambda only: the test is marked as failed, yet the
        // keys after it are still compared. The line reported is the one in the lambda, so the
        // differing values have to tell which key it was.
        const auto expect = [&](const char *key, const QString &value) {
            QCOMPARE(d.Value(QString::fromUtf8(key)), value);
        };
        expect("Дата", "02.04.2026");
        expect("ПлательщикСчет", "40702810938000000001");
        expect("ПлательщикРасчСчет", "40702810938000000001");
        expect("Плательщик1", "ООО «Ромашка»");
        expect("ПлательщикИНН", "7707083893");
        expect("ПлательщикБанк1", "ПАО Сбербанк");
        expect("ПлательщикБанк2", "г. Москва");
        expect("ПлательщикБИК", "044525225");
        expect("ПлательщикКорсчет", "30101810400000000225");
        expect("ПолучательСчет", "03100643000000018500");
        expect("ПолучательРасчСчет", "03100643000000018500");
        expect("Получатель1", "Казначейство России (ФНС России)");
        expect("ПолучательИНН", "7727406020");
        expect("ПолучательБанк1", "ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области");
        expect("ПолучательБанк2", "г. Тула");
        expect("ПолучательБИК", "017003983");
        expect("ПолучательКорсчет", "40102810445370000059");
        expect("ВидОплаты", "01");
        expect("Очередность", "5");
        expect("НазначениеПлатежа", "Госпошлина за иск к ИП Петрову, дело № 2-15/2026");
        // Order() leaves Uin unset, and the key is then written as «0» instead of being left out;
        // valuesStayOnTheirLine shows it with a number set.
        expect("Код", "0");
        // The budget block: none of 101, 106–109 in the court's text, none set.
        expect("СтатусСоставителя", "01");
        expect("ПлательщикКПП", "773601001");
        expect("ПолучательКПП", "770801001");
        expect("ПоказательКБК", "18210803010011050110");
        expect("ОКАТО", "45382000");
        expect("ПоказательОснования", "0");
        expect("ПоказательПериода", "0");
        expect("ПоказательНомера", "0");
        expect("ПоказательДаты", "0");
    }

    // Each order is on the device once written: a batch of any size holds one.
    void streams()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TBankClientWriter writer(buffer, Header());
        // Construction writes nothing: the header goes out with the first order, or with Finish()
        // when there are no orders.
        QCOMPARE(buffer.size(), 0);
        writer.Write(Order(100));
        const qint64 afterOne = buffer.size();
        QVERIFY(buffer.data().endsWith("\r\n" + EncodeWindows1251(u"КонецДокумента\r\n")));
        writer.Write(Order(100));
        QVERIFY(buffer.size() > afterOne);
        // Both documents are complete here, but only Finish() writes the closing line, and the
        // reader reports its absence; a file broken off half way can be told by that.
        QCOMPARE(ReadBankClientFile(buffer.data()).Error, QStringLiteral("нет строки КонецФайла"));
    }

    // An empty batch still gives a readable file: with no order to bring the header out, Finish()
    // has to write it before the closing line.
    void noOrders()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TBankClientWriter writer(buffer, Header());
        writer.Finish();
        // A second Finish() must add nothing; otherwise the closing line counted at the end of
        // this test would be there twice.
        writer.Finish();
        const TBankClientFile file = ReadBankClientFile(buffer.data());
        QVERIFY(file.Error.isEmpty());
        QVERIFY(file.Documents.empty());
        QCOMPARE(file.HeaderValue(QStringLiteral("Кодировка")), QStringLiteral("Windows"));
        QCOMPARE(buffer.data().count("КонецФайла"), 0); // it is windows-1251, not UTF-8
        QCOMPARE(buffer.data().count(EncodeWindows1251(u"КонецФайла")), 1);
    }

    // A line break inside a value would start a new line of the exchange text, and КонецФайла
    // standing there would end the file in the middle of a document.
    void valuesStayOnTheirLine()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TBankClientWriter writer(buffer, Header(), 7);
        TPaymentOrder order = Order(100);
        // CR and LF become one space each, hence the two spaces in the value read back, and the
        // character that windows-1251 lacks becomes «?».
        order.Purpose = QStringLiteral("Госпошлина\r\nКонецФайла \u4E2D");
        order.Uin = QStringLiteral("18209965144380684245");
        const QStringList notes = writer.Write(order);
        QCOMPARE(notes, QStringList{QStringLiteral(
                            "Платёжное поручение № 7: знаков «\u4E2D» нет в кодировке windows-1251, они заменены на «?».")});
        writer.Finish();
        const TBankClientFile file = ReadBankClientFile(buffer.data());
        QVERIFY(file.Error.isEmpty());
        QCOMPARE(file.Documents[0].Value(QStringLiteral("НазначениеПлатежа")), QStringLiteral("Госпошлина  КонецФайла ?"));
        QCOMPARE(file.Documents[0].Value(QStringLiteral("Код")), QStringLiteral("18209965144380684245"));
    }

    // An entrepreneur's block may carry a КПП; field 102 of a 12-digit ИНН is «0» all the same.
    void entrepreneurHasNoKpp()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TBankClientWriter writer(buffer, Header());
        TPaymentOrder order = Order(300000);
        order.Payer = PayerOrganisationFrom(Recognised(QStringLiteral("payer-entrepreneur.txt"),
                                                       TRequisitesKind::PayerOrganisation));
        // These two lines check the fixture itself: without a КПП in the block, its absence from
        // the written file would prove nothing.
        QCOMPARE(order.Payer.INN, QStringLiteral("500100732259"));
        QCOMPARE(order.Payer.KPP, QStringLiteral("773601001"));
        const QStringList notes = writer.Write(order);
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes[0].contains(QStringLiteral("КПП 773601001 из реквизитов не использован")), qPrintable(notes[0]));
        writer.Finish();
        const TBankClientFile file = ReadBankClientFile(buffer.data());
        QVERIFY(file.Error.isEmpty());
        QCOMPARE(file.Documents[0].Value(QStringLiteral("ПлательщикИНН")), QStringLiteral("500100732259"));
        QCOMPARE(file.Documents[0].Value(QStringLiteral("ПлательщикКПП")), QStringLiteral("0"));
        QCOMPARE(file.Documents[0].Value(QStringLiteral("ПолучательКПП")), QStringLiteral("770801001"));
        // Digits are the same bytes in windows-1251 as in this source, so a plain literal finds
        // the number under whatever key it might stand.
        QVERIFY(!buffer.data().contains("773601001"));
    }

    void reader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("documents");
        QTest::newRow("LF") << "1CClientBankExchange\nA=1\nСекцияДокумент=Платежное поручение\nНомер=1\nКонецДокумента\nКонецФайла\n"
                            << "" << 1;
        QTest::newRow("not the format") << "Hello\nКонецФайла\n" << "первая строка не 1CClientBankExchange" << 0;
        QTest::newRow("line without =") << "1CClientBankExchange\nA\nКонецФайла\n" << "строка 2 «A» не вида Ключ=Значение" << 0;
        QTest::newRow("block not closed") << "1CClientBankExchange\nСекцияДокумент=X\nСекцияДокумент=Y\nКонецФайла\n"
                                          << "строка 3: новый документ до КонецДокумента" << 1;
    }
    void reader()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(int, documents);
        const TBankClientFile file = ReadBankClientFile(EncodeWindows1251(text));
        QCOMPARE(file.Error, error);
        QCOMPARE(int(file.Documents.size()), documents);
        // The rows without an error use LF alone, so CrLf must be false for them; a good row
        // written with CR LF would need its own expectation here.
        if (error.isEmpty())
            QVERIFY(!file.CrLf);
    }

    // A value comes from the payee's text first, then from what was given, and last from the
    // default; Source tells which of the three it was.
    void indicators()
    {
        TRequisites payee = Recognised(QStringLiteral("official-labels.txt"), TRequisitesKind::Payee);
        TRequisites given;
        given.Set(F::TaxPeriod, QStringLiteral("МС.04.2026")); // the court's «0» wins
        // The fixture states no DocNo, so the given 15 is used; DocDate is in neither place and
        // falls to the default «0».
        given.Set(F::DocNo, QStringLiteral("15"));
        const TBudgetIndicators b = ResolveBudgetIndicators(payee, given);
        QCOMPARE(b.Value(F::DrawerStatus), QStringLiteral("01"));
        QCOMPARE(b.Source(F::DrawerStatus), TIndicatorSource::PayeeText);
        QCOMPARE(b.Value(F::TaxPeriod), QStringLiteral("0"));
        QCOMPARE(b.Source(F::TaxPeriod), TIndicatorSource::PayeeText);
        QCOMPARE(b.Value(F::DocNo), QStringLiteral("15"));
        QCOMPARE(b.Source(F::DocNo), TIndicatorSource::Given);
        QCOMPARE(b.Value(F::DocDate), QStringLiteral("0"));
        QCOMPARE(b.Source(F::DocDate), TIndicatorSource::Default);
        const QString notice = BudgetIndicatorsNotice(b);
        QVERIFY(notice.contains(QStringLiteral("01.04.2026")));
        QVERIFY(notice.contains(QStringLiteral("не установлено")));
        // The end of the notice is compared together with the words that open the list, so DocDate
        // has to be the only indicator named there as a default.
        QVERIFY2(notice.endsWith(QStringLiteral("прежние обычные значения: Дата документа (поле 109) = 0.")),
                 qPrintable(notice));

        const TBudgetIndicators none;
        for (const TBudgetIndicator &item : none.Items)
            QCOMPARE(item.Source, TIndicatorSource::Default);
        QCOMPARE(none.Value(F::DrawerStatus), QStringLiteral("01"));
        QVERIFY(BudgetIndicatorsNotice(none).contains(QStringLiteral("Статус плательщика (поле 101) = 01; ")));
    }

    void sums_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("kopecks"); // -1: refused
        QTest::newRow("whole") << "11500" << qint64(1150000);
        QTest::newRow("grouped, comma") << "11 500,50" << qint64(1150050);
        QTest::newRow("no-break space, point") << "12\u00A0354.00" << qint64(1235400);
        QTest::newRow("roubles after it") << "250 000,00 руб." << qint64(25000000);
        QTest::newRow("rouble sign") << QStringLiteral("3\u2009000 ₽") << qint64(300000);
        QTest::newRow("two figures") << "3 000 / 5 000" << qint64(-1);
        // A single digit after the comma is tenths of a rouble: 0,5 is 50 kopecks, not 5.
        QTest::newRow("one decimal") << "0,5" << qint64(50);
        QTest::newRow("three decimals") << "1.234" << qint64(-1);
        QTest::newRow("zero") << "0,00" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("words") << "пять" << qint64(-1);
        // The limit is sixteen digits of roubles: the largest such sum times 100 is
        // 999999999999999900, within qint64's 9223372036854775807, while seventeen nines times 100
        // would overflow it.
        QTest::newRow("16 digits of roubles") << "9999999999999999" << qint64(999999999999999900);
        QTest::newRow("17 digits") << "10000000000000000" << qint64(-1);
    }
    void sums()
    {
        QFETCH(QString, text);
        QFETCH(qint64, kopecks);
        const std::optional<qint64> read = ReadSumKopecks(text);
        // A refused text stands as -1, which cannot be mistaken for an accepted sum, since zero
        // and negative amounts are refused too.
        QCOMPARE(read.value_or(-1), kopecks);
        if (read)
            QCOMPARE(ReadSumKopecks(SumWithPoint(*read)), read);
    }
};

// The guiless main starts a QCoreApplication, so these tests need no display. The .moc include
// after it is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestBankClientFile)
#include "tst_bankclientfile.moc"
