// A register as a Russian office keeps it, through the real gosposhlina-duty:
// twenty court orders to magistrates for a management company's debtors, as
// CSV the way Excel saves it on a Russian system (windows-1251, «;», CRLF,
// amounts as the currency format shows them) and as a workbook with Russian
// headers, currency cells under a number format and a date column; some rows
// bad. The duties, each error naming its row and column, the payment orders
// with the purposes made from the template, one QR PNG per row decoded by
// zbar, the register's text through poppler, and the workbook read back by
// openpyxl.

#include "DutyCliProcess.h"
#include "OpenpyxlTools.h"
#include "PopplerTools.h"
#include "QrDecode.h"

#include "payments/BankClientFile.h"
#include "payments/PaymentQrText.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One row of the shared table that both input forms are built from and checked against. The
// strings are UTF-8. Whether a row is paid is decided by Error and not by Duty: row 19 has a duty
// of 2000 and an error too, so it counts as unpaid.
struct TOfficeRow {
    const char *Debtor;
    const char *Account;  // «Лицевой счёт»
    const char *Sum;      // as the CSV shows it
    double Number;        // as a workbook keeps it; < 0: a text cell with Sum
    // Spelled in several ways on purpose: «мировой», «Мировой судья» and «МИРОВОЙ СУДЬЯ» must give
    // the same court's duty, while the misspelt «мирвой судья» of row 13 must be an error.
    const char *Court;
    const char *Duty;     // empty: the row's error
    const char *Error;    // a piece of it
};

// Long enough that the finished purpose passes 210 characters. The comma in it needs no quoting in
// the CSV, whose separator is a semicolon.
const char *const LongName = "Константинопольская-Преображенская Александра-Елизавета Владиславовна-Констанция, "
                             "наследница по закону и по завещанию, в лице законного представителя и опекуна "
                             "Константинопольского-Преображенского Владислава";

// Half the duty of a claim of the sum in a court of general jurisdiction
// (ст. 333.19 п. 1 пп. 2), worked by hand on the scale in force from 09.09.2024.
const TOfficeRow Rows[] = {
    {"Иванов Иван Иванович", "0012345", "45 000,00 р.", 45000, "мировой судья", "2000", ""},        // 4 000 / 2
    {"Петрова Анна Сергеевна", "0012346", "12\xC2\xA0" "345,67", 12345.67, "Мировой судья", "2000", ""},
    {"Сидоров Пётр Петрович", "0012347", "150 000,00", 150000, "мировой", "2750", ""},            // (4 000 + 1 500) / 2
    {"Кузнецова Мария Ивановна", "0012348", "333 304", 333304, "МИРОВОЙ СУДЬЯ", "5416", ""},       // 10 832,60 / 2, rounded once
    {"Смирнов Олег Павлович", "0012349", "99 999,99", 99999.99, "мировой судья", "2000", ""},
    {"Попова Елена Викторовна", "0012350", "100 000,01", 100000.01, "мировой судья", "2000", ""},
    {"Васильев Андрей Олегович", "0012351", "250 000", 250000, "мировой судья", "4250", ""},        // (4 000 + 4 500) / 2
    {"Новикова Ольга Андреевна", "0012352", "480 000,00 р.", 480000, "мировой судья", "7250", ""},  // (10 000 + 4 500) / 2
    {"Фёдоров Николай Юрьевич", "0012353", "75 500,50", 75500.50, "мировой судья", "2000", ""},
    {"Морозов Игорь Сергеевич", "0012354", "", -1, "мировой судья", "", "строка 10, столбец «Сумма долга»: пусто"},
    {"Волкова Татьяна Петровна", "0012355", "0,00", 0, "мировой судья", "", "строка 11, столбец «Сумма долга»: сумма «0"},
    {"Алексеев Денис Игоревич", "0012356", "сорок тысяч", -1, "мировой судья", "", "строка 12, столбец «Сумма долга»: не прочитана сумма «сорок тысяч»"},
    {"Лебедева Ирина Олеговна", "0012357", "30 000,00", 30000, "мирвой судья", "", "строка 13, столбец «Суд»: неизвестный суд «мирвой судья»; пишут «общей юрисдикции», «мировой судья»"},
    // A supplier's debt taken to the arbitration court: its order's minimum (ст. 333.21 п. 1 пп. 3).
    {"ООО «Ромашка»", "0012358", "120 000,00", 120000, "арбитражный", "8000", ""},
    {"Козлов Артём Викторович", "0012359", "200 000,00", 200000, "мировой судья", "3500", ""},     // (4 000 + 3 000) / 2
    {"Иванов Иван Иванович", "0012360", "1 234,00", 1234, "мировой судья", "2000", ""},
    {"Соколова Дарья Максимовна", "0012361", "60000", 60000, "мировой судья", "2000", ""},
    {"Михайлов Глеб Романович", "0012362", "300 000,00", 300000, "мировой судья", "5000", ""},     // (4 000 + 6 000) / 2
    // The duty stands; the purpose the template makes is longer than a QR code holds: no order.
    {LongName, "0012363", "50 000,00", 50000, "мировой судья", "2000", "назначение платежа длиннее 210 знаков"},
    {"Зайцева Вера Степановна", "0012364", "410 000,00", 410000, "мировой судья", "6375", ""},     // (10 000 + 2 750) / 2
};
// Row 19 has a duty but no order, so its 2 000 is left out; with it the sum would be 58 541. A
// changed or added row must be carried into this number and into the totals spelled out in
// VerifyPayments and workbookWithCurrencyCells.
constexpr long long RegisterTotal = 56541; // the duties of the rows without an error
// Twenty rows less the five with an error: 10 to 13 and 19.
constexpr int Paid = 15;                    // rows with an order, a code and a line of the register

