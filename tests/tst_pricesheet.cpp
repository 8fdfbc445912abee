// The claim price's calculation sheet as a court reads it: the PDF's text
// through poppler, page by page, with the table's head on every page it
// spreads to, the parties when given, the totals and every note.
#include "pricesheet/ClaimPriceSheet.h"
#include "pricesheet/PriceSheet.h"

#include "platform/SysErrors.h"

#include "PopplerTools.h"

#include <QGuiApplication>
#include <QtTest>

// Draws calculation sheets into PDF files and reads them back as text, so the checks concern what
// reaches the page and not how it was drawn. Most tests start from a fixed sheet with a chosen
// number of rows, write it to a new file in a shared temporary directory and search the text
// poppler extracts. The last one starts from a claim's inputs instead and follows them through the
// computation and the sheet's wording, the capped penalty as far as the PDF. Without the poppler
// tools the whole class is skipped.
class TestPriceSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void onePageCarriesEverything();
    void longTableRepeatsItsHead();
    void partiesLeftOutWhenNotGiven();
    void unwritableFileIsAnError();
    void computedClaimAsItsSheet();

private:
    static TPriceSheet Sheet(int rows);
    QString Write(const TPriceSheet &sheet);
    static QString PageText(const QString &path, int page);
    // Shared by the tests and deleted with the test object, so the PDFs are gone after the run
    // unless they were copied out.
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
    // Days run from 01 to 28 and start again, so any row count gives valid dates. Each amount is
    // 100 000 at 16 % for one day of 366, that is 43,72, and the tests count rows by it. The
    // moratorium note sits on the fourth row, so a test looking for it needs at least four.
    for (int i = 0; i < rows; ++i)
        sheet.Rows.push_back({QStringLiteral("%1.01.2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                              QStringLiteral("%1.01.2024").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("1"),
                              QStringLiteral("100 000,00"), QStringLiteral("16,00 %"), QStringLiteral("366"),
                              QStringLiteral("43,72"), i == 3 ? QStringLiteral("мораторий") : QString()});
    // Fixed figures, not the sum of the rows: they stay the same for 2 rows or 150.
    sheet.Totals = {{QStringLiteral("Итого проценты"), QStringLiteral("17 500,00 руб.")},
                    {QStringLiteral("Цена иска"), QStringLiteral("117 500,00 руб.")}};
    sheet.Notes = {QStringLiteral("Ставки: таблица ключевой ставки Банка России."),
                   QStringLiteral("Мораторий 2022 года не применён: должник отказался от него.")};
    return sheet;
}

void TestPriceSheet::initTestCase()
{
    // QSKIP inside initTestCase skips all the tests of the class, not just this function.
    if (!HavePopplerTools())
        QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");
    QVERIFY(dir.isValid());
}

QString TestPriceSheet::Write(const TPriceSheet &sheet)
{
    // The counter gives each sheet its own file name, so a later test cannot read or overwrite an
    // earlier one's PDF.
    static int n = 0;
    const QString path = dir.filePath(QStringLiteral("sheet%1.pdf").arg(++n));
    WritePriceSheetPdf(sheet, path);
    // The variable's value is joined straight to the file name, so a directory has to end with a
    // slash. QFile::copy does not replace an existing file, so copies from an earlier run stay as
    // they were.
    if (qEnvironmentVariableIsSet("PRICESHEET_KEEP"))
        QFile::copy(path, qEnvironmentVariable("PRICESHEET_KEEP") + QFileInfo(path).fileName());
    return path;
}

QString TestPriceSheet::PageText(const QString &path, int page)
{
    // The same number as first and last page limits the output to one page, and the final dash
    // sends it to standard output. Runs of white space, line breaks included, become one space, so
    // a heading wrapped in its cell can still be found as one phrase.
    return RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page),
                                                    QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")})
        .simplified();
}

void TestPriceSheet::onePageCarriesEverything()
{
    const QString path = Write(Sheet(5));
    // The word boundary keeps 1 from matching the start of 10 or 12.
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
    // At least three pages, so that one of them is neither the first nor the last.
    QVERIFY2(count >= 3, qPrintable(pages.captured(0)));
    int rowsSeen = 0;
    for (int page = 1; page <= count; ++page) {
        const QString text = PageText(path, page);
        // The last page may hold just totals and notes and then needs no head; it must have one as
        // soon as a row's amount is on it.
        if (page < count || text.contains(QStringLiteral("43,72")))
            QVERIFY2(text.contains(QStringLiteral("сумма долга, руб.")) && text.contains(QStringLiteral("дней в году")),
                     qPrintable(QStringLiteral("page %1 has no table head").arg(page)));
        rowsSeen += int(text.count(QStringLiteral("43,72")));
    }
    // Every row once: none cut off at a page's foot nor drawn twice.
    QCOMPARE(rowsSeen, 150);
    // The totals come after the last row.
    const QString text = PdfPlainText(path);
    // A total that was not printed gives -1 from indexOf and fails here too, since rows are known
    // to be there.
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
    // Guards against an empty page passing the test: the two checks above would also hold for a
    // sheet with no text at all.
    QVERIFY(text.contains(QStringLiteral("Сумма долга: 100 000,00 руб.")));
}

