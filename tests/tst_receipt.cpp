// The receipt as the bank counter gets it: one A4 page read back by poppler,
// whose text holds every requisite, the payer and the sum in both halves, and
// whose two QR codes zbar and ZXing decode to the payment's text at the
// resolutions printers and scanners use, for the longest texts too, each module
// at least half a millimetre with its quiet zone; the same page as an image;
// long values that still fit the page; the indicators only when the person's
// requisites or choices give them; the day of the check in the metadata.

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "paydocs/PrintedQr.h"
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

// What the payment window accepts at its longest: a court's name and purpose
// over the standard's limits (cut to them), every budget field, a УИН of 25,
// and a payer whose name and address have no limit.
TPaymentQrRequest LongestRequest()
{
    TPaymentQrRequest request;
    const TReceipt example = ExampleReceipt();
    request.Payee = example.Payee;
    request.Payee.Set(F::Name, QStringLiteral("Управление Федерального казначейства по очень длинному наименованию субъекта ").repeated(3));
    for (const auto &[field, value] : {std::pair{F::DrawerStatus, "01"}, {F::PaytReason, "ЗД"}, {F::TaxPeriod, "МС.03.2026"},
                                       {F::DocNo, "123456789012345"}, {F::DocDate, "01.01.2026"},
                                       {F::UIN, "1820996514438068424500000"}})
        request.Payee.Set(field, QString::fromUtf8(value));
    request.Indicators = ResolveBudgetIndicators(request.Payee, TRequisites());
    request.SumKopecks = 99999999999900;
    request.Purpose = QStringLiteral("Госпошлина по делу № 2-1234/2026 о взыскании задолженности по договору займа ").repeated(4);
    request.Payer = {QStringLiteral("Константинопольская-Благовещенская Анастасия-Александра Вячеславовна"),
                     QStringLiteral("Российская Федерация, 300000, Тульская область, город Тула, улица Первомайская, "
                                    "дом 123, корпус 4, строение 5, квартира 678, вход со двора, код домофона 678"),
                     QStringLiteral("500100732259")};
    return request;
}

TReceipt ReceiptFor(const TPaymentQrRequest &request, const QString &qrText)
{
    TReceipt r = ExampleReceipt();
    r.Payee = request.Payee;
    r.Payer = request.Payer;
    r.SumKopecks = request.SumKopecks;
    r.Purpose = request.Purpose;
    r.Indicators = request.Indicators;
    r.QrText = qrText;
    return r;
}

// The dark pixels' bounding box inside `area`.
QRect InkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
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

class TestReceipt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void onePageWithBothHalves();
    void qrCodesDecodeFromThePdf_data();
    void qrCodesDecodeFromThePdf();
    void modulesHalfAMillimetre();
    void payerFieldsLeftOutOfALongCode();
    void checkedDateInTheMetadata();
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
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))), qPrintable(info));

    const QString text = PdfPlainText(path);
    QVERIFY2(text.contains(QStringLiteral("Извещение")) && text.contains(QStringLiteral("Квитанция")), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("Кассир")), 2);
    for (const QString &value : PrintedValues(receipt) + QStringList{QStringLiteral("11 500 руб. 50 коп.")})
        QVERIFY2(text.count(value) == 2, qPrintable(QStringLiteral("«%1» not twice in: %2").arg(value, text)));
}

void TestReceipt::qrCodesDecodeFromThePdf_data()
{
    QTest::addColumn<bool>("longest");
    QTest::addColumn<int>("dpi");
    for (const int dpi : {150, 200, 300}) {
        QTest::addRow("example, %d dpi", dpi) << false << dpi;
        QTest::addRow("longest texts, %d dpi", dpi) << true << dpi;
    }
}

// Both decoders read both codes of the printed page, as a scanner or a phone
// photographing the printout would see it.
void TestReceipt::qrCodesDecodeFromThePdf()
{
    QFETCH(bool, longest);
    QFETCH(int, dpi);
    QTemporaryDir dir;
    TReceipt receipt = ExampleReceipt();
    if (longest) {
        const TPaymentQrRequest request = LongestRequest();
        receipt = ReceiptFor(request, ComposePrintableQrText(request).Text);
    }
    const QString path = WritePdf(receipt, dir);
    const QImage page = PdfPageImage(path, dpi);
    QVERIFY(!page.isNull());
    const QByteArray text = receipt.QrText.toUtf8();
    QCOMPARE(DecodeQrCodes(page), (QList<QByteArray>{text, text}));
    QCOMPARE(DecodeQrCodesZxing(page), (QList<QByteArray>{text, text}));
}

// The code of the longest text is printed at half a millimetre a module or
// more, with four modules of white around it.
void TestReceipt::modulesHalfAMillimetre()
{
    const TPaymentQrRequest request = LongestRequest();
    const TReceipt receipt = ReceiptFor(request, ComposePrintableQrText(request).Text);
    const TQrMatrix matrix = MakeQrMatrix(receipt.QrText.toUtf8().toStdString());
    QVERIFY(matrix.Size > 100);
    QVERIFY(matrix.Size <= PrintedQrMaxModules);
    const int dpi = 300;
    const QImage page = RenderReceiptImage(receipt, dpi);
    const QList<TFoundQr> codes = FindQrCodesZxing(page);
    QCOMPARE(codes.size(), 2);
    for (const TFoundQr &code : codes) {
        const qreal moduleMm = code.Symbol.width() / qreal(matrix.Size) * 25.4 / dpi;
        QVERIFY2(moduleMm >= 0.49, qPrintable(QStringLiteral("%1 mm a module").arg(moduleMm)));
        const int quiet = qFloor(4 * moduleMm * dpi / 25.4) - 1;
        const QRect ink = InkBox(page, code.Symbol.adjusted(-2, -2, 2, 2));
        QCOMPARE(InkBox(page, ink.adjusted(-quiet, -quiet, quiet, quiet)), ink);
    }
}

