// The real gosposhlina-duty as scripts use it: exit codes, the lines on stdout,
// one line on stderr and nothing on stdout for an error, the list, and the CSV
// batch (quoted fields, commas and line breaks inside them, a bad row in the
// middle) read back by a parser of this test's own. The payment subcommands:
// requisites checked from a file or stdin in either encoding, the QR code pay
// writes read back by zbar and parsed into the fields given, its SVG, its
// receipt read back by poppler, and its bank-client order parsed back.

#include "DutyCliProcess.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "fees/FilingTable.h"
#include "paydocs/QrMatrix.h"
#include "payments/BankClientFile.h"
#include "payments/PaymentQrText.h"
#include "payments/Requisites.h"
#include "PopplerTools.h"
#include "QrDecode.h"

namespace {

using TRun = TDutyRun;

TRun Run(const QStringList &arguments, const QByteArray &input = {})
{
    return RunDutyCli(arguments, input);
}

// Sums and legal references in the program's text may carry U+00A0. Turning it into an ordinary
// space lets the expected strings below be typed with plain spaces. The argument is taken by value
// because replace() changes it in place.
QString Plain(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

// RFC 4180, written here from the RFC and not from the program's reader.
QList<QStringList> ParseCsv(const QString &text)
{
    // The scan is a small state machine: field grows one character at a time, a comma moves it
    // into record, and a line break outside quotes moves record into records. Field contents are
    // returned without their enclosing quotes.
    QList<QStringList> records;
    QStringList record;
    QString field;
    // fieldStarted tells a record made of one empty quoted field from a blank line. For a line
    // holding just "", field and record are both empty at the line break, and this flag alone
    // makes the record count.
    bool quoted = false, fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote, and the extra ++i steps
            // over its second half. The lookahead has to come before the closing-quote test: in "в
            // ""кавычках""" the last three quotes are read as one literal quote and then the
            // closing one.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                // Commas, CR and LF land here while quoted is set, so they are kept exactly as
                // read. A field broken over two lines therefore keeps the break it came with,
                // whatever ends the records around it.
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            // A quote opens quoting just while the field is still empty. One that turns up after
            // other unquoted characters falls through to the last branch and is kept as text.
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
            fieldStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR, LF and the pair CR LF are all accepted as the end of a record, and the pair is
            // consumed as one break.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            // A blank line adds no record. A line such as "a," still gives two fields, because
            // record already holds "a" and the empty field after the comma is appended here.
            if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
                record << field;
                records << record;
            }
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // The last record may end without a line break, so what is left over is flushed here.
    // csvRoundTrip() relies on it: it parses its own input joined with line breaks but with none
    // at the end.
    if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
        record << field;
        records << record;
    }
    return records;
}

// The example block of a court's page (test data; the program ships none).
const QString PayeeBlock = QStringLiteral(
    "Получатель: Казначейство России (ФНС России)\n"
    "ИНН 7727406020   КПП 770801001\n"
    "Банк получателя: ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области, г. Тула\n"
    "БИК 017003983\n"
    "Номер казначейского счёта: 03100643000000018500\n"
    "Единый казначейский счёт (кор. счёт): 40102810445370000059\n"
    "КБК 18210803010011050110      ОКТМО 45382000\n");

// What the requisites subcommand must print for PayeeBlock, line by line and in this order.
// BankName is the full name here, while the QR text carries a shortened one. payReceipt() also
// takes the part after each "=" as a value to find on the printed page.
const QStringList PayeeListing = {
    QStringLiteral("Name=Казначейство России (ФНС России)"),
    QStringLiteral("PersonalAcc=03100643000000018500"),
    QStringLiteral("BankName=ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области, г. Тула"),
    QStringLiteral("BIC=017003983"),
    QStringLiteral("CorrespAcc=40102810445370000059"),
    QStringLiteral("PayeeINN=7727406020"),
    QStringLiteral("KPP=770801001"),
    QStringLiteral("CBC=18210803010011050110"),
    QStringLiteral("OKTMO=45382000"),
};

// TEST_SOURCE_DIR has to expand to a string literal at build time, since it is joined to the next
// literal by the compiler. The fixtures are thus found whatever directory the test is started
// from.
QString Fixture(const QString &name)
{
    return QStringLiteral(TEST_SOURCE_DIR "/fixtures/requisites/") + name;
}

// The encoding is asked for by name because windows-1251 is not one of the
// QStringConverter::Encoding values. encode() gives back a proxy tied to the encoder, and the
// conversion to QByteArray in the return statement happens while the encoder is still alive.
QByteArray Windows1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// Returns the full path, or an empty string if the file cannot be opened or is written short. The
// file is closed when the local QFile goes out of scope, so its bytes are flushed before a caller
// hands the path to the program.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Every line on stderr is the program's own: an error, or a warning when `warnings`.
QString StrayErrLine(const QByteArray &err, bool warnings)
{
    // Gives back the first offending line, or an empty string if there is none, so callers test
    // isEmpty(). With warnings set, an error line passes as well as a warning: the result shows
    // that stderr is well formed, not that the run succeeded. That is why callers compare the exit
    // code separately.
    for (const QString &line : QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The warning prefix is the error prefix with one more word, so a warning passes the
        // general prefix test too. It has to be recognised separately to be refused when warnings
        // is false.
        const bool warning = line.startsWith(QStringLiteral("gosposhlina-duty: предупреждение: "));
        if (!line.startsWith(QStringLiteral("gosposhlina-duty: ")) || (warning && !warnings))
            return line;
    }
    return {};
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot named with _data first to fill the
// table for its namesake. The class has no fields: the tests share nothing but the constants and
// helpers above, so one can be run alone or moved without disturbing another.
class TestDutyCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sums_data();
    void sums();
    void errors_data();
    void errors();
    void statementLines();
    void courtOrderPastItsLimitWarns_data();
    void courtOrderPastItsLimitWarns();
    void csvCourtOrderPastItsLimitWarns();
    void refundLines();
    void listsEveryFiling_data();
    void listsEveryFiling();
    void help();
    void csvRoundTrip_data();
    void csvRoundTrip();
    void csvAllGood();
    void csvNotABatch_data();
    void csvNotABatch();

    void requisitesListed_data();
    void requisitesListed();
    void requisitesFaults_data();
    void requisitesFaults();
    void payQrCodeReadsBack_data();
    void payQrCodeReadsBack();
    void payReceipt();
    void payLongPayerLeftOut();
    void payOrder();
    void payErrors_data();
    void payErrors();
    void csvWithPayee();
    void csvWithPayeeErrors_data();
    void csvWithPayeeErrors();
};

