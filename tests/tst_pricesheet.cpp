// The claim price's calculation sheet as a court reads it: the PDF's text
// through poppler, page by page, with the table's head on every page it
// spreads to, the parties when given, the totals and every note.
#include "pricesheet/PriceSheet.h"

#include "platform/SysErrors.h"

#include "PopplerTools.h"

#include <QGuiApplication>
#include <QtTest>

class TestPriceSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void onePageCarriesEverything();
    void longTableRepeatsItsHead();
    void partiesLeftOutWhenNotGiven();
    void unwritableFileIsAnError();

private:
    static TPriceSheet Sheet(int rows);
    QString Write(const TPriceSheet &sheet);
    static QString PageText(const QString &path, int page);
    QTemporaryDir dir;
};

TPriceSheet TestPriceSheet::Sheet(int rows)
{
    TPriceSheet sheet;
    sheet.Title = QStringLiteral("Расчёт процентов по ст. 395 ГК РФ");
    sheet.Date = QDate(2027, 1, 2);
    sheet.Claimant = QStringLiteral("ООО «Ромашка»");
    sheet.Defendant = QStringLiteral("Иванов Иван Иванович");
    sheet.CaseNumber = QStringLiteral("А40-12345/2026");
    sheet.Facts = {{QStringLiteral("Сумма долга"), QStringLiteral("100 000,00 руб.")},
                   {QStringLiteral("Период"), QStringLiteral("с 01.01.2024 по 31.12.2024")}};
    for (int i = 0; i < rows; ++i)
        sheet.Rows.push_back({QStringLiteral("%1.01.2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                              QStringLiteral("%1.01.2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("1"),
                              QStringLiteral("100 000,00"), QStringLiteral("16,00 %"), QStringLiteral("366"),
                              QStringLiteral("43,72"), i == 3 ? QStringLiteral("мораторий") : QString()});
    sheet.Totals = {{QStringLiteral("Итого проценты"), QStringLiteral("17 500,00 руб.")},
                    {QStringLiteral("Цена иска"), QStringLiteral("117 500,00 руб.")}};
    sheet.Notes = {QStringLiteral("Ставки: таблица ключевой ставки Банка России."),
                   QStringLiteral("Мораторий 2022 года не применён: должник отказался от него.")};
    return sheet;
}

void TestPriceSheet::initTestCase()
{
    if (!HavePopplerTools())
        QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");
    QVERIFY(dir.isValid());
}

QString TestPriceSheet::Write(const TPriceSheet &sheet)
{
    static int n = 0;
    const QString path = dir.filePath(QStringLiteral("sheet%1.pdf").arg(++n));
    WritePriceSheetPdf(sheet, path);
    if (qEnvironmentVariableIsSet("PRICESHEET_KEEP"))
        QFile::copy(path, qEnvironmentVariable("PRICESHEET_KEEP") + QFileInfo(path).fileName());
    return path;
}

QString TestPriceSheet::PageText(const QString &path, int page)
{
    return RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page),
                                                    QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")})
        .simplified();
}

void TestPriceSheet::onePageCarriesEverything()
{
    const QString path = Write(Sheet(5));
    QVERIFY(PdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    QVERIFY(PdfInfo(path).contains(QStringLiteral("A4")));
    const QString text = PdfPlainText(path);
    for (const char *expected : {"Расчёт процентов по ст. 395 ГК РФ", "Дело №: А40-12345/2026", "Истец: ООО «Ромашка»",
                                 "Ответчик: Иванов Иван Иванович", "Сумма долга: 100 000,00 руб.",
                                 "дней в году", "16,00 %", "мораторий", "Итого проценты: 17 500,00 руб.",
                                 "Цена иска: 117 500,00 руб.", "Ставки: таблица ключевой ставки Банка России.",
                                 "должник отказался от него", "Дата составления: 02.01.2027"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
}

void TestPriceSheet::longTableRepeatsItsHead()
{
    const QString path = Write(Sheet(150));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfInfo(path));
    QVERIFY(pages.hasMatch());
    const int count = pages.captured(1).toInt();
    QVERIFY2(count >= 3, qPrintable(pages.captured(0)));
    int rowsSeen = 0;
    for (int page = 1; page <= count; ++page) {
        const QString text = PageText(path, page);
        if (page < count || text.contains(QStringLiteral("43,72")))
            QVERIFY2(text.contains(QStringLiteral("сумма долга, руб.")) && text.contains(QStringLiteral("дней в году")),
                     qPrintable(QStringLiteral("page %1 has no table head").arg(page)));
        rowsSeen += int(text.count(QStringLiteral("43,72")));
    }
    // Every row once: none cut off at a page's foot nor drawn twice.
    QCOMPARE(rowsSeen, 150);
    // The totals come after the last row.
    const QString text = PdfPlainText(path);
    QVERIFY(text.indexOf(QStringLiteral("Цена иска: 117 500,00 руб.")) > text.lastIndexOf(QStringLiteral("43,72")));
}

void TestPriceSheet::partiesLeftOutWhenNotGiven()
{
    TPriceSheet sheet = Sheet(2);
    sheet.Claimant.clear();
    sheet.Defendant.clear();
    sheet.CaseNumber.clear();
    const QString text = PdfPlainText(Write(sheet));
    QVERIFY(!text.contains(QStringLiteral("Истец:")));
    QVERIFY(!text.contains(QStringLiteral("Дело №:")));
    QVERIFY(text.contains(QStringLiteral("Сумма долга: 100 000,00 руб.")));
}

void TestPriceSheet::unwritableFileIsAnError()
{
    QVERIFY_THROWS_EXCEPTION(EFCreateError, WritePriceSheetPdf(Sheet(1), dir.filePath(QStringLiteral("no/such/dir/x.pdf"))));
}

QTEST_MAIN(TestPriceSheet)
#include "tst_pricesheet.moc"
