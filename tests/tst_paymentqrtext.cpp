// The payment QR code's text: its fields in their order, the sum in kopecks,
// the standard's lengths with cuts at a word, no separator inside a value,
// and the parser that reads it back.
#include "payments/PaymentQrText.h"
#include "payments/RequisitesRecognition.h"
#include "payments/TextDecoding.h"

#include <QFile>
#include <QTest>

namespace {

using F = TRequisiteField;

// Builds the payee the way the program does, by decoding and recognising a text, so a change in
// recognition can show up in these tests too. A fixture that cannot be opened stops the whole run,
// as there would be nothing to compose from.
TRequisites Payee(const QString &fixture = QStringLiteral("court-block.txt"))
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/requisites/") + fixture);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(fixture));
    return RecogniseRequisites(DecodeText(file.readAll()).Text, TRequisitesKind::Payee).Requisites;
}

// A complete request that composes without errors. Tests take a copy and change one part of it, so
// a different result can be put down to that part.
TPaymentQrRequest CourtRequest()
{
    TPaymentQrRequest request;
    request.Payee = Payee();
    // The sum is in kopecks: 1150050 is 11 500 roubles 50 kopecks, and it goes into the code as
    // this same whole number.
    request.SumKopecks = 1150050;
    request.Purpose = QStringLiteral("Госпошлина за подачу иска в суд");
    request.Payer = {QStringLiteral("Иванов Иван Иванович"), QStringLiteral("г. Тула, ул. Ленина, д. 1"),
                     QStringLiteral("500100732259")};
    return request;
}

} // namespace

