// The receipt as the bank counter gets it: one A4 page read back by poppler,
// whose text holds every requisite, the payer and the sum in both halves, and
// whose two QR codes zbar decodes to the payment's text; the same page as an
// image; long values that still fit the page; the indicators and their notice
// only when the person's requisites or choices give them.

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "paydocs/ReceiptPage.h"
#include "PopplerTools.h"
#include "QrDecode.h"

namespace {

using F = TRequisiteField;

// The example requisites of a court's page (test data only).
TReceipt ExampleReceipt()
{
    TReceipt r;
    r.Payee.Set(F::Name, QStringLiteral("Казначейство России (ФНС России)"));
    r.Payee.Set(F::INN, QStringLiteral("7727406020"));
    r.Payee.Set(F::KPP, QStringLiteral("770801001"));
    r.Payee.Set(F::BankName, QStringLiteral("ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области, г. Тула"));
    r.Payee.Set(F::BIC, QStringLiteral("017003983"));
    r.Payee.Set(F::PersonalAcc, QStringLiteral("03100643000000018500"));
    r.Payee.Set(F::CorrespAcc, QStringLiteral("40102810445370000059"));
    r.Payee.Set(F::CBC, QStringLiteral("18210803010011050110"));
    r.Payee.Set(F::OKTMO, QStringLiteral("45382000"));
    r.Payer = {QStringLiteral("Иванова Мария Петровна"), QStringLiteral("г. Тула, ул. Советская, д. 1, кв. 2"),
               QStringLiteral("500100732259")};
    // Kept in whole kopecks: 1150050 is 11500 roubles and 50 kopecks, which the tests expect
    // printed as «11 500 руб. 50 коп.». The QR text below repeats the same number as Sum, so
    // change the two together.
    r.SumKopecks = 1150050;
    r.Purpose = QStringLiteral("Государственная пошлина за подачу искового заявления");
    // Typed out whole, not built from the fields above, so changing a requisite there does not
    // change the codes. The bank name here is already the shorter form of 44 characters, while
    // Payee holds the full one of 61.
    r.QrText = QStringLiteral("ST00012|Name=Казначейство России (ФНС России)|PersonalAcc=03100643000000018500"
                              "|BankName=ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской|BIC=017003983"
                              "|CorrespAcc=40102810445370000059|Sum=1150050|PayeeINN=7727406020|KPP=770801001"
                              "|CBC=18210803010011050110|OKTMO=45382000|LastName=Иванова");
    r.Checked = QDate(2026, 3, 14);
    return r;
}

// Returns the path of the written PDF, or an empty string when the file does not open or the
// writer reports failure. The file is closed, and so flushed, as the function returns, so the
// poppler tools see it complete. The directory must outlive every use of the path, since
// QTemporaryDir deletes its contents when destroyed.
QString WritePdf(const TReceipt &receipt, const QTemporaryDir &dir, const QString &name = QStringLiteral("Квитанция.pdf"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !WriteReceiptPdf(receipt, file))
        return {};
    return path;
}

// Lists the values that must stand once in each half. Callers count substrings and expect 2, so
// every value here must be non-empty and must not also occur inside another text on the page.
QStringList PrintedValues(const TReceipt &r)
{
    QStringList values;
    for (const F field : PayeeMandatoryFields())
        values << r.Payee.Value(field);
    values << r.Payer.FullName << r.Payer.Address << r.Payer.INN << r.Purpose;
    return values;
}

} // namespace

// The tests share no state: those that need a receipt start from ExampleReceipt(), and those that
// write a PDF have a temporary directory of their own, so any of them can be run alone.
class TestReceipt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void onePageWithBothHalves();
    void qrCodesDecodeFromThePdf();
    void imageIsTheSamePage();
    void longValuesStayOnThePage();
    void indicatorsOnlyWhenKnown();
    void blankPayerLeftToFillIn();
    void sumText_data();
    void sumText();
};

// Qt Test runs this before the other slots and skips them all if it fails, so missing tools give
// one clear message instead of a row of misleading failures.
void TestReceipt::initTestCase()
{
    QVERIFY2(HavePopplerTools(), "poppler-utils is needed (scripts/common.sh installs it)");
}