void TestDutyCli::sums_data()
{
    // Each row pairs a command line with the first line of stdout. Expected sums are whole
    // roubles, except for refunds, which carry kopecks after a dot: F22 gives 30 % of 8501, that
    // is 2550.30.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("first");
    QTest::newRow("F1") << QStringList{"non-property"} << "3000";
    QTest::newRow("F2") << QStringList{"--payer", "organisation", "non-property"} << "20000";
    QTest::newRow("F3") << QStringList{"claim=250000", "non-property"} << "11500";
    QTest::newRow("F4") << QStringList{"divorce", "claim=1200000"} << "32000";
    QTest::newRow("F5") << QStringList{"alimony:both"} << "300";
    QTest::newRow("F6") << QStringList{"order=333304"} << "5416";
    QTest::newRow("F7") << QStringList{"--court", "arbitration", "--payer", "organisation", "order=120000"} << "8000";
    QTest::newRow("F8") << QStringList{"--court=arbitration", "--payer=organisation", "bankruptcy"} << "100000";
    QTest::newRow("F9") << QStringList{"--court", "arbitration", "--payer", "organisation", "bankruptcy-dispute:claim=2000000"}
                        << "42500";
    QTest::newRow("F10") << QStringList{"--court", "arbitration", "award-writ=1234567"} << "18611";
    QTest::newRow("F11") << QStringList{"--court", "arbitration", "--payer", "organisation", "claim=300000", "claim=700000"}
                         << "55000";
    QTest::newRow("F12") << QStringList{"--payer", "organisation", "--court", "arbitration", "claim=500000", "non-property",
                                        "non-property"}
                         << "130000";
    // The two rows for this relief show where the exemption ends in a general court. At 800 000
    // nothing is due. At 1 500 000 the duty is 25 000 + 1 % × 500 000 = 30 000, less the 25 000
    // due on the first million, which leaves 5 000.
    QTest::newRow("F13") << QStringList{"--relief", "disabled", "claim=800000"} << "0";
    QTest::newRow("F14") << QStringList{"--relief", "disabled", "claim=1500000"} << "5000";
    QTest::newRow("F15") << QStringList{"--court", "arbitration", "--relief", "disabled", "claim=2500000"} << "45000";
    QTest::newRow("F16") << QStringList{"--relief", "consumer", "claim=1 234 567,89"} << "2346";
    QTest::newRow("F17") << QStringList{"--court", "arbitration", "--payer", "organisation", "claim=2100000000"} << "10000000";
    QTest::newRow("F18") << QStringList{"supreme"} << "7000";
    QTest::newRow("F19") << QStringList{"--court", "arbitration", "reasonable-time"} << "300";
    QTest::newRow("F20") << QStringList{"refund", "--stage", "first", "12345"} << "8641.50";
    QTest::newRow("F21") << QStringList{"refund", "--stage", "appeal", "15000"} << "7500.00";
    QTest::newRow("F22") << QStringList{"refund", "--stage", "cassation", "8501"} << "2550.30";
    // Five hundred digits fit no built-in integer type, yet the row expects the upper bound of the
    // duty and not an error or a wrapped number. F17 does the same for the arbitration bound with
    // an amount of ordinary length.
    QTest::newRow("huge amount") << QStringList{"claim=" + QString(500, QLatin1Char('9'))} << "900000";
    // Amounts copied from documents often have no-break spaces between the groups of digits. They
    // must be read just as the plain spaces in F16 are, here as 1 000 000.
    QTest::newRow("no-break spaces") << QStringList{QStringLiteral("claim=1\u00a0000\u00a0000")} << "25000";
}

void TestDutyCli::sums()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, first);
    const TRun run = Run(arguments);
    // Stderr is compared before the exit code so that a failing run shows its message in the test
    // log. It also means that a mere warning fails these rows, so demands that warn belong in a
    // test of their own.
    QVERIFY2(run.Err.isEmpty(), run.Err.constData());
    QCOMPARE(run.Exit, 0);
    const QStringList lines = run.Lines();
    // The bare sum comes first for scripts to read, and at least one line explaining it must
    // follow.
    QVERIFY(lines.size() >= 2);
    QCOMPARE(lines.front(), first);
    QVERIFY(run.Out.endsWith('\n'));
}

void TestDutyCli::errors_data()
{
    // Exit code 2 stands for a command that cannot be carried out as written, and 3 for a duty
    // that is due but whose amount the program does not establish. The mentions column is a part
    // of the message, normally the word or value that was refused.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("no demand") << QStringList{} << 2 << "";
    QTest::newRow("unknown option") << QStringList{"--fast", "claim=5"} << 2 << "--fast";
    // supreme is a demand, as F18 shows, but not a value of --court, so the same word is refused
    // in this position.
    QTest::newRow("unknown court") << QStringList{"--court", "supreme", "claim=5"} << 2 << "supreme";
    QTest::newRow("option without value") << QStringList{"claim=5", "--payer"} << 2 << "--payer";
    QTest::newRow("unknown item") << QStringList{"claims=5"} << 2 << "claims";
    // Without --court the general court is assumed, and its table has no bankruptcy. F8 uses the
    // same demand with --court=arbitration and succeeds.
    QTest::newRow("arbitration item in a general court") << QStringList{"bankruptcy"} << 2 << "bankruptcy";
    QTest::newRow("missing amount") << QStringList{"claim"} << 2 << "claim";
    QTest::newRow("unexpected amount") << QStringList{"divorce=1000"} << 2 << "divorce";
    QTest::newRow("empty amount") << QStringList{"claim="} << 2 << "claim";
    QTest::newRow("negative amount") << QStringList{"claim=-1000"} << 2 << "-1000";
    // The comma is the decimal separator here, as in 1 234 567,89 of F16. An amount that uses a
    // comma for thousands and a dot for the fraction is refused whole rather than read as some
    // other number.
    QTest::newRow("bad amount") << QStringList{"claim=1,000.50"} << 2 << "1,000.50";
    QTest::newRow("one bad among good") << QStringList{"non-property", "claim=12x"} << 2 << "12x";
    QTest::newRow("consumer in arbitration") << QStringList{"--court", "arbitration", "--relief", "consumer", "claim=5"} << 2
                                             << "consumer";
    QTest::newRow("refund without stage") << QStringList{"refund", "100"} << 2 << "--stage";
    QTest::newRow("refund bad paid") << QStringList{"refund", "--stage", "first", "1e5"} << 2 << "1e5";
    QTest::newRow("refund negative paid") << QStringList{"refund", "--stage", "appeal", "-5"} << 2 << "-5";
    // Never read as «no duty»: the duty is due, its size to be checked in the article.
    QTest::newRow("not established") << QStringList{"interim"} << 3
                                     << "Пошлина уплачивается — уточните размер по ст. 333.19 НК РФ";
    // One demand without an established amount withholds the whole answer. claim=100 has a duty of
    // its own, but a partial total on stdout could be taken for the full one, so the run ends with
    // 3 and names the other demand.
    QTest::newRow("not established in a statement") << QStringList{"claim=100", "succession"} << 3 << "succession";
    QTest::newRow("divorce of an organisation") << QStringList{"--payer", "organisation", "divorce"} << 3
                                                << "пп. 5 п. 1 ст. 333.19 НК РФ";
    QTest::newRow("unknown separator") << QStringList{"--csv", "--csv-separator", "|"} << 2 << "«|»";
    QTest::newRow("unknown encoding") << QStringList{"--csv", "--csv-encoding=koi8-r"} << 2 << "koi8-r";
    // One name, two meanings (a PDF for interest, a sheet's name for --csv): both commands are named.
    QTest::newRow("sheet of two commands outside both") << QStringList{"--sheet", "x.pdf", "claim=5"} << 2
                                                        << "interest, housing-penalty и --csv";
    QTest::newRow("separator without --csv") << QStringList{"--csv-separator", ";", "claim=5"} << 2 << "--csv-separator";
    QTest::newRow("encoding with refund") << QStringList{"refund", "--stage", "first", "--csv-encoding", "utf-8", "100"}
                                          << 2 << "--csv-encoding";
    QTest::newRow("alimony of an organisation") << QStringList{"--payer", "organisation", "alimony"} << 3 << "alimony";
}

