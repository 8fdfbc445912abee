// The payment QR code as drawn: the symbol libqrencode chooses (level M, the
// text as one 8-bit segment), read back by zbar and ZXing from the image at several
// scales, from a page painted at a fractional module size, and the SVG's
// modules compared with the matrix one by one.

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include "paydocs/QrDrawing.h"
#include "QrDecode.h"

namespace {

QByteArray PaymentText()
{
    return QStringLiteral("ST00012|Name=Казначейство России (ФНС России)|PersonalAcc=03100643000000018500"
                          "|BankName=ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской|BIC=017003983"
                          "|CorrespAcc=40102810445370000059|Sum=1150000|Purpose=Госпошлина в суд"
                          "|PayeeINN=7727406020|KPP=770801001|CBC=18210803010011050110|OKTMO=45382000")
        .toUtf8();
}

// The largest a court's payment text gets: a name of 160 and a purpose of 210
// Cyrillic letters, every budget field; a version-27 symbol.
QByteArray LongestPaymentText()
{
    const QString name = QStringLiteral("Управление Федерального казначейства по очень длинному наименованию субъекта ").repeated(3).left(160);
    const QString purpose = QStringLiteral("Госпошлина по делу № 2-1234/2026 о взыскании задолженности по договору займа ").repeated(3).left(210);
    return (QStringLiteral("ST00012|Name=") + name + QStringLiteral("|PersonalAcc=03100643000000018500"
            "|BankName=ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской|BIC=017003983|CorrespAcc=40102810445370000059"
            "|Sum=99999999999900|Purpose=") + purpose + QStringLiteral("|PayeeINN=7727406020|KPP=770801001"
            "|CBC=18210803010011050110|OKTMO=45382000001|DrawerStatus=01|PaytReason=ЗД|TaxPeriod=МС.03.2026"
            "|DocNo=123456789012345|DocDate=01.01.2026|UIN=1820996514438068424500000"))
        .toUtf8();
}

// The modules the SVG's path covers, read from its M x y h n v1 h-n z runs.
QList<QPoint> SvgDarkModules(const QByteArray &svg, int &side, QString &fault)
{
    QList<QPoint> dark;
    QXmlStreamReader xml(svg);
    QString path;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg")) {
            const QStringList box = xml.attributes().value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '));
            side = box.size() == 4 ? box[2].toInt() : -1;
        } else if (xml.name() == QLatin1String("path")) {
            path = xml.attributes().value(QLatin1String("d")).toString();
        }
    }
    if (xml.hasError()) {
        fault = xml.errorString();
        return dark;
    }
    const QRegularExpression run(QStringLiteral("M(\\d+) (\\d+)h(\\d+)v1h-(\\d+)z"));
    qsizetype consumed = 0;
    for (auto it = run.globalMatch(path); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() != consumed || m.captured(3) != m.captured(4)) {
            fault = QStringLiteral("unexpected path data at %1").arg(consumed);
            return dark;
        }
        consumed = m.capturedEnd();
        for (int i = 0; i < m.captured(3).toInt(); ++i)
            dark << QPoint(m.captured(1).toInt() + i, m.captured(2).toInt());
    }
    if (consumed != path.size())
        fault = QStringLiteral("path data left over at %1").arg(consumed);
    return dark;
}

} // namespace

class TestQrDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionOfLevelM_data();
    void versionOfLevelM();
    void tooLongForOneSymbol();
    void imageDecodes_data();
    void imageDecodes();
    void imageIsCrisp();
    void paintedOnPageDecodes();
    void svgHasTheMatrixModules();
};

void TestQrDrawing::versionOfLevelM_data()
{
    // The byte capacities of level M: 14, 26, 42 ... 2331. Level L would hold
    // 15 bytes in version 1, level Q only 11; numeric mode 100 digits in version 3.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("version");
    QTest::newRow("14 bytes") << QByteArray(14, 'a') << 1;
    QTest::newRow("15 bytes") << QByteArray(15, 'a') << 2;
    QTest::newRow("26 bytes") << QByteArray(26, 'a') << 2;
    QTest::newRow("27 bytes") << QByteArray(27, 'a') << 3;
    QTest::newRow("100 digits stay bytes") << QByteArray(100, '7') << 6;
    QTest::newRow("2331 bytes") << QByteArray(2331, 'x') << 40;
    QTest::newRow("payment text") << PaymentText() << 15;
}

