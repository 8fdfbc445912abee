// Excel workbooks: sheets written by openpyxl read cell by cell (shared,
// rich and inline strings, numbers under a currency format, dates in both date
// systems, truth values, empty cells and rows, a second sheet), ours read back
// by openpyxl, and the dates and number formats that decide what a number is.

#include "OpenpyxlTools.h"

#include "workbook/ExcelDates.h"
#include "workbook/WorkbookReader.h"
#include "workbook/WorkbookWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// JSON has no date type. Wrapping the ISO text in an object keeps a date apart from a plain
// string, which stands for a text cell.
QJsonObject DateValue(const char *iso)
{
    return QJsonObject{{QStringLiteral("date"), QString::fromLatin1(iso)}};
}

// The rows a reader gives, each as "row: A=text | C=text".
QStringList ReadAll(TWorkbookReader &reader)
{
    // The index in the cell vector is the column, so a gap has to arrive as an Empty cell for
    // later letters to be right. Empty cells are then left out of the line: values in A and C with
    // nothing between give "A=... | C=...". The loop stops at the first false from Next() and does
    // not ask whether reading failed; a caller who cares checks Failed() afterwards.
    QStringList rows;
    std::vector<TWorkbookCell> cells;
    while (reader.Next(cells)) {
        QStringList shown;
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (cells[c].Kind != TCellKind::Empty)
                shown << ColumnLetters(int(c)) + QLatin1Char('=') + CellText(cells[c], reader.Date1904());
        rows << QString::number(reader.RowNumber()) + QStringLiteral(": ") + shown.join(QStringLiteral(" | "));
    }
    return rows;
}

} // namespace

// The slots share one temporary directory and run in the order they are declared.
// readsTheSheetNamed() opens the in.xlsx that readsWhatOpenpyxlWrote() leaves there, so it has to
// stay after it and cannot run alone.
class TestWorkbook : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;

    QString Path(const QString &name) const { return Dir.filePath(name); }

private Q_SLOTS:
    void excelDates_data();
    void excelDates();
    void dateFormats_data();
    void dateFormats();
    void numbersAsShown_data();
    void numbersAsShown();
    void readsWhatOpenpyxlWrote();
    void readsTheSheetNamed();
    void readsDatesCountedFrom1904();
    void refusesWhatIsNoWorkbook();
    void openpyxlReadsOurs();
};

void TestWorkbook::excelDates_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("from1904");
    QTest::addColumn<QString>("shown");
    QTest::newRow("day 1") << 1.0 << false << "01.01.1900 00:00";
    // Excel counts a 29 February 1900 that did not exist as serial 60. Serial 59 is 31 + 28 days,
    // the real 28 February, and 61 is 1 March, so the offset to the calendar changes by one
    // between these two rows.
    QTest::newRow("before the day that never was") << 59.0 << false << "28.02.1900 00:00";
    QTest::newRow("after it") << 61.0 << false << "01.03.1900 00:00";
    QTest::newRow("2024") << 45292.0 << false << "01.01.2024 00:00";
    // 45351 is 59 days after 1 January 2024, and 0.5625 of 24 hours is 13.5 hours.
    QTest::newRow("leap day with a time") << 45351.5625 << false << "29.02.2024 13:30";
    // The missing 0.00000001 of a day is just under a millisecond. Cutting it off instead of
    // rounding would show 01.01.2024 23:59.
    QTest::newRow("a second short of midnight rounds up") << 45292.99999999 << false << "02.01.2024 00:00";
    // The same day as serial 45292 above: the two systems lie 1462 days apart, and 45292 - 1462 =
    // 43830.
    QTest::newRow("1904 system") << 43830.0 << true << "01.01.2024 00:00";
}

void TestWorkbook::excelDates()
{
    QFETCH(double, serial);
    QFETCH(bool, from1904);
    QFETCH(QString, shown);
    const QDateTime moment = ExcelSerialToDateTime(serial, from1904);
    QCOMPARE(moment.toString(QStringLiteral("dd.MM.yyyy hh:mm")), shown);
    // Only midnights can make the way back, since DateToExcelSerial() takes a date without a time.
    // Adding 0.5 before floor leaves whole serials alone and turns 45292.99999999 into 45293, the
    // serial of the day it was rounded up to.
    if (moment.time() == QTime(0, 0))
        QCOMPARE(DateToExcelSerial(moment.date(), from1904), std::floor(serial + 0.5));
}