void TestDutyCli::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exit);
    QFETCH(QString, mentions);
    const TRun run = Run(arguments);
    QCOMPARE(run.Exit, exit);
    QVERIFY2(run.Out.isEmpty(), run.Out.constData());
    // Messages quote provisions and amounts that may hold no-break spaces, so the text is made
    // plain before it is compared with the mentions column.
    const QString err = Plain(QString::fromUtf8(run.Err));
    QVERIFY2(err.startsWith(QStringLiteral("gosposhlina-duty: ")), qPrintable(err));
    // A single line feed, standing at the very end, means exactly one line. A second message, or a
    // message broken over two lines, fails here.
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY2(err.contains(mentions), qPrintable(err));
}

void TestDutyCli::statementLines()
{
    const TRun run = Run({"claim=250000", "non-property"});
    QCOMPARE(run.Exit, 0);
    QStringList lines;
    for (const QString &line : run.Lines())
        lines << Plain(line);
    // Five lines are expected: the sum, one line for each of the two demands, the total, and a
    // sentence ready to paste. Traced: 4 000 + 3 % × 150 000 = 4 000 + 4 500 = 8 500, then 8 500 +
    // 3 000 = 11 500. The first line has no grouping, while the others group the digits for a
    // reader.
    QCOMPARE(lines, (QStringList{"11500", "пп. 1 п. 1 ст. 333.19 НК РФ: 4 000 + 3 % × (250 000 − 100 000) = 8 500",
                                 "пп. 3 п. 1 ст. 333.19 НК РФ: 3 000", "Итого (пп. 1 п. 1 ст. 333.20 НК РФ): 8 500 + 3 000 = 11 500",
                                 "Государственная пошлина в размере 11 500 руб. рассчитана по требованиям: "
                                 "пп. 1 п. 1 ст. 333.19 НК РФ: 4 000 + 3 % × (250 000 − 100 000) = 8 500; "
                                 "пп. 3 п. 1 ст. 333.19 НК РФ: 3 000; итого (пп. 1 п. 1 ст. 333.20 НК РФ): 8 500 + 3 000 = 11 500."}));
    const TRun single = Run({"non-property"});
    QCOMPARE(single.Lines().size(), 3); // sum, how-line, sentence: no total line for one demand
}

void TestDutyCli::courtOrderPastItsLimitWarns_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("warning"); // empty: none
    // The duty printed is still that of an order, half of what a claim of the same price costs: 17
    // 000 / 2 = 8 500. The warning gives the claim's figure, 15 000 + 2 % × 100 000 = 17 000.
    QTest::newRow("600 000") << QStringList{"order=600000"} << "8500"
                             << "gosposhlina-duty: предупреждение: Судебный приказ выдаётся только по требованиям "
                                "до 500 000 руб. (ч. 1 ст. 121 ГПК РФ). При цене 600 000 подаётся иск: пошлина "
                                "17 000 руб. (пп. 1 п. 1 ст. 333.19 НК РФ).";
    // The limit is inclusive, so exactly 500 000 gives the duty without a word on stderr. The next
    // row shows that this limit is not applied to arbitration courts, even at 600 000.
    QTest::newRow("at the limit") << QStringList{"order=500000"} << "7500" << "";
    QTest::newRow("arbitration") << QStringList{"--court", "arbitration", "order=600000"} << "17500" << "";
}

void TestDutyCli::courtOrderPastItsLimitWarns()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, warning);
    const TRun run = Run(arguments);
    QCOMPARE(run.Exit, 0);
    // QTEST fetches the column named first by itself, which is why it has no QFETCH above.
    // value(0) yields an empty string when nothing was printed, so the comparison fails cleanly
    // instead of indexing an empty list.
    QTEST(run.Lines().value(0), "first");
    const QString err = Plain(QString::fromUtf8(run.Err));
    // The whole of stderr is compared, so a second warning or a lost final line break fails the
    // row.
    QCOMPARE(err, warning.isEmpty() ? QString() : warning + QLatin1Char('\n'));
}

// In a batch the warning names the row's line; the row keeps its duty, the exit code stays.
void TestDutyCli::csvCourtOrderPastItsLimitWarns()
{
    const TRun run = Run({"--csv"}, "court,payer,demands\ngeneral,individual,order=100000\n"
                                    "general,individual,\"order=600 000\"\n");
    QCOMPARE(run.Exit, 0);
    // The demand was quoted in the input and comes back bare, since it holds no comma, quote or
    // line break that would need quoting. The empty field after 8500 is the error column: a
    // warning is not an error of the row.
    QVERIFY2(run.Out.contains("order=600 000,8500,"), run.Out.constData());
    QCOMPARE(Plain(QString::fromUtf8(run.Err)),
             QStringLiteral("gosposhlina-duty: предупреждение: строка 3: Судебный приказ выдаётся только по требованиям "
                            "до 500 000 руб. (ч. 1 ст. 121 ГПК РФ). При цене 600 000 подаётся иск: пошлина 17 000 руб. "
                            "(пп. 1 п. 1 ст. 333.19 НК РФ).\n"));
}

void TestDutyCli::refundLines()
{
    const TRun run = Run({"refund", "--stage", "first", "12 345"});
    QCOMPARE(run.Exit, 0);
    QStringList lines;
    for (const QString &line : run.Lines())
        lines << Plain(line);
    // The first line writes 8641.50 with a dot and no grouping for scripts, and the second writes
    // 8 641,50 in the Russian manner for people. Both are 70 % of 12 345.
    QCOMPARE(lines, (QStringList{"8641.50", "пп. 3 п. 1 ст. 333.40 НК РФ: 70 % × 12 345 = 8 641,50"}));
}

void TestDutyCli::listsEveryFiling_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<QStringList>("arguments");
    // The court option is given before --list, after it and not at all, so its position must not
    // matter and the general court must be the default.
    QTest::newRow("default court") << TCourtKind::General << QStringList{"--list"};
    QTest::newRow("general") << TCourtKind::General << QStringList{"--list", "--court", "general"};
    QTest::newRow("arbitration") << TCourtKind::Arbitration << QStringList{"--court", "arbitration", "--list"};
}

void TestDutyCli::listsEveryFiling()
{
    QFETCH(TCourtKind, court);
    QFETCH(QStringList, arguments);
    const TRun run = Run(arguments);
    QCOMPARE(run.Exit, 0);
    const QStringList lines = run.Lines();
    // The expected list is taken from the table compiled into this test, so a filing added there
    // is covered without an edit here. The loop compares by index, which makes the order of the
    // table part of what is checked.
    const auto filings = FilingsOf(court);
    QCOMPARE(lines.size(), qsizetype(filings.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The five tab-separated fields are the id, the provision, the figure for an individual,
        // the figure for an organisation and the description. A tab inside a description would
        // break the count, which scripts splitting the lines depend on.
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 5);
        const TFiling &filing = filings[std::size_t(i)];
        QCOMPARE(fields[0], QString::fromLatin1(filing.Id));
        QVERIFY(fields[1].contains(QString::fromLatin1(filing.Provision.Article)));
        QCOMPARE(fields[4], QString::fromUtf8(filing.Description));
        // A figure not established is never shown, nor a group of sub-points as
        // its provision; the article to check it by is.
        if (!IsComputed(filing)) {
            QCOMPARE(Plain(fields[1]), QStringLiteral("ст. ") + QString::fromLatin1(filing.Provision.Article) + QStringLiteral(" НК РФ"));
            for (const QString &figure : {fields[2], fields[3]})
                QCOMPARE(figure, QStringLiteral("не рассчитывается, уточните размер по ") + fields[1]);
        }
    }
    // 3000 and 20000 are the non-property duties of a general court, the same as in F1 and F2.
    // Comparing with == checks both directions: the pair must be there for the general court and
    // must be absent from the arbitration list.
    QVERIFY(Plain(run.Out).contains(QStringLiteral("\t3000\t20000\t")) == (court == TCourtKind::General));
}