void TestQrDrawing::versionOfLevelM()
{
    QFETCH(QByteArray, text);
    QFETCH(int, version);
    const TQrMatrix matrix = MakeQrMatrix(text.toStdString());
    QCOMPARE(matrix.Version, version);
    QCOMPARE(matrix.Size, 17 + 4 * version);
    QCOMPARE(matrix.Modules.size(), std::size_t(matrix.Size * matrix.Size));
}

void TestQrDrawing::tooLongForOneSymbol()
{
    const TQrMatrix matrix = MakeQrMatrix(std::string(2332, 'x'));
    QVERIFY(matrix.Empty());
    QVERIFY(QrImage(matrix, 4).isNull());
    QVERIFY(QrSvg(matrix).isEmpty());
}

void TestQrDrawing::imageDecodes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("scale");
    for (const int scale : {2, 3, 8}) {
        QTest::addRow("payment text, %d px", scale) << PaymentText() << scale;
        QTest::addRow("short, %d px", scale) << QByteArray("ST00012|Name=X") << scale;
        QTest::addRow("longest payment text, %d px", scale) << LongestPaymentText() << scale;
    }
    QTest::newRow("a separator and quotes in bytes") << QByteArray("a|b=\"c\"\t\xD0\x81") << 4;
}

void TestQrDrawing::imageDecodes()
{
    QFETCH(QByteArray, text);
    QFETCH(int, scale);
    const TQrMatrix matrix = MakeQrMatrix(text.toStdString());
    const QImage image = QrImage(matrix, scale);
    QCOMPARE(image.width(), (matrix.Size + 8) * scale);
    QCOMPARE(image.height(), image.width());
    QCOMPARE(DecodeQrCodes(image), QList<QByteArray>{text});
    QCOMPARE(DecodeQrCodesZxing(image), QList<QByteArray>{text});
    // Through a PNG file's bytes, as the window and the console program save it (8 px a module), at 1:1.
    QByteArray png;
    {
        QBuffer buffer(&png);
        QVERIFY(image.save(&buffer, "PNG"));
    }
    QCOMPARE(DecodeQrCodes(QImage::fromData(png, "PNG")), QList<QByteArray>{text});
    QCOMPARE(DecodeQrCodesZxing(QImage::fromData(png, "PNG")), QList<QByteArray>{text});
}

void TestQrDrawing::imageIsCrisp()
{
    const int scale = 5;
    const TQrMatrix matrix = MakeQrMatrix(PaymentText().toStdString());
    const QImage image = QrImage(matrix, scale);
    const int side = matrix.Size + 2 * QrQuietZone;
    // Every pixel is black or white and belongs to its module's colour; the
    // margin of four modules is white.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int mx = x / scale - QrQuietZone, my = y / scale - QrQuietZone;
            const bool inside = mx >= 0 && my >= 0 && mx < matrix.Size && my < matrix.Size;
            const int expected = inside && matrix.Dark(mx, my) ? 0 : 255;
            if (qGray(image.pixel(x, y)) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 of module %3,%4 of %5").arg(x).arg(y).arg(mx).arg(my).arg(side)));
        }
}

void TestQrDrawing::paintedOnPageDecodes()
{
    // A receipt draws the code at whatever size the page gives it.
    const TQrMatrix matrix = MakeQrMatrix(PaymentText().toStdString());
    QImage page(900, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.fillRect(0, 0, 900, 700, QColor(240, 240, 240));
        PaintQr(painter, matrix, QRectF(123.4, 56.7, 290.5, 290.5));
    }
    QCOMPARE(DecodeQrCodes(page), QList<QByteArray>{PaymentText()});
    QCOMPARE(DecodeQrCodesZxing(page), QList<QByteArray>{PaymentText()});
}

void TestQrDrawing::svgHasTheMatrixModules()
{
    const TQrMatrix matrix = MakeQrMatrix(PaymentText().toStdString());
    const QByteArray svg = QrSvg(matrix);
    int side = 0;
    QString fault;
    const QList<QPoint> dark = SvgDarkModules(svg, side, fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(side, matrix.Size + 2 * QrQuietZone);
    std::vector<unsigned char> drawn(std::size_t(matrix.Size * matrix.Size));
    for (const QPoint &p : dark) {
        const int x = p.x() - QrQuietZone, y = p.y() - QrQuietZone;
        QVERIFY2(x >= 0 && y >= 0 && x < matrix.Size && y < matrix.Size, "a dark module in the quiet zone");
        QVERIFY2(!drawn[std::size_t(y * matrix.Size + x)], "a module drawn twice");
        drawn[std::size_t(y * matrix.Size + x)] = 1;
    }
    QVERIFY(drawn == matrix.Modules);
}

QTEST_GUILESS_MAIN(TestQrDrawing)
#include "tst_qrdrawing.moc"