void TestReceipt::payerFieldsLeftOutOfALongCode()
{
    // A common court's block, the longest purpose, a long payer: the address goes first.
    TPaymentQrRequest request = LongestRequest();
    request.Payee = ExampleReceipt().Payee;
    request.Indicators = {};
    TPaymentQrText qr = ComposePrintableQrText(request);
    QVERIFY(qr.Errors.isEmpty());
    TParsedPaymentQr parsed = ParsePaymentQrText(qr.Text);
    QVERIFY(parsed.Value(QStringLiteral("PayerAddress")).isEmpty());
    QCOMPARE(parsed.Value(QStringLiteral("LastName")), QStringLiteral("Константинопольская-Благовещенская"));
    QCOMPARE(parsed.Value(QStringLiteral("PayerINN")), QStringLiteral("500100732259"));
    // The whole text is one symbol, only too large to print at 0.5 mm in the column.
    QVERIFY(MakeQrMatrix(ComposePaymentQrText(request).Text.toUtf8().toStdString()).Size > PrintedQrMaxModules);
    QVERIFY(MakeQrMatrix(qr.Text.toUtf8().toStdString()).Size <= PrintedQrMaxModules);
    QVERIFY2(qr.Notes.contains(QStringLiteral(
                 "В QR-код не вошли адрес плательщика: с ними код на квитанции вышел бы мельче 0,5 мм на модуль, "
                 "а такой читают не все приложения банков. На бланке они напечатаны, в приложении банка их можно "
                 "ввести при оплате.")),
             qPrintable(qr.Notes.join(u'\n')));

    // The longest court's block leaves room for no payer at all; the payee's part still fits.
    qr = ComposePrintableQrText(LongestRequest());
    parsed = ParsePaymentQrText(qr.Text);
    for (const char *key : {"PayerAddress", "PayerINN", "LastName", "FirstName", "MiddleName"})
        QVERIFY2(parsed.Value(QString::fromLatin1(key)).isEmpty(), key);
    QVERIFY(MakeQrMatrix(qr.Text.toUtf8().toStdString()).Size <= PrintedQrMaxModules);
    QVERIFY2(qr.Notes.join(u'\n').contains(QStringLiteral("не вошли адрес плательщика, ИНН плательщика, ФИО плательщика:")),
             qPrintable(qr.Notes.join(u'\n')));

    // A payer of a common length is all there, and nothing is said.
    request.Payer.Address = QStringLiteral("г. Тула, ул. Советская, д. 1, кв. 2");
    request.Purpose = QStringLiteral("Госпошлина по делу № 2-1234/2026");
    qr = ComposePrintableQrText(request);
    QCOMPARE(ParsePaymentQrText(qr.Text).Value(QStringLiteral("PayerAddress")), request.Payer.Address);
    QVERIFY(std::none_of(qr.Notes.begin(), qr.Notes.end(), [](const QString &n) { return n.startsWith(QStringLiteral("В QR-код не вошли")); }));
}

// The day the requisites were checked is for the person, not the cashier: in
// the PDF's metadata, not on the form.
void TestReceipt::checkedDateInTheMetadata()
{
    QTemporaryDir dir;
    const QString path = WritePdf(ExampleReceipt(), dir);
    QVERIFY(!PdfPlainText(path).contains(QStringLiteral("проверены")));
    const QString meta = RunPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    QVERIFY2(meta.contains(QStringLiteral("Реквизиты получателя проверены 14.03.2026")), qPrintable(meta));
    QVERIFY2(PdfInfo(path).contains(QStringLiteral("Квитанция на уплату государственной пошлины")), qPrintable(PdfInfo(path)));
}

void TestReceipt::imageIsTheSamePage()
{
    const TReceipt receipt = ExampleReceipt();
    const QImage image = RenderReceiptImage(receipt, 200);
    QCOMPARE(image.size(), QSize(1654, 2339)); // 210 × 297 mm at 200 dpi
    QCOMPARE(image.dotsPerMeterX(), 7874);
    const QList<QByteArray> codes = {receipt.QrText.toUtf8(), receipt.QrText.toUtf8()};
    QCOMPARE(DecodeQrCodes(image), codes);
    QCOMPARE(DecodeQrCodesZxing(image), codes);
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
    given.Set(F::TaxPeriod, QStringLiteral("МС.03.2026"));
    receipt.Indicators = ResolveBudgetIndicators(receipt.Payee, given);
    receipt.Payee.Set(F::UIN, QStringLiteral("18209965144380684245"));
    text = PdfPlainText(WritePdf(receipt, dir, QStringLiteral("b.pdf")));
    for (const QString &printed : {QStringLiteral("Статус (101)"), QStringLiteral("Период (107)"), QStringLiteral("МС.03.2026"),
                                   QStringLiteral("Дата док. (109)"), QStringLiteral("УИН 18209965144380684245")})
        QVERIFY2(text.count(printed) == 2, qPrintable(printed + QStringLiteral(" not twice in: ") + text));
    // What is not established about them is the person's to read, on screen; a cashier has no use for it.
    QVERIFY2(!text.contains(QStringLiteral("58н")), qPrintable(text));
}

void TestReceipt::blankPayerLeftToFillIn()
{
    QTemporaryDir dir;
    TReceipt receipt = ExampleReceipt();
    receipt.Payer = {};
    receipt.Checked = {};
    const QString text = PdfPlainText(WritePdf(receipt, dir));
    QCOMPARE(text.count(QStringLiteral("Ф. И. О. плательщика ИНН плательщика Адрес плательщика Сумма платежа")), 2);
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