void TestDutyCli::help()
{
    const TRun run = Run({"--help"});
    QCOMPARE(run.Exit, 0);
    const QString text = QString::fromUtf8(run.Out);
    QVERIFY(text.contains(QStringLiteral("gosposhlina-duty refund --stage first|appeal|cassation PAID")));
    // The CSV options and the Russian names of the columns.
    for (const char *words : {"--csv-separator ,|;|tab", "--csv-encoding utf-8|windows-1251", "court или суд",
                              "payer или плательщик", "demands или требования", "relief или льгота"})
        QVERIFY2(text.contains(QString::fromUtf8(words)), words);
    // Help has to name the filings of both courts. The space before the id keeps a match on the
    // tail of a longer hyphenated word from counting.
    for (const TCourtKind court : {TCourtKind::General, TCourtKind::Arbitration})
        for (const TFiling &filing : FilingsOf(court))
            QVERIFY2(text.contains(QLatin1Char(' ') + QString::fromLatin1(filing.Id)), filing.Id);
}

void TestDutyCli::csvRoundTrip_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("LF") << "\n";
    QTest::newRow("CRLF") << "\r\n";
}

void TestDutyCli::csvRoundTrip()
{
    QFETCH(QString, lineEnd);
    // Good rows are mixed with bad ones so that a failure in the middle is shown not to stop the
    // rest. Rows 2 and 8 hold a bare LF inside a quoted field, which must survive even when the
    // records themselves end in CRLF.
    const QStringList records = {
        QStringLiteral("case,court,payer,relief,demands,note"),
        QStringLiteral("1,general,individual,,claim=250000 non-property,\"Иванов, Петр\""),
        QStringLiteral("2,arbitration,organisation,,\"claim=300000 claim=700000\",\"две строки\nв одном поле\""),
        QStringLiteral("3,general,individual,,claim=12x,\"в \"\"кавычках\"\"\""),
        QStringLiteral("4,general,organisation,,divorce,"),
        QStringLiteral("5,general,individual,consumer,\"claim=1 234 567,89\",\"\""),
        QStringLiteral("6,mars,individual,,claim=5,x"),
        QStringLiteral("7,arbitration,organisation,,bankruptcy-dispute:claim=2000000,,"),
        QStringLiteral("8,general,individual,disabled,claim=1500000 non-property,\"хвост,\n\""),
    };
    // Exit code 1 means the batch was carried through but some rows failed. Their messages go to
    // the error column, so stderr has to stay empty.
    const TRun run = Run({"--csv"}, records.join(lineEnd).toUtf8() + lineEnd.toUtf8());
    QCOMPARE(run.Exit, 1);
    QVERIFY2(run.Err.isEmpty(), run.Err.constData());
    const QString out = QString::fromUtf8(run.Out);
    QVERIFY(out.endsWith(lineEnd));
    // Reads both ways: CRLF input must give CRLF output, and LF input must give output without a
    // single CRLF.
    QCOMPARE(out.contains(QStringLiteral("\r\n")), lineEnd == QLatin1String("\r\n"));
    const QList<QStringList> rows = ParseCsv(out);
    const QList<QStringList> inputs = ParseCsv(records.join(lineEnd));
    QCOMPARE(rows.size(), inputs.size());
    QCOMPARE(rows[0], inputs[0] + QStringList({"duty", "error"}));
    // Every input field comes back as it was; the duty or the error follows.
    const QList<QPair<QString, bool>> expected = {
        {"11500", true}, {"55000", true}, {"", false}, {"", false}, {"2346", true}, {"", false}, {"", false}, {"5000", true}};
    // Row 0 is the header, compared above, so the expectations are one behind the rows. The case
    // numbers in the first column match the row indexes, which is why rows[3] below is case 3.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        // The length of this input row is used and not that of the header. Case 7 has seven fields
        // under six columns, so its output row has nine, and the duty and error have to be found
        // by counting from the end.
        QCOMPARE(row.mid(0, inputs[i].size()), inputs[i]);
        const QString duty = row[row.size() - 2];
        const QString error = row.back();
        QCOMPARE(duty, expected[i - 1].first);
        QCOMPARE(error.isEmpty(), expected[i - 1].second);
    }
    QVERIFY(rows[3].back().contains(QStringLiteral("12x")));
    QVERIFY(Plain(rows[4].back()).contains(QStringLiteral("пп. 5 п. 1 ст. 333.19")));
    QVERIFY(rows[6].back().contains(QStringLiteral("mars")));
    QVERIFY(rows[7].back().contains(QStringLiteral("7 вместо 6"))); // one field too many
}

void TestDutyCli::csvAllGood()
{
    // The literal is split after the byte order mark because a hex escape takes as many hex digits
    // as follow it: the "de" of "demands" would otherwise be read as part of \xBF.
    const QByteArray input = "\xEF\xBB\xBF" "demands,payer,court\n"
                             "non-property,organisation,general\n"
                             "supreme,,\n"
                             "alimony:both,individual,general\n";
    const TRun run = Run({"--csv"}, input);
    QCOMPARE(run.Exit, 0);
    // The output is compared byte for byte. The byte order mark comes back, the columns keep the
    // order of the input, which has no relief column at all, and the row with empty payer and
    // court still gets its duty of 7000.
    QCOMPARE(run.Out, QByteArray("\xEF\xBB\xBF" "demands,payer,court,duty,error\n"
                                 "non-property,organisation,general,20000,\n"
                                 "supreme,,,7000,\n"
                                 "alimony:both,individual,general,300,\n"));
}

void TestDutyCli::csvNotABatch_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("no demands column") << QByteArray("court,payer\ngeneral,individual\n") << "demands";
    QTest::newRow("no court column") << QByteArray("payer,demands\nindividual,claim=5\n") << "court";
}

void TestDutyCli::csvNotABatch()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, mentions);
    const TRun run = Run({"--csv"}, input);
    // An input that is not a batch at all ends with 2 and an empty stdout, unlike a batch with bad
    // rows, which ends with 1 and still writes its table.
    QCOMPARE(run.Exit, 2);
    QVERIFY(run.Out.isEmpty());
    QVERIFY(run.Err.startsWith("gosposhlina-duty: "));
    QVERIFY(QString::fromUtf8(run.Err).contains(mentions));
}

void TestDutyCli::requisitesListed_data()
{
    // The label styles of courts' pages, each a fixture file, in both encodings.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("listing");
    // Lines expected from the one fixture that also states these indicators. They follow the
    // payee's own lines, and for the other files the listing must end without them.
    const QStringList indicators{"DrawerStatus=01", "PaytReason=0", "TaxPeriod=0", "UIN=0"};
    QTest::newRow("court's block") << "court-block.txt" << PayeeListing;
    QTest::newRow("labels of the payment rules, indicators") << "official-labels.txt" << PayeeListing + indicators;
    QTest::newRow("one line") << "one-line.txt" << PayeeListing;
    QTest::newRow("ИНН/КПП, р/с, к/с, windows-1251") << "slash-cp1251.txt" << PayeeListing;
    QTest::newRow("grouped digits, tabs, windows-1251") << "grouped-tabs-cp1251.txt" << PayeeListing;
    QTest::newRow("no labels, BOM") << "unlabelled-bom.txt" << PayeeListing;
}