// The names in braces are column headers, so they must match the header row that both inputs
// write.
const char *const Template = "Госпошлина за заявление о выдаче судебного приказа о взыскании задолженности с "
                             "{Должник}, л/с {Лицевой счёт}";

// TEST_SOURCE_DIR is a string literal set by the build and joined to the path at compile time, so
// the fixtures are found whatever folder the test runs in.
QString Fixture(const QString &name)
{
    return QStringLiteral(TEST_SOURCE_DIR "/fixtures/requisites/") + name;
}

// The options shared by the CSV and the workbook runs. The caller adds --input and --output, and
// --sheet for a workbook; the orders, the codes and the register all land under work, where the
// checks look for them.
QStringList Common(const QString &work)
{
    // --qr-name is given in lower case while the header says «Лицевой счёт», so the run also shows
    // that column names are matched without regard to case. Row 1 gets order 501 from --number.
    return {QStringLiteral("--csv"), QStringLiteral("--filing"), QStringLiteral("приказ"), QStringLiteral("--payer"),
            QStringLiteral("организация"), QStringLiteral("--amount-column"), QStringLiteral("Сумма долга"),
            QStringLiteral("--payee"), Fixture(QStringLiteral("court-block.txt")), QStringLiteral("--payer-requisites"),
            Fixture(QStringLiteral("payer-organisation.txt")), QStringLiteral("--1c"), work + QStringLiteral("/orders.txt"),
            QStringLiteral("--number"), QStringLiteral("501"), QStringLiteral("--purpose-template"),
            QString::fromUtf8(Template), QStringLiteral("--qr-dir"), work + QStringLiteral("/qr"),
            QStringLiteral("--qr-name"), QStringLiteral("лицевой счёт"), QStringLiteral("--register"),
            work + QStringLiteral("/реестр.pdf"), QStringLiteral("--register-columns"),
            QStringLiteral("Должник,Лицевой счёт")};
}

// RFC 4180 records with `;`, written here apart from the program's reader.
QList<QStringList> ParseSemicolonCsv(const QString &text)
{
    // A record is stored when its CRLF is met, so text after the last CRLF is dropped. The caller
    // checks that the answer ends with CRLF before it relies on the number of records.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character, and the extra step
            // skips its twin; a single quote ends the quoted part. Separators and line ends met in
            // here are plain text.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += u'"', ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"' && field.isEmpty()) {
            // A quote opens a quoted field just at the field's start; later in an unquoted field
            // it is an ordinary character.
            quoted = true;
        } else if (c == u';') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            // Steps over the LF of the pair just handled, which would otherwise become the first
            // character of the next record.
            ++i;
        } else {
            // A CR or LF on its own falls through to here and stays in the field, so an answer
            // with bare LF line ends would not split into records.
            field += c;
        }
    }
    return records;
}

// The purpose expected in both the order and the QR code. For row 1 it ends «с Иванов Иван
// Иванович, л/с 0012345», the account keeping its leading zeros.
QString Purpose(const TOfficeRow &row)
{
    return QString::fromUtf8(Template)
        .replace(QStringLiteral("{Должник}"), QString::fromUtf8(row.Debtor))
        .replace(QStringLiteral("{Лицевой счёт}"), QString::fromUtf8(row.Account));
}

} // namespace

// Both input forms go through the same table, so they must come to the same duties and orders. A
// failed check inside a Verify helper returns from that helper alone: the test is marked failed,
// but the slot that called it goes on to its next line.
class TestOfficeBatch : public QObject {
    Q_OBJECT