// Tests the composer and the parser against each other. Requests built from CourtRequest are
// composed, then either compared as a literal string or read back by key, and the parser is also
// given short texts of its own, some of them faulty.
class TestPaymentQrText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeText()
    {
        const TPaymentQrText qr = ComposePaymentQrText(CourtRequest());
        QVERIFY(qr.Errors.isEmpty());
        // The whole string is compared, so the order of the fields is fixed as well as their
        // values. The payer's full name is given in one piece and comes out as three fields.
        QCOMPARE(qr.Text, QStringLiteral(
            "ST00012|Name=Казначейство России (ФНС России)|PersonalAcc=03100643000000018500"
            "|BankName=ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской|BIC=017003983"
            "|CorrespAcc=40102810445370000059|Sum=1150050|Purpose=Госпошлина за подачу иска в суд"
            "|PayeeINN=7727406020|KPP=770801001|CBC=18210803010011050110|OKTMO=45382000"
            "|LastName=Иванов|FirstName=Иван|MiddleName=Иванович|PayerAddress=г. Тула, ул. Ленина, д. 1"
            "|PayerINN=500100732259"));
        // Only the bank's name is too long in this request; a second note would mean that another
        // field had been altered.
        QCOMPARE(qr.Notes.size(), 1);
        // The limit is the one figure: not the length the cut at a word happened to leave (44).
        QCOMPARE(qr.Notes[0], QStringLiteral("Поле «Банк получателя» QR-кода вмещает не больше 45 знаков, и текст "
                                             "в коде сокращён по слову: «ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской»."));
    }

    // The indicators the court's text has are written after the ОКТМО; the
    // ones no one set are not, since their values are not established.
    void indicators()
    {
        TPaymentQrRequest request = CourtRequest();
        request.Payee = Payee(QStringLiteral("official-labels.txt"));
        TRequisites given;
        given.Set(F::DocNo, QStringLiteral("12"));
        // Joins the indicators found in the court's text with those given by hand; here DocNo=12
        // is given, and the rest of the expected ones come without being given.
        request.Indicators = ResolveBudgetIndicators(request.Payee, given);
        // An empty payer adds no fields, which leaves the indicators at the very end of the text
        // where endsWith can check them.
        request.Payer = {};
        const QString text = ComposePaymentQrText(request).Text;
        QVERIFY2(text.endsWith(QStringLiteral(
                     "|OKTMO=45382000|DrawerStatus=01|PaytReason=0|TaxPeriod=0|DocNo=12|UIN=0")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("DocDate")));
    }

    void kopecks_data()
    {
        QTest::addColumn<qint64>("kopecks");
        QTest::addColumn<QString>("field");
        // The separators on both sides are part of what is searched for, so a longer number that
        // merely starts with these digits would not match.
        QTest::newRow("whole roubles") << qint64(1150000) << "|Sum=1150000|";
        QTest::newRow("fifty kopecks") << qint64(50) << "|Sum=50|";
        // A zero sum leaves the field out instead of writing Sum=0: the purpose follows the
        // treasury account directly.
        QTest::newRow("none") << qint64(0) << "|CorrespAcc=40102810445370000059|Purpose=";
    }
    void kopecks()
    {
        QFETCH(qint64, kopecks);
        QFETCH(QString, field);
        TPaymentQrRequest request = CourtRequest();
        request.SumKopecks = kopecks;
        QVERIFY(ComposePaymentQrText(request).Text.contains(field));
    }

    void shortening_data()
    {
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("expected");
        const QString words = QStringLiteral("Государственная пошлина за подачу искового заявления ").repeated(5);
        // The phrase has 53 characters with its closing space, 265 in five copies. Position 210
        // falls inside the fourth «заявления», and the last space before it is at 201, so 201
        // characters ending in «искового» are expected.
        QTest::newRow("at a word") << words << words.left(210).left(words.left(210).lastIndexOf(u' '));
        const QString oneWord = QString(250, u'ж');
        // With no space to cut at, the value is cut at the limit itself, 250 letters down to 210.
        QTest::newRow("one long word") << oneWord << oneWord.left(210);
        QTest::newRow("the limit exactly") << QString(210, u'ж') << QString(210, u'ж');
    }
    void shortening()
    {
        QFETCH(QString, purpose);
        QFETCH(QString, expected);
        TPaymentQrRequest request = CourtRequest();
        request.Purpose = purpose;
        const TPaymentQrText qr = ComposePaymentQrText(request);
        const QString got = ParsePaymentQrText(qr.Text).Value(QStringLiteral("Purpose"));
        QCOMPARE(got, expected.trimmed());
        QVERIFY(got.size() <= 210);
        // The bank's name has a note of its own in this request, so the purpose's note is searched
        // for instead of being taken by position.
        const bool noted = std::any_of(qr.Notes.begin(), qr.Notes.end(), [](const QString &n) {
            return n.startsWith(QStringLiteral("Поле «Назначение платежа» QR-кода вмещает не больше 210 знаков, "
                                               "и текст в коде сокращён по слову"));
        });
        // A value of exactly 210 characters passes unchanged and without a note; a note is due
        // from 211.
        QCOMPARE(noted, purpose.size() > 210);
    }

    void separatorNeverInAValue()
    {
        TPaymentQrRequest request = CourtRequest();
        request.Purpose = QStringLiteral("Пошлина | дело 2-15/2026");
        request.Payer.Address = QStringLiteral("г. Тула|ул. Ленина");
        const TPaymentQrText qr = ComposePaymentQrText(request);
        QVERIFY(qr.Errors.isEmpty());
        QCOMPARE(qr.Notes.size(), 3); // the bank's name, the purpose, the address
        const TParsedPaymentQr parsed = ParsePaymentQrText(qr.Text);
        QVERIFY(parsed.Error.isEmpty());
        // The separator inside a value is replaced by a slash, and the spaces around it stay as
        // they were.
        QCOMPARE(parsed.Value(QStringLiteral("Purpose")), QStringLiteral("Пошлина / дело 2-15/2026"));
        QCOMPARE(parsed.Value(QStringLiteral("PayerAddress")), QStringLiteral("г. Тула/ул. Ленина"));
        // One separator stands before each field and none after the last, so the two counts agree
        // only if no value holds one.
        QCOMPARE(qsizetype(parsed.Fields.size()), qr.Text.count(u'|'));
    }

    void errors()
    {
        TPaymentQrRequest request = CourtRequest();
        request.Payee[F::BIC] = {};
        TPaymentQrText qr = ComposePaymentQrText(request);
        QVERIFY(qr.Text.isEmpty());
        QCOMPARE(qr.Errors, QStringList{QStringLiteral("БИК банка получателя: нет в реквизитах, а без него QR-код не строится.")});

        // Starts from a whole request again, so that the missing БИК does not add its error to the
        // one tested next.
        request = CourtRequest();
        request.Payee.Set(F::OKTMO, QStringLiteral("453820000001"));
        qr = ComposePaymentQrText(request);
        QVERIFY(qr.Text.isEmpty());
        QCOMPARE(qr.Errors.size(), 1);
        QVERIFY(qr.Errors[0].startsWith(QStringLiteral("ОКТМО «453820000001»")));
    }

    void roundTrip()
    {
        const TPaymentQrRequest request = CourtRequest();
        const TParsedPaymentQr parsed = ParsePaymentQrText(ComposePaymentQrText(request).Text);
        QVERIFY(parsed.Error.isEmpty());
        // The encoding is the last character of the header: "2" in ST00012.
        QCOMPARE(parsed.Encoding, QChar(u'2'));
        QStringList keys;
        for (const TPaymentQrField &f : parsed.Fields)
            keys << f.Key;
        QCOMPARE(keys.join(u','), QStringLiteral("Name,PersonalAcc,BankName,BIC,CorrespAcc,Sum,Purpose,PayeeINN,KPP,"
                                                 "CBC,OKTMO,LastName,FirstName,MiddleName,PayerAddress,PayerINN"));
        // The bank's name is left out of this list because the composer shortens it, so it would
        // not equal the requisites.
        for (F field : {F::Name, F::PersonalAcc, F::BIC, F::CorrespAcc, F::INN, F::KPP, F::CBC, F::OKTMO})
            QCOMPARE(parsed.Value(PayeeQrKey(field)), request.Payee.Value(field));
        QCOMPARE(parsed.Value(QStringLiteral("Sum")), QStringLiteral("1150050"));
        QCOMPARE(parsed.Value(QStringLiteral("PayerINN")), request.Payer.INN);
        for (const TPaymentQrField &f : parsed.Fields) {
            // A limit of 0 means that the key has no maximum length to compare with.
            const int limit = PaymentQrMaxLength(f.Key);
            QVERIFY2(limit == 0 || f.Value.size() <= limit, qPrintable(f.Key));
        }
    }

    void parseErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("windows-1251 header") << "ST00011|Name=A" << true;
        QTest::newRow("closing separator") << "ST00012|Name=A|" << true;
        QTest::newRow("a value with =") << "ST00012|Purpose=a=b" << true;
        QTest::newRow("unknown encoding") << "ST00014|Name=A" << false;
        QTest::newRow("no header") << "Name=A|BIC=1" << false;
        QTest::newRow("no =") << "ST00012|Name" << false;
        QTest::newRow("empty key") << "ST00012|=A" << false;
    }
    void parseErrors()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        const TParsedPaymentQr parsed = ParsePaymentQrText(text);
        QCOMPARE(parsed.Error.isEmpty(), ok);
        // Works out the expected value from the row: the part after the first separator, then all
        // that follows its first equals sign. "ST00012|Purpose=a=b" gives "a=b", so later equals
        // signs belong to the value.
        if (ok)
            QCOMPARE(parsed.Fields.front().Value, text.section(u'|', 1, 1).section(u'=', 1));
    }

    void fullNameSplit_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("parts");
        QTest::newRow("three") << "Иванов Иван Иванович" << "Иванов/Иван/Иванович";
        QTest::newRow("two, extra spaces") << "  Петрова   Анна " << "Петрова/Анна/";
        QTest::newRow("patronymic of two words") << "Алиев Рашид Мамед оглы" << "Алиев/Рашид/Мамед оглы";
        QTest::newRow("one") << "Иванов" << "Иванов//";
    }
    void fullNameSplit()
    {
        QFETCH(QString, full);
        QFETCH(QString, parts);
        const TPersonName n = SplitFullName(full);
        // Slashes make empty parts visible: two words give "Петрова/Анна/" with no patronymic,
        // while words after the second are kept together as the patronymic.
        QCOMPARE(n.LastName + u'/' + n.FirstName + u'/' + n.MiddleName, parts);
    }
};

QTEST_GUILESS_MAIN(TestPaymentQrText)
#include "tst_paymentqrtext.moc"
