// The register of a batch's payments read back by poppler: its rows with the
// chosen columns, duties and order numbers, each sheet's total at its foot,
// the batch's total, the rows left out and the date, over several sheets.

#include "PopplerTools.h"

#include "paydocs/BatchRegister.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestBatchRegister : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;

    // Asks pdftotext for a single page, -f and -l being equal, in content stream order (-raw) and
    // on standard output. simplified() turns each run of white space, line breaks and no-break
    // spaces included, into one space, so the patterns below can match across line ends.
    static QString PageText(const QString &path, int page)
    {
        return RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page),
                                                        QStringLiteral("-l"), QString::number(page), path,
                                                        QStringLiteral("-")})
            .simplified();
    }

private Q_SLOTS:
    // A failure here keeps the other slots from running, as they could not read their PDFs back
    // without the tools.
    void initTestCase() { QVERIFY2(HavePopplerTools(), "poppler-utils are needed"); }
    void sheetsAndTotals();
    void withoutColumnsOrOrders();
    void roubles();
};

void TestBatchRegister::sheetsAndTotals()
{
    const QString path = Dir.filePath(QStringLiteral("register.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    TRegisterHeading heading{{QStringLiteral("Должник"), QStringLiteral("Лицевой счёт")}, QStringLiteral("реестр.xlsx"),
                             QDate(2027, 1, 2)};
    TBatchRegister reg(file, heading);
    qint64 expected = 0;
    // Row numbers go up by two, so the number printed must be the one passed in and not a counter.
    // The duty differs from row to row: 1007 for the first, 1525 for the last, 94950 in all.
    for (long i = 1; i <= 75; ++i) {
        const qint64 duty = 1000 + i * 7;
        reg.Row(i * 2, {QStringLiteral("Должник %1").arg(i), QStringLiteral("л/с %1").arg(100000 + i)}, duty, 5000 + i);
        expected += duty;
    }
    // Rows left out are counted only for their own line at the end; Rows() stays at 75.
    reg.LeftOut(3);
    QVERIFY(reg.Finish());
    // Closing flushes the file, which another process is about to read.
    file.close();
    QCOMPARE(reg.Rows(), 75L);
    QCOMPARE(reg.Total(), expected);

    const QString info = PdfInfo(path);
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY2(pages.hasMatch(), qPrintable(info));
    const int sheets = pages.captured(1).toInt();
    QVERIFY2(sheets >= 2, qPrintable(info));

    const QString first = PageText(path, 1);
    QVERIFY2(first.contains(QStringLiteral("Реестр уплаты государственной пошлины от 02.01.2027 · файл реестр.xlsx")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("№ Должник Лицевой счёт Пошлина, руб. П/п №")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("2 Должник 1 л/с 100001 1 007 5001")), qPrintable(first));

    // Every sheet's total is the sum of its own rows, and the sheets add up to the batch.
    long rows = 0;
    qint64 sum = 0;
    // The duty may hold spaces, as in «1 007», and is followed by a space and the order number. A
    // group takes exactly three digits and wants a space after it, so the four digits of 5001 are
    // not drawn into the duty; an order number of three digits could be.
    const QRegularExpression row(QStringLiteral("(\\d+) Должник (\\d+) л/с \\d+ (\\d{1,3}(?: \\d{3})*) (\\d+)"));
    const QRegularExpression total(QStringLiteral("Итого по листу (\\d+): строк (\\d+), пошлина ([\\d ]+) руб\\."));
    for (int page = 1; page <= sheets; ++page) {
        const QString text = PageText(path, page);
        QVERIFY2(text.contains(QStringLiteral("Лист %1").arg(page)), qPrintable(text));
        long pageRows = 0;
        qint64 pageSum = 0;
        for (auto it = row.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const long i = m.captured(2).toLong();
            // The debtor's number read from the row gives i, and the row number, duty and order
            // number are worked out from it again; a cell taken from a neighbouring row would not
            // agree.
            QCOMPARE(m.captured(1).toLong(), i * 2);
            QCOMPARE(QString(m.captured(3)).remove(u' ').toLongLong(), 1000 + i * 7);
            QCOMPARE(m.captured(4).toLongLong(), 5000 + i);
            ++pageRows;
            pageSum += 1000 + i * 7;
        }
        const QRegularExpressionMatch foot = total.match(text);
        QVERIFY2(foot.hasMatch(), qPrintable(text));
        QCOMPARE(foot.captured(1).toInt(), page);
        QCOMPARE(foot.captured(2).toLong(), pageRows);
        QCOMPARE(QString(foot.captured(3)).remove(u' ').toLongLong(), pageSum);
        rows += pageRows;
        sum += pageSum;
    }
    // Adding up over the sheets shows that no row was lost or printed twice at a page break.
    QCOMPARE(rows, 75L);
    QCOMPARE(sum, expected);
    const QString last = PageText(path, sheets);
    // PageText has turned no-break spaces into plain ones, so the expected figure is changed the
    // same way before it is looked for.
    QVERIFY2(last.contains(QStringLiteral("Итого по реестру: строк 75, пошлина %1 руб.").arg(RegisterRoubles(expected).replace(QChar(0xA0), u' '))),
             qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("Строк с ошибкой, не вошедших в реестр: 3")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("Составил")) && last.contains(QStringLiteral("Проверил"))
                 && last.contains(QStringLiteral("Дата 02.01.2027")),
             qPrintable(last));
}

void TestBatchRegister::withoutColumnsOrOrders()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    TBatchRegister reg(buffer, {{}, {}, QDate(2026, 12, 31)});
    // Without chosen columns a row is its number and its duty, and an order number of 0 prints
    // nothing: «1 2 000» below is row 1 with 2 000 roubles.
    reg.Row(1, {}, 2000, 0);
    reg.Row(2, {}, 4000, 0);
    QVERIFY(reg.Finish());
    const QString path = Dir.filePath(QStringLiteral("plain.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QString text = PdfPlainText(path);
    QVERIFY2(text.contains(QStringLiteral("Реестр уплаты государственной пошлины от 31.12.2026 Лист 1 № Пошлина, руб. П/п № 1 2 000 2 4 000")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Итого по реестру: строк 2, пошлина 6 000 руб.")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("не вошедших")), qPrintable(text));
}

void TestBatchRegister::roubles()
{
    QCOMPARE(RegisterRoubles(0), QStringLiteral("0"));
    QCOMPARE(RegisterRoubles(999), QStringLiteral("999"));
    QCOMPARE(RegisterRoubles(1234567), QStringLiteral("1\u00A0234\u00A0567"));
}

QTEST_MAIN(TestBatchRegister)
#include "tst_batchregister.moc"