void TestWorkbook::dateFormats_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("date");
    // Built-in formats come with an empty code, so in these three rows the id alone has to decide.
    // From 164 on the formats are custom and the code decides.
    QTest::newRow("general") << 0 << QString() << false;
    QTest::newRow("built-in date") << 14 << QString() << true;
    QTest::newRow("built-in thousands") << 4 << QString() << false;
    QTest::newRow("custom date") << 164 << "dd.mm.yyyy" << true;
    // The locale prefix in brackets and the quoted letters are not date fields; d, mmmm and yyyy
    // outside them make this a date.
    QTest::newRow("long Russian date") << 165 << "[$-419]d mmmm yyyy \"г.\"" << true;
    QTest::newRow("roubles quoted") << 166 << "#,##0.00 \"₽\"" << false;
    QTest::newRow("roubles as a currency") << 167 << "#,##0.00\\ [$₽-419];[Red]\\-#,##0.00\\ [$₽-419]" << false;
    QTest::newRow("р. escaped") << 168 << "# ##0,00\\ \\р\\." << false;
    // Brackets cannot simply be skipped: [h] is elapsed time and makes a date format, while [Red]
    // two lines of data below contains a d and must not.
    QTest::newRow("elapsed hours") << 169 << "[h]:mm" << true;
    QTest::newRow("colour") << 170 << "[Red]0.00" << false;
    QTest::newRow("text with letters quoted") << 171 << "0 \"дней\"" << false;
}

void TestWorkbook::dateFormats()
{
    QFETCH(int, id);
    QFETCH(QString, code);
    QFETCH(bool, date);
    QCOMPARE(IsDateFormat(id, code), date);
}

void TestWorkbook::numbersAsShown_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << "45000" << "45000";
    // The file keeps the binary fraction to 17 digits. At 15 significant digits it reads 1234.56,
    // and the next row's 0.30000000000000004 becomes 0.3 the same way.
    QTest::newRow("binary fraction Excel keeps") << "1234.5599999999999" << "1234.56";
    QTest::newRow("sum of tenths") << "0.30000000000000004" << "0.3";
    QTest::newRow("exponent") << "4.5E4" << "45000";
    QTest::newRow("small") << "1E-3" << "0.001";
    QTest::newRow("large") << "2.1E+9" << "2100000000";
    QTest::newRow("negative") << "-12.5" << "-12.5";
}

void TestWorkbook::numbersAsShown()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The cell is built from the stored text, so exponents and long fractions reach CellText() as
    // a file would hold them.
    QCOMPARE(CellText(TWorkbookCell::Number(stored)), shown);
}

void TestWorkbook::readsWhatOpenpyxlWrote()
{
    // The null value leaves D1 without content, which puts a gap before the last column.
    const QJsonArray header{QStringLiteral("Должник"), QStringLiteral("Сумма долга"), QStringLiteral("Дата"),
                            QJsonValue(), QStringLiteral("Флаг")};
    // Besides the rows, the layout names the cells to be written as shared or rich strings and a
    // currency format for column B. One sheet thus covers the string forms and a number whose
    // format contains a letter-like sign.
    const QJsonObject layout{
        {QStringLiteral("sheets"),
         QJsonArray{QJsonObject{
                        {QStringLiteral("name"), QStringLiteral("Реестр")},
                        {QStringLiteral("rows"),
                         QJsonArray{header,
                                    QJsonArray{QStringLiteral("Иванов И. И."), 45000, DateValue("2026-03-15"), QJsonValue(), true},
                                    QJsonArray{QStringLiteral(" с пробелом "), 1234.56, DateValue("2024-02-29T13:30:00")},
                                    QJsonArray{},
                                    QJsonArray{QStringLiteral("Петрова Анна & <Ко>"), 0.5, QJsonValue(), QJsonValue(), false}}},
                        {QStringLiteral("formats"), QJsonObject{{QStringLiteral("B"), QStringLiteral("#,##0.00 \"₽\"")}}}},
                    QJsonObject{{QStringLiteral("name"), QStringLiteral("Прочее")},
                                {QStringLiteral("rows"), OneRow(QJsonArray{QStringLiteral("другой лист")})}}}},
        {QStringLiteral("shared"), QJsonArray{QStringLiteral("Реестр!A1"), QStringLiteral("Реестр!B1"), QStringLiteral("Реестр!A2")}},
        {QStringLiteral("rich"), QJsonArray{QStringLiteral("Реестр!A5")}}};
    const QString problem = WriteWithOpenpyxl(layout, Path(QStringLiteral("layout.json")), Path(QStringLiteral("in.xlsx")));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    TWorkbookReader reader;
    QVERIFY2(reader.Open(Path(QStringLiteral("in.xlsx"))), qPrintable(reader.Error()));
    QCOMPARE(reader.SheetNames(), (QStringList{QStringLiteral("Реестр"), QStringLiteral("Прочее")}));
    QCOMPARE(reader.SheetName(), QStringLiteral("Реестр"));
    // Shared (A1, B1, A2), rich with a phonetic run (A5) and inline strings
    // (the rest); the gap in column D and the empty row 4 skipped.
    QCOMPARE(ReadAll(reader),
             (QStringList{QStringLiteral("1: A=Должник | B=Сумма долга | C=Дата | E=Флаг"),
                          QStringLiteral("2: A=Иванов И. И. | B=45000 | C=15.03.2026 | E=ИСТИНА"),
                          QStringLiteral("3: A= с пробелом  | B=1234.56 | C=29.02.2024 13:30"),
                          QStringLiteral("5: A=Петрова Анна & <Ко> | B=0.5 | E=ЛОЖЬ")}));
    // ReadAll() would also end early on a broken sheet, so the end of the data is confirmed
    // separately.
    QVERIFY(!reader.Failed());

    // Kinds as stored: the currency cell a number, the date a serial under a date format.
    TWorkbookReader again;
    QVERIFY(again.Open(Path(QStringLiteral("in.xlsx"))));
    std::vector<TWorkbookCell> cells;
    // The first call takes the header, the second the row of values examined below.
    QVERIFY(again.Next(cells));
    QVERIFY(again.Next(cells));
    // Column D is empty but still occupies its place, which keeps the truth value at index 4.
    QCOMPARE(cells.size(), std::size_t(5));
    QCOMPARE(cells[1].Kind, TCellKind::Number);
    QCOMPARE(cells[2].Kind, TCellKind::Date);
    // The value stays the raw serial and only the kind says date. Counting from 45292 for 1
    // January 2024, two years add 366 + 365 days and 15 March adds 73: 46096.
    QCOMPARE(cells[2].Value, QStringLiteral("46096"));
    QCOMPARE(cells[3].Kind, TCellKind::Empty);
    QCOMPARE(cells[4].Kind, TCellKind::Boolean);
}