void TestPriceSheet::unwritableFileIsAnError()
{
    // The directory does not exist, so the file cannot be created, and the caller must learn of it
    // by exception rather than be left with no PDF.
    QVERIFY_THROWS_EXCEPTION(EFCreateError, WritePriceSheetPdf(Sheet(1), dir.filePath(QStringLiteral("no/such/dir/x.pdf"))));
}

// The worked example of interest under ст. 395 and a capped penalty, from the
// rules' result to the sheet's words and the PDF.
void TestPriceSheet::computedClaimAsItsSheet()
{
    TClaimInput input;
    input.Debt = TExactDecimal::Whole(100000);
    // Interest runs from the day after the due date, so the period is the whole of 2024, 366 days.
    input.Due = QDate(2023, 12, 31);
    input.To = QDate(2024, 12, 31);
    const TClaimResult result = ComputeClaim(input);
    QVERIFY(result.Computed());
    const TPriceSheet sheet = ClaimPriceSheet(input, result, {QStringLiteral("Истец"), {}, {}, {}},
                                              {QStringLiteral("4\u00a0525"), QStringLiteral("пп. 1 п. 1 ст. 333.19 НК РФ")},
                                              QDate(2025, 1, 15));
    QCOMPARE(sheet.Title, QStringLiteral("Расчёт процентов по ст. 395 ГК РФ"));
    QCOMPARE(sheet.Rows.size(), std::size_t(4));
    QCOMPARE(sheet.Rows[1].From, QStringLiteral("29.07.2024"));
    QCOMPARE(sheet.Rows[1].Rate, QStringLiteral("18,00\u00a0%"));
    // 100 000 at 18 % for 49 days of a 366-day year: 18 000 × 49 / 366 = 2 409,84.
    QCOMPARE(sheet.Rows[1].Amount, QStringLiteral("2\u00a0409,84"));
    QCOMPARE(sheet.Totals.front().second, QStringLiteral("17\u00a0500,00\u00a0руб."));
    // The claim's price is the debt and the interest, 100 000 + 17 500; the state duty is a
    // separate line at the end and is not added in.
    QCOMPARE(sheet.Totals[2], (std::pair{QStringLiteral("Цена иска"), QStringLiteral("117\u00a0500,00\u00a0руб.")}));
    QCOMPARE(sheet.Totals.back().second, QStringLiteral("4\u00a0525\u00a0руб."));
    const QString notes = sheet.Notes.join(QLatin1Char(' '));
    QVERIFY(notes.contains(QStringLiteral("известна по 31.10.2026")));
    QVERIFY(notes.contains(QStringLiteral("по одному источнику")));
    QVERIFY(notes.contains(QStringLiteral("Госпошлина: пп. 1 п. 1 ст. 333.19 НК РФ")));
    QVERIFY(!notes.contains(QStringLiteral("мораторий"), Qt::CaseInsensitive));

    // A penalty of 0,1 % a day capped at 10 % of the debt; the 2022 moratorium turned off says so.
    input.Kind = TAccrualKind::Penalty;
    // The input is reused, so the debt of 100 000 carries over. The new period is the 365 days of
    // 2022: 0,1 % a day would give 36 500, well above the cap of 10 % of the debt, 10 000, so the
    // cap decides the total.
    input.Due = QDate(2021, 12, 31);
    input.To = QDate(2022, 12, 31);
    input.Penalty.Percent = TExactDecimal::FromDigits("0.1");
    input.Penalty.Cap = TPenaltyCap::ShareOfDebt;
    input.Penalty.CapValue = TExactDecimal::Whole(10);
    // With the moratorium off its days are charged like the others, and the sheet has to explain
    // why.
    input.Moratorium = TMoratoriumSetting::Off;
    const TClaimResult penalty = ComputeClaim(input);
    QVERIFY(penalty.Computed());
    const TPriceSheet capped = ClaimPriceSheet(input, penalty, {}, {}, QDate(2025, 1, 15));
    QCOMPARE(capped.Title, QStringLiteral("Расчёт неустойки по договору"));
    QCOMPARE(capped.Totals.front().second, QStringLiteral("10\u00a0000,00\u00a0руб."));
    QCOMPARE(capped.Totals.size(), std::size_t(3)); // no duty given, no duty line
    QVERIFY(capped.Facts.back().second.contains(QStringLiteral("не более 10\u00a0% суммы долга")));
    QVERIFY(capped.Notes.join(QLatin1Char(' ')).contains(QStringLiteral("должник от него отказался")));
    const QString text = PdfPlainText(Write(capped));
    // The sheet's no-break spaces appear as plain ones in the extracted text, hence the different
    // spacing from the comparison of Totals above.
    QVERIFY(text.contains(QStringLiteral("Итого неустойка: 10 000,00 руб.")));
    QVERIFY(text.contains(QStringLiteral("достигнут предел неустойки")));
}

QTEST_MAIN(TestPriceSheet)
#include "tst_pricesheet.moc"