void TestReceipt::onePageWithBothHalves()
{
    QTemporaryDir dir;
    const TReceipt receipt = ExampleReceipt();
    const QString path = WritePdf(receipt, dir);
    QVERIFY(!path.isEmpty());
    const QString info = PdfInfo(path);
    // The line end after the 1 matters: without it a page count of 10 or 12 would match too.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // A4 in points is 210 / 25.4 × 72 = 595.28 wide and 297 / 25.4 × 72 = 841.89 high, so the
    // pattern takes any fraction of 595 and a height starting 841 or 842, whichever way it was
    // rounded.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))), qPrintable(info));

    const QString text = PdfPlainText(path);
    QVERIFY2(text.contains(QStringLiteral("Извещение")) && text.contains(QStringLiteral("Квитанция")), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("Кассир")), 2);
    for (const QString &value : PrintedValues(receipt) + QStringList{QStringLiteral("11 500 руб. 50 коп."),
                                                                     QStringLiteral("Реквизиты проверены 14.03.2026")})
        QVERIFY2(text.count(value) == 2, qPrintable(QStringLiteral("«%1» not twice in: %2").arg(value, text)));
}

void TestReceipt::qrCodesDecodeFromThePdf()
{
    QTemporaryDir dir;
    const TReceipt receipt = ExampleReceipt();
    const QString path = WritePdf(receipt, dir);
    const QImage page = PdfPageImage(path, 300);
    QVERIFY(!page.isNull());
    const QList<QByteArray> codes = DecodeQrCodes(page);
    // Comparing whole lists checks the number of codes as well as their bytes, and since both
    // codes carry the same text the order in which they are found does not matter.
    QCOMPARE(codes, (QList<QByteArray>{receipt.QrText.toUtf8(), receipt.QrText.toUtf8()}));
}

void TestReceipt::imageIsTheSamePage()
{
    const TReceipt receipt = ExampleReceipt();
    const QImage image = RenderReceiptImage(receipt, 200);
    QCOMPARE(image.size(), QSize(1654, 2339)); // 210 × 297 mm at 200 dpi
    // The resolution must travel with the image: 200 dots per inch / 0.0254 m = 7874 dots per
    // metre. Without it a program printing the image could not tell its true size.
    QCOMPARE(image.dotsPerMeterX(), 7874);
    const QList<QByteArray> codes = DecodeQrCodes(image);
    QCOMPARE(codes, (QList<QByteArray>{receipt.QrText.toUtf8(), receipt.QrText.toUtf8()}));
}