void TestWorkbook::readsTheSheetNamed()
{
    QVERIFY(QFile::exists(Path(QStringLiteral("in.xlsx"))));
    TWorkbookReader reader;
    // The name is given in lower case and still finds the sheet; SheetName() then returns the
    // spelling from the workbook.
    QVERIFY2(reader.Open(Path(QStringLiteral("in.xlsx")), QStringLiteral("прочее")), qPrintable(reader.Error()));
    QCOMPARE(reader.SheetName(), QStringLiteral("Прочее"));
    QCOMPARE(ReadAll(reader), QStringList{QStringLiteral("1: A=другой лист")});

    TWorkbookReader missing;
    QVERIFY(!missing.Open(Path(QStringLiteral("in.xlsx")), QStringLiteral("Итоги")));
    // The message lists the sheets there are, in workbook order, so the whole text depends on the
    // two names written earlier.
    QCOMPARE(missing.Error(), QStringLiteral("в книге нет листа «Итоги»; листы: Реестр, Прочее"));
}

void TestWorkbook::readsDatesCountedFrom1904()
{
    const QJsonObject layout{
        {QStringLiteral("epoch1904"), true},
        {QStringLiteral("sheets"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Mac")},
                                {QStringLiteral("rows"), QJsonArray{QJsonArray{QStringLiteral("Дата")},
                                                                    QJsonArray{DateValue("2024-01-01")}}}}}}};
    const QString problem = WriteWithOpenpyxl(layout, Path(QStringLiteral("layout1904.json")), Path(QStringLiteral("1904.xlsx")));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    TWorkbookReader reader;
    QVERIFY2(reader.Open(Path(QStringLiteral("1904.xlsx"))), qPrintable(reader.Error()));
    // ReadAll() hands this flag to CellText(). Without it the stored 43830 would be counted from
    // 1900 and shown as 31.12.2019.
    QVERIFY(reader.Date1904());
    QCOMPARE(ReadAll(reader), (QStringList{QStringLiteral("1: A=Дата"), QStringLiteral("2: A=01.01.2024")}));
}

void TestWorkbook::refusesWhatIsNoWorkbook()
{
    TWorkbookReader text;
    QVERIFY(!text.OpenBytes("Суд;Плательщик\r\nмировой;организация\r\n"));
    QVERIFY2(text.Error().contains(QStringLiteral("не архив zip")), qPrintable(text.Error()));

    // A zip, but of something else: no workbook part.
    TWorkbookWriter writer(QStringLiteral("Лист"));
    QByteArray bytes;
    // A writer given no rows still finishes with a valid result, which serves as raw material
    // here.
    QVERIFY(writer.Finish(bytes));
    QByteArray broken = bytes;
    // Zip entry names are stored as plain bytes, and both names have the same length, so the
    // offsets inside the archive still hold. The reader gets as far as looking for the workbook
    // part and names it in the error.
    broken.replace("xl/workbook.xml", "xl/notebook.xml");
    TWorkbookReader other;
    QVERIFY(!other.OpenBytes(broken));
    QVERIFY2(other.Error().contains(QStringLiteral("xl/workbook.xml")), qPrintable(other.Error()));

    TWorkbookReader missing;
    QVERIFY(!missing.Open(Path(QStringLiteral("nothing-here.xlsx"))));
    QVERIFY(!missing.Error().isEmpty());
}