void TestDutyCli::requisitesListed()
{
    QFETCH(QString, file);
    QFETCH(QStringList, listing);
    const TRun run = Run({"requisites", Fixture(file)});
    QCOMPARE(run.Exit, 0);
    QCOMPARE(QString::fromUtf8(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts), listing);
    // The treasury's bank name is longer than a QR code's 45 characters: a warning, not a fault.
    QVERIFY2(StrayErrLine(run.Err, true).isEmpty(), run.Err.constData());
    QVERIFY2(run.Err.startsWith("gosposhlina-duty: предупреждение: "), run.Err.constData());

    // The same bytes from standard input, named «-» or not named at all.
    QFile bytes(Fixture(file));
    QVERIFY(bytes.open(QIODevice::ReadOnly));
    const QByteArray input = bytes.readAll();
    // The raw bytes of the file are piped unchanged, so recognising the encoding has to work on
    // standard input just as it does on a file. Equal stdout is enough here, as the listing itself
    // was checked above.
    for (const QStringList &arguments : {QStringList{"requisites", "-"}, QStringList{"requisites"}}) {
        const TRun piped = Run(arguments, input);
        QCOMPARE(piped.Exit, 0);
        QCOMPARE(piped.Out, run.Out);
    }
}

void TestDutyCli::requisitesFaults_data()
{
    // Each text is the example block with one thing wrong; the message quotes
    // the value as it was written.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mentions");
    // A copy is taken because replace() works in place and PayeeBlock is const. The from text has
    // to occur in the block: if it did not, the text would stay valid and the row would fail for
    // want of exit code 2.
    const auto changed = [](const char *from, const char *to) {
        return QString(PayeeBlock).replace(QString::fromUtf8(from), QString::fromUtf8(to));
    };
    // The tenth digit of an ИНН is a check digit. For 772740602 the weights 2, 4, 10, 3, 5, 9, 4,
    // 6, 8 give 143, and 143 mod 11 = 0, so the number must end in 0 and not in 1.
    QTest::newRow("ИНН digit") << changed("7727406020", "7727406021") << "7727406021";
    QTest::newRow("ИНН digit, grouped") << changed("7727406020", "7727 406 021") << "7727 406 021";
    QTest::newRow("ЕКС digit") << changed("40102810445370000059", "40102810445370000058") << "40102810445370000058";
    // The ЕКС is keyed with «0» and the БИК's digits 5–6.
    QTest::newRow("БИК does not key the ЕКС") << changed("017003983", "017001983") << "40102810445370000059";
    QTest::newRow("КБК of 19 digits") << changed("18210803010011050110", "1821080301001105011") << "1821080301001105011";
    QTest::newRow("ОКТМО of 9 digits") << changed("45382000", "453820001") << "453820001";
    // Label and value are both removed, so there is no value to quote and the message must name
    // the field instead.
    QTest::newRow("КБК missing") << changed("КБК 18210803010011050110", "") << "КБК";
    QTest::newRow("two treasury accounts")
        << PayeeBlock + QStringLiteral("Счёт получателя: 03100643000000018600\n") << "03100643000000018600";
}

void TestDutyCli::requisitesFaults()
{
    QFETCH(QString, text);
    QFETCH(QString, mentions);
    const TRun run = Run({"requisites", "-"}, text.toUtf8());
    QCOMPARE(run.Exit, 2);
    QVERIFY2(run.Out.isEmpty(), run.Out.constData());
    const QString err = Plain(QString::fromUtf8(run.Err));
    QVERIFY2(StrayErrLine(run.Err, true).isEmpty(), qPrintable(err));
    // Warnings may stand beside the errors, here for instance about the long bank name. The faulty
    // value has to appear in a line that is not a warning, so a mention in a warning alone does
    // not pass.
    bool named = false;
    for (const QString &line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        named = named || (!line.contains(QStringLiteral("предупреждение: ")) && line.contains(mentions));
    QVERIFY2(named, qPrintable(err));
}

void TestDutyCli::payQrCodeReadsBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("PNG") << "код.png";
    // The upper-case extension checks that the format is chosen without regard to case. The
    // Cyrillic file name checks that such a path gets through the command line in both rows.
    QTest::newRow("SVG") << "код.SVG";
}

void TestDutyCli::payQrCodeReadsBack()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString payee = WriteFile(dir, QStringLiteral("суд.txt"), Windows1251(PayeeBlock));
    const QString qrPath = dir.filePath(file);
    // Several inputs are written the way a person might type them: the ИНН in groups, the sum with
    // a space and one decimal. They must come out as 500100732259 and as 1150050 kopecks, that is
    // 11 500,50 roubles. The payee file is in windows-1251, while the QR text is not.
    const TRun run = Run({"pay", "--payee", payee, "--payer-name", "Иванова Мария Петровна", "--payer-inn", "5001 0073 2259",
                          "--payer-address", "г. Тула, ул. Советская, д. 1, кв. 2", "--purpose",
                          "Госпошлина за иск к ООО «Ромашка»", "--qr", qrPath, "11 500,5"});
    QCOMPARE(run.Exit, 0);
    QVERIFY2(StrayErrLine(run.Err, true).isEmpty(), run.Err.constData());
    const QStringList lines = QString::fromUtf8(run.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    const QString text = lines.front();

    // The text parses back to the fields given, the mandatory five first.
    const TParsedPaymentQr parsed = ParsePaymentQrText(text);
    QVERIFY2(parsed.Error.isEmpty(), qPrintable(parsed.Error));
    // In the payment QR standard the encoding mark 2 means UTF-8. It has to agree with the bytes
    // the symbol holds, which are compared as UTF-8 below.
    QCOMPARE(parsed.Encoding, QLatin1Char('2'));
    QStringList firstKeys;
    // The bound on the size makes a short result fail the comparison below instead of reading past
    // the end of the list.
    for (std::size_t i = 0; i < 5 && i < parsed.Fields.size(); ++i)
        firstKeys << parsed.Fields[i].Key;
    QCOMPARE(firstKeys, (QStringList{"Name", "PersonalAcc", "BankName", "BIC", "CorrespAcc"}));
    // The payer's name is expected split into surname, first name and patronymic. BankName is left
    // out of the list because it is shortened and gets checks of its own.
    const QList<QPair<QString, QString>> expected = {
        {"Name", "Казначейство России (ФНС России)"}, {"PersonalAcc", "03100643000000018500"},
        {"BIC", "017003983"}, {"CorrespAcc", "40102810445370000059"}, {"Sum", "1150050"},
        {"Purpose", "Госпошлина за иск к ООО «Ромашка»"}, {"PayeeINN", "7727406020"}, {"KPP", "770801001"},
        {"CBC", "18210803010011050110"}, {"OKTMO", "45382000"}, {"LastName", "Иванова"}, {"FirstName", "Мария"},
        {"MiddleName", "Петровна"}, {"PayerAddress", "г. Тула, ул. Советская, д. 1, кв. 2"},
        {"PayerINN", "500100732259"}};
    for (const auto &[key, value] : expected)
        QVERIFY2(parsed.Value(key) == value, qPrintable(key + QStringLiteral(" in ") + text));
    // The bank's name shortened to the standard's 45 characters at a word, and the person told.
    const QString bank = parsed.Value(QStringLiteral("BankName"));
    QVERIFY2(bank.size() <= 45 && !bank.isEmpty(), qPrintable(bank));
    // The space added to both sides makes the cut fall at the end of a word. "… по Тульской" is 44
    // characters long and passes, while a cut inside a word fails because no space follows it in
    // the full name.
    QVERIFY(QStringLiteral("ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области, г. Тула ").startsWith(bank + u' '));
    QVERIFY2(run.Err.contains("предупреждение: "), run.Err.constData());

    // The symbol is built again here from the line on stdout. It serves as the expected size for
    // the picture and, for the SVG, as the expected modules.
    const TQrMatrix matrix = MakeQrMatrix(text.toUtf8().toStdString());
    if (file.endsWith(QLatin1String(".png"))) {
        const QImage image(qrPath);
        QVERIFY(!image.isNull());
        // The 8 added is a quiet zone of four modules on each side, and the second 8 is pixels per
        // module. A symbol of 21 modules would give (21 + 8) × 8 = 232 pixels.
        QCOMPARE(image.width(), (matrix.Size + 8) * 8);
        // Two unrelated decoders have to agree. Comparing whole lists also means that exactly one
        // code is found in the picture.
        QCOMPARE(DecodeQrCodes(image), QList<QByteArray>{text.toUtf8()});
        QCOMPARE(DecodeQrCodesZxing(image), QList<QByteArray>{text.toUtf8()});
    } else {
        QFile svgFile(qrPath);
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svgFile);
        QString viewBox, path;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("svg"))
                    viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
                if (xml.name() == QLatin1String("path"))
                    path = xml.attributes().value(QLatin1String("d")).toString();
            }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        const int side = matrix.Size + 8;
        QCOMPARE(viewBox, QStringLiteral("0 0 %1 %1").arg(side));
        // The path's dark modules are the symbol of stdout's line, quiet zone left white.
        std::vector<unsigned char> drawn(std::size_t(matrix.Size * matrix.Size));
        // Matches one horizontal strip of dark modules, one module high: start, length to the
        // right, one down, and back. The \3 demands that the way back be as long as the way out.
        // Inside this branch run is this expression and not the finished process.
        const QRegularExpression run(QStringLiteral("M(\\d+) (\\d+)h(\\d+)v1h-\\3z"));
        for (auto it = run.globalMatch(path); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            for (int i = 0; i < m.captured(3).toInt(); ++i) {
                // Subtracting 4 takes off the quiet zone. A strip M4 4h7v1h-7z thus fills modules
                // 0 to 6 of row 0. The bounds are checked before indexing, because a strip
                // reaching into the quiet zone would otherwise write outside drawn.
                const int x = m.captured(1).toInt() + i - 4, y = m.captured(2).toInt() - 4;
                QVERIFY(x >= 0 && y >= 0 && x < matrix.Size && y < matrix.Size);
                drawn[std::size_t(y * matrix.Size + x)] = 1;
            }
        }
        // The whole grid is compared, so a module that is absent or drawn where it should be white
        // fails alike.
        QVERIFY(drawn == matrix.Modules);
    }
}