    // The payment orders, the QR codes and the register, whatever the input's form.
    void VerifyPayments(const QString &work);
    // Each row's duty and error, the last two columns of `rows`' data rows.
    void VerifyDuties(const QList<QStringList> &rows);

private Q_SLOTS:
    // Qt Test runs this before the other slots and skips them all if it fails, so missing tools
    // give one clear message instead of a failure in each register check.
    void initTestCase() { QVERIFY2(HavePopplerTools(), "poppler-utils are needed"); }
    void csvAsExcelSavesIt();
    void workbookWithCurrencyCells();
    void workbookThroughStandardStreams();
    void filingForMoneyClaims();
    // Qt Test pairs this with the slot of the same name less _data and runs that slot once for
    // each row made here.
    void refusedBeforeTheFirstRow_data();
    void refusedBeforeTheFirstRow();
};

// Expects the header as the first record and the qr column already taken off the data rows, since
// it finds the duty and the error by counting from the end of the row.
void TestOfficeBatch::VerifyDuties(const QList<QStringList> &rows)
{
    // Checked first because the loop uses the record's index to reach into Rows; one record too
    // many would read past the table.
    QCOMPARE(rows.size(), qsizetype(std::size(Rows)) + 1);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const TOfficeRow &want = Rows[i - 1];
        const QStringList &row = rows[i];
        // Compared exactly, so rounding shows. Row 4 owes half of 10 832,60, that is 5 416,30 and
        // so 5416; rounding to 10 833 before halving would give 5 416,50 and then 5417.
        QCOMPARE(row.value(row.size() - 2), QString::fromUtf8(want.Duty));
        // The table holds a piece of the message, not the whole. For row 11 the piece stops at «0,
        // which fits both the text 0,00 of the CSV and the plain number 0 of the workbook.
        const QString error = row.value(row.size() - 1);
        if (*want.Error == 0)
            QVERIFY2(error.isEmpty(), qPrintable(QString::number(i) + u' ' + error));
        else
            QVERIFY2(error.contains(QString::fromUtf8(want.Error)), qPrintable(QString::number(i) + u' ' + error));
    }
}