void TestWorkbook::openpyxlReadsOurs()
{
    // Both date systems get the same cells. Only the stored serial differs, 46096 against 44634,
    // and both readers must arrive at 15 March 2026.
    for (const bool from1904 : {false, true}) {
        TWorkbookWriter writer(QStringLiteral("Пошлины"), from1904);
        writer.BeginRow();
        writer.Text(QStringLiteral("Должник"));
        writer.Text(QStringLiteral("Сумма"));
        writer.Text(QStringLiteral("Дата"));
        // A default cell moves the writer one column on without content, so the next text lands in
        // E1, and D1 is absent from the expected lists.
        writer.Cell({});
        writer.Text(QStringLiteral("пошлина"));
        writer.EndRow();
        writer.BeginRow();
        // Leading and trailing blanks, markup characters and a line break must all survive the
        // XML.
        writer.Text(QStringLiteral("  ООО «Ромашка» & <Ко>\nвторая строка "));
        writer.Cell(TWorkbookCell::Number(QStringLiteral("1234.56")));
        writer.Cell({TCellKind::Date, QString::number(DateToExcelSerial(QDate(2026, 3, 15), from1904))});
        writer.Cell({TCellKind::Boolean, QStringLiteral("1")});
        writer.Number(2000);
        writer.EndRow();
        writer.BeginRow();
        // XML 1.0 does not allow the character U+0001, so the text is expected back without it and
        // with nothing in its place.
        writer.Text(QStringLiteral("управляющий\x01символ"));
        writer.EndRow();
        QByteArray bytes;
        QVERIFY2(writer.Finish(bytes), qPrintable(writer.Error()));
        const QString path = Path(from1904 ? QStringLiteral("ours1904.xlsx") : QStringLiteral("ours.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before openpyxl and our reader open the same path.
        file.close();

        const TOpenpyxlDump dump = DumpWithOpenpyxl(path);
        QVERIFY2(dump.Error.isEmpty(), qPrintable(dump.Error));
        QCOMPARE(dump.Sheets, QStringList{QStringLiteral("Пошлины")});
        QCOMPARE(dump.Epoch1904, from1904);
        QStringList cells;
        // Columns in the dump count from 1 and ColumnLetters() from 0, hence the minus one. Kind
        // and value go in through a single arg() call, so a percent sign in a value is not taken
        // for a place marker. Numbers use 15 digits to print 1234.56 without a binary tail.
        for (const TOpenpyxlCell &cell : dump.Cells)
            cells << QStringLiteral("%1%2 %3 %4").arg(ColumnLetters(cell.Column - 1)).arg(cell.Row).arg(cell.Kind,
                                                       cell.Value.isString() ? cell.Value.toString()
                                                       : cell.Value.isBool() ? QString::fromLatin1(cell.Value.toBool() ? "true" : "false")
                                                                             : QString::number(cell.Value.toDouble(), 'g', 15));
        QCOMPARE(cells, (QStringList{QStringLiteral("A1 text Должник"), QStringLiteral("B1 text Сумма"),
                                     QStringLiteral("C1 text Дата"), QStringLiteral("E1 text пошлина"),
                                     QStringLiteral("A2 text   ООО «Ромашка» & <Ко>\nвторая строка "),
                                     QStringLiteral("B2 number 1234.56"), QStringLiteral("C2 date 2026-03-15T00:00:00"),
                                     QStringLiteral("D2 bool true"), QStringLiteral("E2 number 2000"),
                                     QStringLiteral("A3 text управляющийсимвол")}));

        // And our own reader gives back what was written.
        TWorkbookReader reader;
        QVERIFY2(reader.Open(path), qPrintable(reader.Error()));
        QCOMPARE(ReadAll(reader),
                 (QStringList{QStringLiteral("1: A=Должник | B=Сумма | C=Дата | E=пошлина"),
                              QStringLiteral("2: A=  ООО «Ромашка» & <Ко>\nвторая строка  | B=1234.56 | C=15.03.2026 | D=ИСТИНА | E=2000"),
                              QStringLiteral("3: A=управляющийсимвол")}));
    }
}

// Nothing here draws, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