void TestDutyCli::payReceipt()
{
    QVERIFY2(HavePopplerTools(), "poppler-utils is needed (scripts/common.sh installs it)");
    QTemporaryDir dir;
    const QString payee = WriteFile(dir, QStringLiteral("суд.txt"), PayeeBlock.toUtf8());
    const QString pdf = dir.filePath(QStringLiteral("квитанция.pdf"));
    // No display and a platform that does not exist: the receipt is drawn offscreen.
    const TRun run = Run({"pay", "--payee", payee, "--payer-name", "Иванова Мария Петровна", "--receipt", pdf, "3000"});
    QCOMPARE(run.Exit, 0);
    QVERIFY2(StrayErrLine(run.Err, true).isEmpty(), run.Err.constData());
    // Stdout's first line is kept as raw bytes without the line break, the form in which the
    // decoders return a code's contents.
    const QByteArray qrText = run.Out.split('\n').front();

    const QString info = PdfInfo(pdf);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // A4 is about 595.28 by 841.89 points, so the pattern allows a fraction in the width and
    // either rounding of the height.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]"))), qPrintable(info));
    const QString text = PdfPlainText(pdf);
    for (const QString &line : PayeeListing) {
        const QString value = line.section(QLatin1Char('='), 1);
        // The page holds two copies of the form, so each value must occur exactly twice. Once
        // would mean that a copy is incomplete.
        QVERIFY2(text.count(value) == 2, qPrintable(value + QStringLiteral(" not twice in ") + text));
    }
    for (const QString &value : {QStringLiteral("3 000 руб. 00 коп."), QStringLiteral("Иванова Мария Петровна")})
        QVERIFY2(text.count(value) == 2, qPrintable(value + QStringLiteral(" not twice in ") + text));
    // The note about the check is looked for in the document's metadata, which pdfinfo prints with
    // -meta, and not in the text of the page.
    const QString checked = QStringLiteral("Реквизиты получателя проверены ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QVERIFY2(RunPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf}).contains(checked), qPrintable(checked));
    // The page is rendered at 300 dots per inch, as a printer might do it, and both codes must be
    // readable in one pass and equal to stdout's text.
    const QImage page = PdfPageImage(pdf, 300);
    QCOMPARE(DecodeQrCodes(page), (QList<QByteArray>{qrText, qrText}));
    QCOMPARE(DecodeQrCodesZxing(page), (QList<QByteArray>{qrText, qrText}));
}

// A payer too long for the printed code: stdout's text leaves the address out and stderr says so.
void TestDutyCli::payLongPayerLeftOut()
{
    QTemporaryDir dir;
    const QString payee = WriteFile(dir, QStringLiteral("суд.txt"), PayeeBlock.toUtf8());
    // The purpose is a phrase of 59 characters repeated four times, 236 in all, and cut to 210.
    // Together with the long name and address it makes a text too big for the code.
    const TRun run = Run({"pay", "--payee", payee, "--payer-name", "Константинопольская-Благовещенская Анастасия-Александра Вячеславовна",
                          "--payer-inn", "500100732259", "--payer-address",
                          "Российская Федерация, 300000, Тульская область, город Тула, улица Первомайская, дом 123, корпус 4, "
                          "строение 5, квартира 678, вход со двора, код домофона 678",
                          "--purpose", QString(QStringLiteral("Госпошлина по делу № 2-1234/2026 о взыскании задолженности ")).repeated(4).left(210),
                          "3000"});
    QCOMPARE(run.Exit, 0);
    QVERIFY2(StrayErrLine(run.Err, true).isEmpty(), run.Err.constData());
    QVERIFY2(QString::fromUtf8(run.Err).contains(QStringLiteral("предупреждение: В QR-код не вошли адрес плательщика:")),
             run.Err.constData());
    const TParsedPaymentQr parsed = ParsePaymentQrText(QString::fromUtf8(run.Out.split('\n').front()));
    QVERIFY(parsed.Error.isEmpty());
    // The address is dropped whole and not cut short, while the payer's ИНН given on the same
    // command line stays in.
    QVERIFY(parsed.Value(QStringLiteral("PayerAddress")).isEmpty());
    QCOMPARE(parsed.Value(QStringLiteral("PayerINN")), QStringLiteral("500100732259"));
}

void TestDutyCli::payOrder()
{
    QTemporaryDir dir;
    const QString payee = WriteFile(dir, QStringLiteral("суд.txt"), PayeeBlock.toUtf8());
    const QString payer = Fixture(QStringLiteral("payer-organisation.txt"));
    const QString orders = dir.filePath(QStringLiteral("поручение.txt"));
    const TRun run = Run({"pay", "--payee", payee, "--payer-requisites", payer, "--1c", orders, "--number", "41",
                          "--date", "15.03.2026", "--purpose", "Госпошлина по делу № А68-1/2026", "12354"});
    QCOMPARE(run.Exit, 0);
    QVERIFY2(StrayErrLine(run.Err, true).isEmpty(), run.Err.constData());
    // The order carries fields 101 and 106–109, whose values are not established.
    QVERIFY2(QString::fromUtf8(run.Err).contains(QStringLiteral("58н")), run.Err.constData());

    QFile file(orders);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Decoding is done when the result is converted to QString, so this assignment has to come
    // before hasError(). Cyrillic in windows-1251 is not valid UTF-8, which is what the error
    // proves.
    const QString asUtf8 = utf8.decode(bytes);
    QVERIFY2(utf8.hasError(), "the order is not windows-1251");
    QVERIFY(bytes.startsWith("1CClientBankExchange\r\n"));
    const TBankClientFile parsed = ReadBankClientFile(bytes);
    QVERIFY2(parsed.Error.isEmpty(), qPrintable(parsed.Error));
    QVERIFY(parsed.CrLf);
    // The account in the header of the exchange file is the payer's, since that is the account the
    // orders are drawn on.
    QCOMPARE(parsed.HeaderValue(QStringLiteral("РасчСчет")), QStringLiteral("40702810938000000001"));
    QCOMPARE(parsed.Documents.size(), std::size_t(1));
    const TBankClientDocument &order = parsed.Documents.front();
    // The sum gets two decimals after a dot, 12354 becoming 12354.00. The ОКТМО of the payee goes
    // under the key ОКАТО, and the indicators that were not given are written as 0 rather than
    // left empty.
    const QList<QPair<QString, QString>> expected = {
        {"Номер", "41"}, {"Дата", "15.03.2026"}, {"Сумма", "12354.00"},
        {"ПлательщикИНН", "7707083893"}, {"ПлательщикКПП", "773601001"}, {"ПлательщикСчет", "40702810938000000001"},
        {"ПлательщикБИК", "044525225"}, {"ПлательщикКорсчет", "30101810400000000225"},
        {"ПолучательИНН", "7727406020"}, {"ПолучательКПП", "770801001"}, {"ПолучательСчет", "03100643000000018500"},
        {"ПолучательБИК", "017003983"}, {"ПолучательКорсчет", "40102810445370000059"},
        {"ПоказательКБК", "18210803010011050110"}, {"ОКАТО", "45382000"}, {"ВидОплаты", "01"}, {"Очередность", "5"},
        {"СтатусСоставителя", "01"}, {"ПоказательОснования", "0"}, {"ПоказательПериода", "0"},
        {"ПоказательНомера", "0"}, {"ПоказательДаты", "0"}, {"НазначениеПлатежа", "Госпошлина по делу № А68-1/2026"}};
    for (const auto &[key, value] : expected)
        QVERIFY2(order.Value(key) == value, qPrintable(key + QStringLiteral("=") + order.Value(key)));
}

void TestDutyCli::payErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("mentions");
    // The rows that build on this list take the payee from standard input, so block has to be
    // their input and nothing needs to be written to disk.
    const QStringList payee{"pay", "--payee", "-"};
    const QByteArray block = PayeeBlock.toUtf8();
    QTest::newRow("no sum") << payee << block << "сумма";
    QTest::newRow("two sums") << payee + QStringList{"100", "200"} << block << "одна сумма";
    QTest::newRow("three decimals") << payee + QStringList{"11 500,505"} << block << "11 500,505";
    QTest::newRow("zero") << payee + QStringList{"0"} << block << "«0»";
    QTest::newRow("negative") << payee + QStringList{"-5"} << block << "-5";
    QTest::newRow("letters") << payee + QStringList{"сто"} << block << "сто";
    QTest::newRow("no payee") << QStringList{"pay", "100"} << QByteArray() << "--payee";
    QTest::newRow("payee file missing") << QStringList{"pay", "--payee", "/nonexistent/суд.txt", "100"} << QByteArray()
                                        << "/nonexistent/суд.txt";
    QTest::newRow("payee with a fault") << payee + QStringList{"100"}
                                        << QString(PayeeBlock).replace(QStringLiteral("45382000"), QStringLiteral("4538200")).toUtf8()
                                        << "4538200";
    QTest::newRow("empty payee") << payee + QStringList{"100"} << QByteArray() << "ИНН";
    QTest::newRow("QR file of another kind") << payee + QStringList{"--qr", "код.jpg", "100"} << block << "код.jpg";
    QTest::newRow("payer's ИНН digit") << payee + QStringList{"--payer-inn", "500100732258", "100"} << block << "500100732258";
    QTest::newRow("orders without the payer") << payee + QStringList{"--1c", "out.txt", "100"} << block << "--payer-requisites";
    QTest::newRow("payer without orders") << payee + QStringList{"--payer-requisites", "p.txt", "100"} << block << "--1c";
    QTest::newRow("number without orders") << payee + QStringList{"--number", "5", "100"} << block << "--number";
    // The expected message quotes the number, although p is given as the payer's file too. A wrong
    // option value has to be reported whether or not the files named beside it can be read.
    QTest::newRow("number zero") << payee + QStringList{"--number", "0", "--1c", "o", "--payer-requisites", "p", "100"}
                                 << block << "«0»";
    // The date has the right form but names a day that does not exist, so checking the pattern
    // alone would let it through.
    QTest::newRow("no such date") << payee + QStringList{"--date", "31.02.2026", "--1c", "o", "--payer-requisites", "p", "100"}
                                  << block << "31.02.2026";
    QTest::newRow("option twice") << payee + QStringList{"--purpose", "a", "--purpose", "b", "100"} << block << "--purpose";
    QTest::newRow("unknown option") << payee + QStringList{"--qr-size", "9", "100"} << block << "--qr-size";
    QTest::newRow("court in pay") << payee + QStringList{"--court", "general", "100"} << block << "--court";
    QTest::newRow("payee option outside pay") << QStringList{"--payee", "-", "claim=100"} << block << "--payee";
    // Standard input can be read once, so the two blocks cannot both come from it and the command
    // is refused.
    QTest::newRow("both blocks from stdin")
        << payee + QStringList{"--payer-requisites", "-", "--1c", "o.txt", "100"} << block << "стандартный ввод";
    QTest::newRow("requisites with two files") << QStringList{"requisites", "a", "b"} << block << "requisites";
}