// Reads the three results left under work by a run with the options of Common. It needs the codes
// named by the account as the table writes it, which is why the workbook test, where they are
// named by №, makes its own checks.
void TestOfficeBatch::VerifyPayments(const QString &work)
{
    // Orders numbered on from 501, one for each row paid, its purpose the template's.
    QFile orders(work + QStringLiteral("/orders.txt"));
    QVERIFY(orders.open(QIODevice::ReadOnly));
    const TBankClientFile parsed = ReadBankClientFile(orders.readAll());
    QVERIFY2(parsed.Error.isEmpty(), qPrintable(parsed.Error));
    QCOMPARE(int(parsed.Documents.size()), Paid);
    // Moves on just for paid rows, so order numbers have no gaps where a row failed. Row 14 has
    // nine paid rows before it, so its index is 9 and its number 510.
    std::size_t order = 0;
    long long sum = 0;
    for (const TOfficeRow &row : Rows) {
        if (*row.Error != 0)
            continue;
        const TBankClientDocument &document = parsed.Documents[order];
        QCOMPARE(document.Value(QStringLiteral("Номер")), QString::number(501 + order));
        // The bank file has roubles with two decimals, 2000.00 for row 1, while the QR code below
        // has the same sum in kopecks, 200000.
        QCOMPARE(document.Value(QStringLiteral("Сумма")), QString::fromUtf8(row.Duty) + QStringLiteral(".00"));
        QCOMPARE(document.Value(QStringLiteral("НазначениеПлатежа")), Purpose(row));
        sum += QByteArray(row.Duty).toLongLong();
        ++order;
    }
    // Ties the table to RegisterTotal, so the totals looked for in the register's text cannot
    // drift away from the rows.
    QCOMPARE(sum, RegisterTotal);

    // One PNG a row paid, named by its account; each reads back as its row's payment.
    const QDir qr(work + QStringLiteral("/qr"));
    // The count together with the check of each name below shows that the folder holds the codes
    // of the paid rows and nothing else.
    QCOMPARE(int(qr.entryList(QDir::Files).size()), Paid);
    for (const TOfficeRow &row : Rows) {
        // Rows 1 and 16 have the same debtor, so a name made from the debtor would clash; the
        // accounts differ in every row.
        const QString path = qr.filePath(QString::fromUtf8(row.Account) + QStringLiteral(".png"));
        QCOMPARE(QFile::exists(path), *row.Error == 0);
        if (*row.Error != 0)
            continue;
        const QList<QByteArray> codes = DecodeQrCodes(QImage(path));
        // Must stay ahead of codes.front(): a picture with no readable code gives an empty list,
        // and the failed check returns before the list is used.
        QCOMPARE(codes.size(), 1);
        const TParsedPaymentQr text = ParsePaymentQrText(QString::fromUtf8(codes.front()));
        QVERIFY2(text.Error.isEmpty(), qPrintable(text.Error));
        QCOMPARE(text.Value(QStringLiteral("Sum")), QString::fromUtf8(row.Duty) + QStringLiteral("00"));
        QCOMPARE(text.Value(QStringLiteral("Purpose")), Purpose(row));
        // The same in every code, the arbitration row included, because one --payee block serves
        // the whole run.
        QCOMPARE(text.Value(QStringLiteral("PersonalAcc")), QStringLiteral("03100643000000018500"));
    }

    // The register: a line per row paid with its order's number, and the totals.
    const QString text = PdfPlainText(work + QStringLiteral("/реестр.pdf"));
    QVERIFY2(text.contains(QStringLiteral("Реестр уплаты государственной пошлины от ")
                           + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))),
             qPrintable(text));
    // The columns named in --register-columns stand between the row number and the duty, in the
    // order they were given.
    QVERIFY2(text.contains(QStringLiteral("№ Должник Лицевой счёт Пошлина, руб. П/п №")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1 Иванов Иван Иванович 0012345 2 000 501")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("4 Кузнецова Мария Ивановна 0012348 5 416 504")), qPrintable(text));
    // The number at the start is the row's place in the input, and the one at the end is its
    // order. They part after the first failed row: input row 14 is paid by order 510.
    QVERIFY2(text.contains(QStringLiteral("14 ООО «Ромашка» 0012358 8 000 510")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("20 Зайцева Вера Степановна 0012364 6 375 515")), qPrintable(text));
    // Two kinds of failed row must both stay out: row 10, which has no duty at all, and row 19,
    // which has a duty but no order.
    QVERIFY2(!text.contains(QStringLiteral("Морозов")) && !text.contains(QStringLiteral("Константинопольская")), qPrintable(text));
    // All fifteen lines fit on one sheet, so the sheet's total and the register's total are the
    // same figures.
    QVERIFY2(text.contains(QStringLiteral("Итого по листу 1: строк 15, пошлина 56 541 руб.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Итого по реестру: строк 15, пошлина 56 541 руб.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Строк с ошибкой, не вошедших в реестр: 5")), qPrintable(text));
}

// Writes the table as a CSV file, runs the program on it from file to file, and reads the answer
// with the parser above before handing over to the two Verify helpers.
void TestOfficeBatch::csvAsExcelSavesIt()
{
    QTemporaryDir dir;
    const QString work = dir.path();
    // The program finds its columns by these names, so they must agree with the options in Common
    // and with the template. «Примечание» is named in no option and must come through unchanged in
    // its place.
    QStringList lines{QStringLiteral("№;Должник;Лицевой счёт;Сумма долга;Суд;Примечание")};
    int n = 0;
    for (const TOfficeRow &row : Rows) {
        ++n;
        const QString debtor = QString::fromUtf8(row.Debtor);
        // Excel quotes what holds the separator or a quote.
        const QString cell = debtor.contains(u';') || debtor.contains(u'"') ? u'"' + debtor + u'"' : debtor;
        // The second arg call puts in its five strings in one pass, so a percent sign inside a
        // debtor's name could not be taken for a placeholder. Every fifth row has a note; the
        // others end in an empty field.
        lines << QStringLiteral("%1;%2;%3;%4;%5;%6").arg(n).arg(cell, QString::fromUtf8(row.Account), QString::fromUtf8(row.Sum),
                                                          QString::fromUtf8(row.Court), n % 5 == 0 ? QStringLiteral("повторно") : QString());
    }
    QStringEncoder cp1251("windows-1251");
    const QByteArray input = cp1251.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // Stops here if the table gains a character that windows-1251 lacks, instead of testing the
    // program on a damaged file. The no-break space in row 2's sum does have a code there.
    QVERIFY(!cp1251.hasError());
    QFile in(work + QStringLiteral("/реестр.csv"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(input);
    // Closing flushes the file before a separate process opens it.
    in.close();

    const TDutyRun run = RunDutyCli(Common(work) + QStringList{QStringLiteral("--input"), in.fileName(), QStringLiteral("--output"),
                                                                work + QStringLiteral("/пошлины.csv")});
    // Exit code 1 means that some rows have errors but the answer was still written. A run without
    // bad rows ends with 0, as the later tests check, and a refused run with 2.
    QCOMPARE(run.Exit, 1);
    // With --output given, standard output must stay empty.
    QVERIFY2(run.Out.isEmpty(), run.Out.constData());
    QFile out(work + QStringLiteral("/пошлины.csv"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // The answer in the input's dialect: windows-1251, «;», CRLF, the added columns in Russian.
    QStringDecoder decode("windows-1251");
    const QString text = decode.decode(bytes);
    QVERIFY(!decode.hasError());
    // The parser drops a record without its CRLF, so this also guards the last row.
    QVERIFY(bytes.endsWith("\r\n"));
    QList<QStringList> rows = ParseSemicolonCsv(text);
    QCOMPARE(rows[0], (QStringList{"№", "Должник", "Лицевой счёт", "Сумма долга", "Суд", "Примечание", "пошлина", "ошибка", "qr"}));
    for (QStringList &row : rows)
        row.removeLast(); // qr: read from the codes below
    VerifyDuties(rows);
    VerifyPayments(work);
}

// The same twenty rows as typed cells, with a date column added and the accounts and sums mixed
// between numbers and text. The duties must equal those of the CSV run.
void TestOfficeBatch::workbookWithCurrencyCells()
{
    QTemporaryDir dir;
    const QString work = dir.path();
    QJsonArray rows = OneRow(QJsonArray{QStringLiteral("№"), QStringLiteral("Должник"), QStringLiteral("Лицевой счёт"),
                                        QStringLiteral("Период по"), QStringLiteral("Сумма долга"), QStringLiteral("Суд")});
    int n = 0;
    for (const TOfficeRow &row : Rows) {
        ++n;
        // Some accounts typed as numbers, some sums as text the way they were pasted.
        const QJsonValue account = n % 4 == 0 ? QJsonValue(QString::fromUtf8(row.Account).toInt()) : QString::fromUtf8(row.Account);
        // The order of the cases matters. Row 10 has no sum and becomes an empty cell, and row 12
        // keeps its words as text though 12 divides by three. After those, rows 3, 6, 9, 15 and 18
        // get the text the CSV shows, such as «150 000,00», and the rest get numbers.
        const QJsonValue sum = row.Number < 0 ? (QByteArray(row.Sum).isEmpty() ? QJsonValue() : QString::fromUtf8(row.Sum))
                               : n % 3 == 0 ? QJsonValue(QString::fromUtf8(row.Sum)) : QJsonValue(row.Number);
        rows.append(QJsonArray{n, QString::fromUtf8(row.Debtor), account,
                               QJsonObject{{QStringLiteral("date"), QStringLiteral("2026-11-30")}}, sum, QString::fromUtf8(row.Court)});
    }
    // The table is the second sheet, behind one that holds a single line of text, so the run
    // depends on --sheet to reach it. In formats, E is the sum's column and D the date's.
    const QJsonObject layout{{QStringLiteral("sheets"),
                            QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Свод")}, {QStringLiteral("rows"), OneRow(QJsonArray{QStringLiteral("итоги ниже")})}},
                                       QJsonObject{{QStringLiteral("name"), QStringLiteral("Реестр")},
                                                   {QStringLiteral("rows"), rows},
                                                   {QStringLiteral("formats"), QJsonObject{{QStringLiteral("E"), QStringLiteral("#,##0.00 \"₽\"")},
                                                                                           {QStringLiteral("D"), QStringLiteral("dd.mm.yyyy")}}}}}},
                           {QStringLiteral("shared"), QJsonArray{QStringLiteral("Реестр!B1"), QStringLiteral("Реестр!E1"), QStringLiteral("Реестр!F2")}}};
    const QString in = work + QStringLiteral("/реестр.xlsx");
    const QString problem = WriteWithOpenpyxl(layout, work + QStringLiteral("/layout.json"), in);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Where the accounts are numbers, the codes are named as the cells show them.
    // Map the numbered accounts back for the checks: 0012348 shows as 12348.
    const QString out = work + QStringLiteral("/пошлины.xlsx");
    QStringList arguments = Common(work);
    // indexOf compares whole elements and minds the case, so it finds the lower-case value of
    // --qr-name and not the template or the register's columns, which contain the name in other
    // forms.
    arguments.replace(arguments.indexOf(QStringLiteral("лицевой счёт")), QStringLiteral("№"));
    const TDutyRun run = RunDutyCli(arguments + QStringList{QStringLiteral("--input"), in, QStringLiteral("--output"), out,
                                                            QStringLiteral("--sheet"), QStringLiteral("Реестр")});
    QCOMPARE(run.Exit, 1);
    QVERIFY2(run.Out.isEmpty(), run.Out.constData());

    const TOpenpyxlDump dump = DumpWithOpenpyxl(out);
    QVERIFY2(dump.Error.isEmpty(), qPrintable(dump.Error));
    // The sheet that was not asked for is not carried into the answer.
    QCOMPARE(dump.Sheets, QStringList{QStringLiteral("Реестр")});
    // Starts as empty strings, one line for the header and one per row, nine columns wide, so a
    // cell absent from the dump reads as empty. The dump counts rows and columns from one, hence
    // the minus one below.
    QList<QStringList> table(qsizetype(std::size(Rows)) + 1, QStringList(9));
    QHash<QString, QString> kinds;
    for (const TOpenpyxlCell &cell : dump.Cells) {
        // Fifteen significant digits write a whole number without decimals, so a duty held as a
        // number becomes 5416 and compares with the table's string.
        const QString value = cell.Value.isString() ? cell.Value.toString() : QString::number(cell.Value.toDouble(), 'g', 15);
        table[cell.Row - 1][cell.Column - 1] = value;
        kinds.insert(QStringLiteral("%1:%2").arg(cell.Row).arg(cell.Column), cell.Kind);
    }
    QCOMPARE(table[0], (QStringList{"№", "Должник", "Лицевой счёт", "Период по", "Сумма долга", "Суд", "пошлина", "ошибка", "qr"}));
    // Takes the qr column off the data rows, which VerifyDuties needs, and on the way checks that
    // it is filled just for paid rows. The header keeps its ninth column, which does no harm
    // because VerifyDuties starts after it.
    for (qsizetype i = 1; i < table.size(); ++i)
        QCOMPARE(table[i].takeLast().isEmpty(), *Rows[i - 1].Error != 0);
    VerifyDuties(table);
    // The cells read kept their kinds: the date a date, the sum a number, the duty a number.
    QCOMPARE(kinds.value(QStringLiteral("2:4")), QStringLiteral("date"));
    // A date cell comes back with a midnight time, so the day must not have shifted on the way
    // through.
    QCOMPARE(table[1][3], QStringLiteral("2026-11-30T00:00:00"));
    QCOMPARE(kinds.value(QStringLiteral("2:5")), QStringLiteral("number"));
    // Sheet row 4 is the table's row 3, whose sum went in as text; it is read as an amount but
    // must not be turned into a number in the answer.
    QCOMPARE(kinds.value(QStringLiteral("4:5")), QStringLiteral("text"));
    QCOMPARE(kinds.value(QStringLiteral("5:3")), QStringLiteral("number"));
    QCOMPARE(kinds.value(QStringLiteral("2:7")), QStringLiteral("number"));

    // The codes here are named by the row's № column.
    const QDir qr(work + QStringLiteral("/qr"));
    // Row 14 is paid and has its picture, while row 10 has no sum and so none.
    QCOMPARE(int(qr.entryList(QDir::Files).size()), Paid);
    QVERIFY(QFile::exists(qr.filePath(QStringLiteral("14.png"))));
    QVERIFY(!QFile::exists(qr.filePath(QStringLiteral("10.png"))));
    const QString text = PdfPlainText(work + QStringLiteral("/реестр.pdf"));
    QVERIFY2(text.contains(QStringLiteral("файл реестр.xlsx")), qPrintable(text));
    // The account of row 4 went in as a number, so the register shows 12348, where the CSV run
    // shows 0012348.
    QVERIFY2(text.contains(QStringLiteral("4 Кузнецова Мария Ивановна 12348 5 416 504")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Итого по реестру: строк 15, пошлина 56 541 руб.")), qPrintable(text));
}

// Has no --input or --output, so no file extension tells the form and --format has to. The court,
// the payer and the demands come from columns here, not from options.
void TestOfficeBatch::workbookThroughStandardStreams()
{
    // --format xlsx: the workbook on standard input and output, as a pipe gives it.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.xlsx"));
    const QJsonObject layout{{QStringLiteral("sheets"),
                            QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Лист1")},
                                                   {QStringLiteral("rows"), QJsonArray{QJsonArray{QStringLiteral("Суд"), QStringLiteral("Плательщик"), QStringLiteral("Требования")},
                                                                                       QJsonArray{QStringLiteral("районный"), QStringLiteral("физлицо"), QStringLiteral("иск=250 000 неимущественное")},
                                                                                       QJsonArray{QStringLiteral("арбитражный"), QStringLiteral("юрлицо"), QStringLiteral("иск=300 000 иск=700 000")}}}}}}};
    QString problem = WriteWithOpenpyxl(layout, dir.filePath(QStringLiteral("layout.json")), in);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QFile file(in);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const TDutyRun run = RunDutyCli({QStringLiteral("--csv"), QStringLiteral("--format"), QStringLiteral("xlsx")}, file.readAll());
    QCOMPARE(run.Exit, 0);
    QVERIFY2(run.Err.isEmpty(), run.Err.constData());
    const QString out = dir.filePath(QStringLiteral("out.xlsx"));
    QFile answer(out);
    QVERIFY(answer.open(QIODevice::WriteOnly));
    answer.write(run.Out);
    // The file must be complete on disk before openpyxl opens it in the next step.
    answer.close();
    const TOpenpyxlDump dump = DumpWithOpenpyxl(out);
    QVERIFY2(dump.Error.isEmpty(), qPrintable(dump.Error));
    QStringList duties;
    // Column 4 is the first one added after the three of the input, and its header is collected
    // too. Row one is 8 500 for 250 000, twice the order's 4 250 in the table, plus 3 000 for the
    // non-property demand. Row two charges one claim of 1 000 000: 10 000 + 5 % of 900 000 = 55
    // 000.
    for (const TOpenpyxlCell &cell : dump.Cells)
        if (cell.Column == 4)
            duties << (cell.Value.isString() ? cell.Value.toString() : QString::number(cell.Value.toDouble()));
    // law-filings F3 and F11.
    QCOMPARE(duties, (QStringList{"пошлина", "11500", "55000"}));
}

void TestOfficeBatch::filingForMoneyClaims()
{
    // A debt with its interest to the day of filing (the claim-price columns):
    // --filing приказ makes every row a court order, as an order column would.
    const QByteArray input = "Должник;долг;срок;дата_расчёта\nИванов;100000;01.01.2025;01.06.2025\n";
    // The two runs differ in --filing alone, so a difference between their answers comes from the
    // order.
    const TDutyRun claim = RunDutyCli({"--csv", "--payer", "организация"}, input);
    const TDutyRun order = RunDutyCli({"--csv", "--payer", "организация", "--filing", "приказ"}, input);
    QCOMPARE(claim.Exit, 0);
    QCOMPARE(order.Exit, 0);
    // A plain split is enough because no field here is quoted. value() gives an empty string for a
    // missing line or field, so a short answer fails the comparison instead of reading out of
    // range.
    const QList<QByteArray> claimRow = claim.Out.split('\n').value(1).split(';');
    const QList<QByteArray> orderRow = order.Out.split('\n').value(1).split(';');
    // The same price; the order pays half the claim's duty, rounded once:
    // 4 000 + 3 % of 8 687,67 = 4 260,63 → 4 261; half of it 2 130,32 → 2 130.
    QCOMPARE(orderRow.value(5), claimRow.value(5));
    QCOMPARE(claimRow.value(6), QByteArray("4261"));
    // This input tells the two ways of rounding apart: half of the rounded 4 261 is 2 130,50,
    // which would go up to 2131.
    QCOMPARE(orderRow.value(6), QByteArray("2130"));

    // The same claim in a workbook, its days as date cells: the same figures, as numbers.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("долги.xlsx")), out = dir.filePath(QStringLiteral("пошлины.xlsx"));
    const QJsonObject layout{{QStringLiteral("sheets"),
                            QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Долги")},
                                                   {QStringLiteral("rows"),
                                                    QJsonArray{QJsonArray{QStringLiteral("Должник"), QStringLiteral("долг"), QStringLiteral("срок"), QStringLiteral("дата_расчёта")},
                                                               QJsonArray{QStringLiteral("Иванов"), 100000, QJsonObject{{QStringLiteral("date"), QStringLiteral("2025-01-01")}},
                                                                          QJsonObject{{QStringLiteral("date"), QStringLiteral("2025-06-01")}}}}}}}}};
    const QString problem = WriteWithOpenpyxl(layout, dir.filePath(QStringLiteral("layout.json")), in);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Goes from file to file with no --format or --sheet: the extensions give the form, and the
    // workbook has one sheet.
    const TDutyRun run = RunDutyCli({"--csv", "--input", in, "--output", out, "--payer", "организация", "--filing", "приказ"});
    QCOMPARE(run.Exit, 0);
    const TOpenpyxlDump dump = DumpWithOpenpyxl(out);
    QVERIFY2(dump.Error.isEmpty(), qPrintable(dump.Error));
    // Gathers the single data row as kind and value, and relies on the dump listing a row's cells
    // from left to right. Numbers are written with two decimals to match the CSV's figures, so the
    // duty 2130 appears here as 2130.00.
    QStringList second;
    for (const TOpenpyxlCell &cell : dump.Cells)
        if (cell.Row == 2)
            second << cell.Kind + u' ' + (cell.Value.isString() ? cell.Value.toString() : QString::number(cell.Value.toDouble(), 'f', 2));
    QCOMPARE(second, (QStringList{"text Иванов", "number 100000.00", "date 2025-01-01T00:00:00", "date 2025-06-01T00:00:00",
                                  "number " + QString::fromLatin1(claimRow.value(4)), "number " + QString::fromLatin1(claimRow.value(5)),
                                  "number 2130.00"}));
}

// Each case is a mistake in the options, the input or the way they fit together, and it must stop
// the run before any row is worked out. The text in mentions is the part of the message that tells
// the user what is wrong.
void TestOfficeBatch::refusedBeforeTheFirstRow_data()
{
    // The names and types here must match the QFETCH lines of the test, and each row must fill its
    // columns in this order.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("mentions");
    // A payee file that exists, so that the cases using it are refused for their own reason and
    // not for a missing file.
    const QString payee = Fixture(QStringLiteral("court-block.txt"));
    // Lacks the columns «Лицевой счёт», «Счёт» and «Итого» that some cases ask for. It does have
    // «Сумма долга», which is taken as an amount even without --amount-column.
    const QByteArray office = "Должник;Сумма долга;Суд\r\nИванов;45000;мировой\r\n";
    QTest::newRow("no such workbook") << QStringList{"--csv", "--input", "/nonexistent/реестр.xlsx", "--output", "o.xlsx"}
                                      << QByteArray() << "не удалось открыть файл «/nonexistent/реестр.xlsx»: такого файла нет";
    QTest::newRow("CSV is no workbook") << QStringList{"--csv", "--format", "xlsx"} << office << "не архив zip";
    // Neither file exists in the empty working folder, yet the message must be about the mixed
    // forms and not about a file that cannot be opened.
    QTest::newRow("one form in and out") << QStringList{"--csv", "--input", "a.xlsx", "--output", "b.csv"} << QByteArray()
                                         << "обе книги .xlsx или оба CSV";
    QTest::newRow("a sheet of a CSV") << QStringList{"--csv", "--sheet", "Реестр"} << office << "--sheet бывает только у книги";
    QTest::newRow("an amount without its filing") << QStringList{"--csv", "--payer", "ИП"} << office
                                                  << "у столбца суммы «Сумма долга» нужно обращение";
    QTest::newRow("a filing nobody knows") << QStringList{"--csv", "--filing", "заявка"} << office << "неизвестное обращение «заявка»";
    QTest::newRow("the amount's column missing") << QStringList{"--csv", "--filing", "приказ", "--payer", "ИП", "--amount-column", "Итого"}
                                                 << office << "в заголовке нет столбца «Итого» (--amount-column)";
    QTest::newRow("a template's column missing")
        << QStringList{"--csv", "--filing", "приказ", "--payer", "ИП", "--payee", payee, "--purpose-template", "с {Должник}, л/с {Лицевой счёт}"}
        << office << "в заголовке нет столбца «Лицевой счёт» из шаблона назначения; столбцы: «Должник», «Сумма долга», «Суд»";
    QTest::newRow("codes without a payee") << QStringList{"--csv", "--qr-dir", "qr"} << office << "--qr-dir бывает только вместе с --payee";
    QTest::newRow("names without codes") << QStringList{"--csv", "--payee", payee, "--qr-name", "Должник"} << office
                                         << "--qr-name бывает только вместе с --qr-dir";
    // The space after the comma is not part of the name: the message must say «Счёт» without it.
    QTest::newRow("register's column missing")
        << QStringList{"--csv", "--filing", "приказ", "--payer", "ИП", "--register", "r.pdf", "--register-columns", "Должник, Счёт"}
        << office << "в заголовке нет столбца «Счёт» для реестра";
    // An unknown court in an option refuses the whole run, whereas the same mistake in a cell, as
    // in row 13 of the table, costs just that row.
    QTest::newRow("a court the office does not write") << QStringList{"--csv", "--court", "марсианский"} << office
                                                       << "неизвестный суд «марсианский»; пишут «общей юрисдикции»";
}

// Starts the program directly instead of through RunDutyCli, so that its working folder can be an
// empty one. Relative names such as qr, r.pdf and o.xlsx would then appear there and be noticed at
// the end.
void TestOfficeBatch::refusedBeforeTheFirstRow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, mentions);
    QTemporaryDir dir;
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.setProcessEnvironment(NoDisplay());
    process.start(QStringLiteral(DUTY_CLI_PATH), arguments);
    QVERIFY(process.waitForStarted());
    process.write(input);
    // Gives the program its end of input; without it a run that reads standard input would wait
    // until the minute below ran out.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    // Code 2 sets a refused run apart from code 1, which means finished with errors in some rows.
    // The answer on standard output must be empty as well.
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("gosposhlina-duty: ")) && err.contains(mentions), qPrintable(err));
    // Nothing is left behind: no answer, no register, no folder of codes.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// The class with Q_OBJECT is defined in this .cpp and not in a header, so the code moc makes for
// it has to be included here, after the definition.
QTEST_MAIN(TestOfficeBatch)
#include "tst_officebatch.moc"