void TestReceipt::longValuesStayOnThePage()
{
    // Every value at the longest the QR standard or a form lets it be.
    TReceipt receipt = ExampleReceipt();
    const QString words = QStringLiteral("Управление Федерального казначейства по очень длинному наименованию субъекта ");
    // The phrase is 77 characters with its trailing space, which keeps the copies apart; the cut
    // at 160 falls six letters into the third copy. Trimming matters if the lengths change and a
    // cut lands on a space.
    receipt.Payee.Set(F::Name, words.repeated(3).left(160).trimmed());
    receipt.Purpose = QStringLiteral("Госпошлина по делу № 2-1234/2026 о взыскании задолженности по договору займа ").repeated(3).left(210).trimmed();
    receipt.Payer.FullName = QStringLiteral("Константинопольская-Благовещенская Анастасия-Александра Вячеславовна");
    receipt.Payer.Address = QStringLiteral("Российская Федерация, 300000, Тульская область, город Тула, улица Первомайская, дом 123, корпус 4, строение 5, квартира 678");
    receipt.Payee.Set(F::UIN, QStringLiteral("18209965144380684245"));
    receipt.Payee.Set(F::DrawerStatus, QStringLiteral("01"));
    // Must follow the two Set calls above, because the indicators are worked out from the payee as
    // it stands now. The empty second argument means that the person chose nothing.
    receipt.Indicators = ResolveBudgetIndicators(receipt.Payee, TRequisites());

    QTemporaryDir dir;
    const QString path = WritePdf(receipt, dir);
    QVERIFY2(PdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(PdfInfo(path)));
    // A line may break after a hyphen: compare without the white space.
    const QString text = PdfPlainText(path).remove(QLatin1Char(' '));
    // Takes each value by copy because remove() changes it in place; the failure message therefore
    // shows it without spaces.
    for (QString value : PrintedValues(receipt))
        QVERIFY2(text.count(value.remove(QLatin1Char(' '))) == 2,
                 qPrintable(QStringLiteral("«%1» not twice in: %2").arg(value, text)));

    // The bottom margin of the page stays white: the halves were fitted, not cut.
    const QImage page = RenderReceiptImage(receipt, 100);
    // 11 mm at 100 dpi is 43.3 pixels, so the lowest 43 rows are scanned. Only opaque pure white
    // passes: the grey edge of a smoothed letter counts as ink.
    const int margin = qRound(11.0 * 100 / 25.4);
    for (int y = page.height() - margin; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                QFAIL(qPrintable(QStringLiteral("ink at %1,%2 in the bottom margin").arg(x).arg(y)));
    QCOMPARE(DecodeQrCodes(RenderReceiptImage(receipt, 300)).size(), 2);
}

void TestReceipt::indicatorsOnlyWhenKnown()
{
    QTemporaryDir dir;
    TReceipt receipt = ExampleReceipt();
    QString text = PdfPlainText(WritePdf(receipt, dir, QStringLiteral("a.pdf")));
    QVERIFY2(!text.contains(QStringLiteral("(101)")) && !text.contains(QStringLiteral("58н")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("УИН")));

    TRequisites given;
    // A single choice must bring in the whole set: only the period is given, yet the fields 101
    // and 109 are expected on the page as well, and field 106 with its default 0.
    given.Set(F::TaxPeriod, QStringLiteral("МС.03.2026"));
    receipt.Indicators = ResolveBudgetIndicators(receipt.Payee, given);
    // Set after the indicators were resolved, so they cannot have taken it from here; the page has
    // to print the УИН from Payee.
    receipt.Payee.Set(F::UIN, QStringLiteral("18209965144380684245"));
    text = PdfPlainText(WritePdf(receipt, dir, QStringLiteral("b.pdf")));
    for (const QString &printed : {QStringLiteral("Статус (101)"), QStringLiteral("Период (107)"), QStringLiteral("МС.03.2026"),
                                   QStringLiteral("Дата док. (109)"), QStringLiteral("УИН 18209965144380684245")})
        QVERIFY2(text.count(printed) == 2, qPrintable(printed + QStringLiteral(" not twice in: ") + text));
    // The notice says the values are not established and names the defaults.
    QCOMPARE(text.count(QStringLiteral("58н")), 2);
    QVERIFY(text.contains(QStringLiteral("Основание платежа (поле 106) = 0")));
}

void TestReceipt::blankPayerLeftToFillIn()
{
    QTemporaryDir dir;
    TReceipt receipt = ExampleReceipt();
    receipt.Payer = {};
    receipt.Checked = {};
    const QString text = PdfPlainText(WritePdf(receipt, dir));
    // With the payer empty the four labels follow each other directly in the page's text. Anything
    // printed between them, even a placeholder, breaks the match.
    QCOMPARE(text.count(QStringLiteral("Ф. И. О. плательщика ИНН плательщика Адрес плательщика Сумма платежа")), 2);
    QVERIFY(!text.contains(QStringLiteral("Реквизиты проверены")));
    QCOMPARE(text.count(QStringLiteral("11 500 руб. 50 коп.")), 2);
}

void TestReceipt::sumText_data()
{
    QTest::addColumn<qint64>("kopecks");
    QTest::addColumn<QString>("text");
    // The kopecks are padded to two digits and the roubles are written even when zero: 5 gives 0
    // roubles and «05».
    QTest::newRow("kopecks only") << qint64(5) << "0 руб. 05 коп.";
    QTest::newRow("three digits") << qint64(30000) << "300 руб. 00 коп.";
    QTest::newRow("four digits") << qint64(1150050) << "11 500 руб. 50 коп.";
    // The amount in kopecks is above the 32-bit range, so this row fails if the sum is narrowed on
    // its way: 123456789012 / 100 = 1234567890, remainder 12.
    QTest::newRow("millions") << qint64(123456789012) << "1 234 567 890 руб. 12 коп.";
}

void TestReceipt::sumText()
{
    QFETCH(qint64, kopecks);
    QFETCH(QString, text);
    // No-break spaces are turned into plain ones so that the table stays readable; the test
    // therefore does not say which of the two a given gap holds.
    QCOMPARE(ReceiptSumText(kopecks).replace(QChar(0x00A0), QLatin1Char(' ')), text);
}

// Drawing text needs a GUI application object, which QTEST_MAIN creates when Qt's GUI module is
// linked in.
QTEST_MAIN(TestReceipt)
#include "tst_receipt.moc"