void TestDutyCli::payErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, mentions);
    const TRun run = Run(arguments, input);
    QCOMPARE(run.Exit, 2);
    QVERIFY2(run.Out.isEmpty(), run.Out.constData());
    const QString err = Plain(QString::fromUtf8(run.Err));
    // Unlike errors(), this test allows several lines on stderr, because a faulty block may bring
    // warnings along with the error.
    QVERIFY2(!err.isEmpty() && StrayErrLine(run.Err, true).isEmpty(), qPrintable(err));
    QVERIFY2(err.contains(mentions), qPrintable(err));
}

void TestDutyCli::csvWithPayee()
{
    QTemporaryDir dir;
    const QString orders = dir.filePath(QStringLiteral("поручения.txt"));
    // Eleven input columns put the duty at index 11, the error at 12 and the QR text at 13. Row 2
    // overrides the payee's ОКТМО and КБК and gives its own purpose and payer. Rows that leave
    // these cells empty fall back on the payee's block and a standard purpose.
    const QStringList records = {
        QStringLiteral("id,court,payer,relief,demands,oktmo,kbk,purpose,payer_name,payer_inn,payer_address"),
        QStringLiteral("1,general,individual,,claim=250000,,,,,,"),
        QStringLiteral("2,arbitration,organisation,,order=120000,70701000,18210803010011060110,\"Дело № А68-5/2026, приказ\","
                       "Петров Пётр Петрович,500100732259,\"г. Тула, ул. Ленина, д. 1\""),
        QStringLiteral("3,general,individual,,claim=12x,,,,,,"),
        QStringLiteral("4,general,individual,disabled,claim=800000,,,,,,"),
        QStringLiteral("5,general,individual,,non-property,453820001,,,,,"),
        QStringLiteral("6,general,individual,,non-property,,,,Сидоров,500100732258,"),
        QStringLiteral("7,general,organisation,,non-property,,,,,,"),
    };
    const TRun run = Run({"--csv", "--payee", Fixture(QStringLiteral("slash-cp1251.txt")), "--payer-requisites",
                          Fixture(QStringLiteral("payer-organisation.txt")), "--1c", orders, "--number", "100"},
                         records.join(QLatin1Char('\n')).toUtf8() + '\n');
    QCOMPARE(run.Exit, 1);
    QVERIFY2(StrayErrLine(run.Err, true).isEmpty(), run.Err.constData());
    QVERIFY2(QString::fromUtf8(run.Err).contains(QStringLiteral("58н")), run.Err.constData());
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(run.Out));
    QCOMPARE(rows.size(), records.size());
    QCOMPARE(rows[0].mid(11), (QStringList{"duty", "error", "qr"}));

    // id → duty, whether the row failed, and the QR's fields that differ by row.
    struct TExpected {
        QString Duty;
        QString Error; // a part of the message; empty: no error
        QList<QPair<QString, QString>> Fields;
    };
    // Rows 5 and 6 keep their duty of 3000 beside an error, because the sum was worked out and
    // just the payment details are faulty. Row 4 has neither an error nor a QR text, as there is
    // nothing to pay when the duty is 0.
    const QList<TExpected> expected = {
        {"8500", "", {{"Sum", "850000"}, {"OKTMO", "45382000"}, {"Purpose", "Государственная пошлина"}}},
        {"8000", "", {{"Sum", "800000"}, {"OKTMO", "70701000"}, {"CBC", "18210803010011060110"},
                      {"Purpose", "Дело № А68-5/2026, приказ"}, {"LastName", "Петров"}, {"MiddleName", "Петрович"},
                      {"PayerINN", "500100732259"}, {"PayerAddress", "г. Тула, ул. Ленина, д. 1"}}},
        {"", "12x", {}},
        {"0", "", {}},
        {"3000", "453820001", {}},
        {"3000", "500100732258", {}},
        {"20000", "", {{"Sum", "2000000"}, {"CBC", "18210803010011050110"}}},
    };
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        const TExpected &want = expected[i - 1];
        QCOMPARE(row.size(), 14);
        QCOMPARE(row[11], want.Duty);
        QVERIFY2(want.Error.isEmpty() ? row[12].isEmpty() : row[12].contains(want.Error), qPrintable(row.join(u'|')));
        // A QR text must be present exactly where fields are expected. Rows with an error or a
        // zero duty leave the column empty.
        QCOMPARE(row[13].isEmpty(), want.Fields.isEmpty());
        if (want.Fields.isEmpty())
            continue;
        const TParsedPaymentQr qr = ParsePaymentQrText(row[13]);
        QVERIFY2(qr.Error.isEmpty(), qPrintable(qr.Error));
        QCOMPARE(qr.Value(QStringLiteral("PersonalAcc")), QStringLiteral("03100643000000018500"));
        for (const auto &[key, value] : want.Fields)
            QVERIFY2(qr.Value(key) == value, qPrintable(key + QStringLiteral(" in ") + row[13]));
    }

    // One order for each row with a duty above zero and no error, numbered on from 100.
    QFile file(orders);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const TBankClientFile parsed = ReadBankClientFile(file.readAll());
    QVERIFY2(parsed.Error.isEmpty(), qPrintable(parsed.Error));
    QCOMPARE(parsed.Documents.size(), std::size_t(3));
    // The orders come from rows 1, 2 and 7. Their numbers run 100, 101, 102 without gaps, so a
    // skipped row uses up no number.
    const QList<QStringList> orderFields = {{"100", "8500.00", "45382000", "18210803010011050110", "Государственная пошлина"},
                                            {"101", "8000.00", "70701000", "18210803010011060110", "Дело № А68-5/2026, приказ"},
                                            {"102", "20000.00", "45382000", "18210803010011050110", "Государственная пошлина"}};
    for (std::size_t i = 0; i < parsed.Documents.size(); ++i) {
        const TBankClientDocument &order = parsed.Documents[i];
        QCOMPARE((QStringList{order.Value(QStringLiteral("Номер")), order.Value(QStringLiteral("Сумма")),
                              order.Value(QStringLiteral("ОКАТО")), order.Value(QStringLiteral("ПоказательКБК")),
                              order.Value(QStringLiteral("НазначениеПлатежа"))}),
                 orderFields[qsizetype(i)]);
        // The payer in the bank order is the one from --payer-requisites, also for row 2, whose
        // payer_inn of 500100732259 goes into its QR text.
        QCOMPARE(order.Value(QStringLiteral("ПлательщикИНН")), QStringLiteral("7707083893"));
    }
}

void TestDutyCli::csvWithPayeeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mentions");
    const QString payee = Fixture(QStringLiteral("court-block.txt"));
    // With --csv, standard input already carries the table, so the payee's block cannot be read
    // from it as well.
    QTest::newRow("payee from the CSV's stdin") << QStringList{"--csv", "--payee", "-"} << "стандартный ввод";
    QTest::newRow("orders without a payee") << QStringList{"--csv", "--payer-requisites", payee, "--1c", "o.txt"} << "--payee";
    // In a batch the payer can differ from row to row, so the option is refused and the message
    // points to the payer_name column instead.
    QTest::newRow("a payer's name for the batch") << QStringList{"--csv", "--payee", payee, "--payer-name", "X"} << "payer_name";
    QTest::newRow("date for the batch") << QStringList{"--csv", "--payee", payee, "--payer-requisites", payee, "--1c", "o.txt",
                                                       "--date", "01.01.2026"} << "--date";
    QTest::newRow("payer's requisites are a court's")
        << QStringList{"--csv", "--payee", payee, "--payer-requisites", payee, "--1c", "o.txt"} << "Счёт плательщика";
    QTest::newRow("payee missing") << QStringList{"--csv", "--payee", "/nonexistent/суд.txt"} << "/nonexistent/суд.txt";
}

void TestDutyCli::csvWithPayeeErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentions);
    QTemporaryDir dir;
    // The name o.txt in the table stands for a file in this run's temporary directory. Replacing
    // it keeps a stray output file out of the working directory and lets the last check look for
    // it in a known place.
    for (QString &argument : arguments)
        if (argument == QLatin1String("o.txt"))
            argument = dir.filePath(argument);
    // The table itself is a valid one, so a refusal can come from the options or the files they
    // name and not from the rows.
    const TRun run = Run(arguments, "court,payer,demands\ngeneral,individual,non-property\n");
    QCOMPARE(run.Exit, 2);
    QVERIFY2(run.Out.isEmpty(), run.Out.constData());
    const QString err = QString::fromUtf8(run.Err);
    QVERIFY2(!err.isEmpty() && StrayErrLine(run.Err, true).isEmpty(), qPrintable(err));
    QVERIFY2(err.contains(mentions), qPrintable(err));
    // A refused command must not leave an order file behind, not even an empty one.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("o.txt"))));
}

// No GUI application object is created, so the test needs no display; QImage works without one.
// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDutyCli)
#include "tst_dutycli.moc"
