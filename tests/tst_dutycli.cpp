// The real gosposhlina-duty as scripts use it: exit codes, the lines on stdout,
// one line on stderr and nothing on stdout for an error, the list, and the CSV
// batch (quoted fields, commas and line breaks inside them, a bad row in the
// middle) read back by a parser of this test's own.

#include "DutyCliProcess.h"

#include <QRegularExpression>
#include <QTest>

#include "fees/FilingTable.h"

namespace {

using TRun = TDutyRun;

TRun Run(const QStringList &arguments, const QByteArray &input = {})
{
    return RunDutyCli(arguments, input);
}

QString Plain(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

// RFC 4180, written here from the RFC and not from the program's reader.
QList<QStringList> ParseCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false, fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
            fieldStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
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
    if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
        record << field;
        records << record;
    }
    return records;
}

} // namespace

class TestDutyCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sums_data();
    void sums();
    void errors_data();
    void errors();
    void statementLines();
    void refundLines();
    void listsEveryFiling_data();
    void listsEveryFiling();
    void help();
    void csvRoundTrip_data();
    void csvRoundTrip();
    void csvAllGood();
    void csvNotABatch_data();
    void csvNotABatch();
};

void TestDutyCli::sums_data()
{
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
    QTest::newRow("huge amount") << QStringList{"claim=" + QString(500, QLatin1Char('9'))} << "900000";
    QTest::newRow("no-break spaces") << QStringList{QStringLiteral("claim=1\u00a0000\u00a0000")} << "25000";
}

void TestDutyCli::sums()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, first);
    const TRun run = Run(arguments);
    QVERIFY2(run.Err.isEmpty(), run.Err.constData());
    QCOMPARE(run.Exit, 0);
    const QStringList lines = run.Lines();
    QVERIFY(lines.size() >= 2);
    QCOMPARE(lines.front(), first);
    QVERIFY(run.Out.endsWith('\n'));
}

void TestDutyCli::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("no demand") << QStringList{} << 2 << "";
    QTest::newRow("unknown option") << QStringList{"--fast", "claim=5"} << 2 << "--fast";
    QTest::newRow("unknown court") << QStringList{"--court", "supreme", "claim=5"} << 2 << "supreme";
    QTest::newRow("option without value") << QStringList{"claim=5", "--payer"} << 2 << "--payer";
    QTest::newRow("unknown item") << QStringList{"claims=5"} << 2 << "claims";
    QTest::newRow("arbitration item in a general court") << QStringList{"bankruptcy"} << 2 << "bankruptcy";
    QTest::newRow("missing amount") << QStringList{"claim"} << 2 << "claim";
    QTest::newRow("unexpected amount") << QStringList{"divorce=1000"} << 2 << "divorce";
    QTest::newRow("empty amount") << QStringList{"claim="} << 2 << "claim";
    QTest::newRow("negative amount") << QStringList{"claim=-1000"} << 2 << "-1000";
    QTest::newRow("bad amount") << QStringList{"claim=1,000.50"} << 2 << "1,000.50";
    QTest::newRow("one bad among good") << QStringList{"non-property", "claim=12x"} << 2 << "12x";
    QTest::newRow("consumer in arbitration") << QStringList{"--court", "arbitration", "--relief", "consumer", "claim=5"} << 2
                                             << "consumer";
    QTest::newRow("refund without stage") << QStringList{"refund", "100"} << 2 << "--stage";
    QTest::newRow("refund bad paid") << QStringList{"refund", "--stage", "first", "1e5"} << 2 << "1e5";
    QTest::newRow("refund negative paid") << QStringList{"refund", "--stage", "appeal", "-5"} << 2 << "-5";
    QTest::newRow("not established") << QStringList{"interim"} << 3 << "пп. 4, 6, 7, 9, 10, 13, 15, 17, 18 п. 1 ст. 333.19 НК РФ";
    QTest::newRow("not established in a statement") << QStringList{"claim=100", "succession"} << 3 << "succession";
    QTest::newRow("divorce of an organisation") << QStringList{"--payer", "organisation", "divorce"} << 3
                                                << "пп. 5 п. 1 ст. 333.19 НК РФ";
    QTest::newRow("unknown separator") << QStringList{"--csv", "--csv-separator", "|"} << 2 << "«|»";
    QTest::newRow("unknown encoding") << QStringList{"--csv", "--csv-encoding=koi8-r"} << 2 << "koi8-r";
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
    const QString err = Plain(QString::fromUtf8(run.Err));
    QVERIFY2(err.startsWith(QStringLiteral("gosposhlina-duty: ")), qPrintable(err));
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
    QCOMPARE(lines, (QStringList{"11500", "пп. 1 п. 1 ст. 333.19 НК РФ: 4 000 + 3 % × (250 000 − 100 000) = 8 500",
                                 "пп. 3 п. 1 ст. 333.19 НК РФ: 3 000", "Итого (пп. 1 п. 1 ст. 333.20 НК РФ): 8 500 + 3 000 = 11 500",
                                 "Государственная пошлина в размере 11 500 руб. рассчитана по требованиям: "
                                 "пп. 1 п. 1 ст. 333.19 НК РФ: 4 000 + 3 % × (250 000 − 100 000) = 8 500; "
                                 "пп. 3 п. 1 ст. 333.19 НК РФ: 3 000; итого (пп. 1 п. 1 ст. 333.20 НК РФ): 8 500 + 3 000 = 11 500."}));
    const TRun single = Run({"non-property"});
    QCOMPARE(single.Lines().size(), 3); // sum, how-line, sentence: no total line for one demand
}

void TestDutyCli::refundLines()
{
    const TRun run = Run({"refund", "--stage", "first", "12 345"});
    QCOMPARE(run.Exit, 0);
    QStringList lines;
    for (const QString &line : run.Lines())
        lines << Plain(line);
    QCOMPARE(lines, (QStringList{"8641.50", "пп. 3 п. 1 ст. 333.40 НК РФ: 70 % × 12 345 = 8 641,50"}));
}

void TestDutyCli::listsEveryFiling_data()
{
    QTest::addColumn<TCourtKind>("court");
    QTest::addColumn<QStringList>("arguments");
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
    const auto filings = FilingsOf(court);
    QCOMPARE(lines.size(), qsizetype(filings.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 5);
        const TFiling &filing = filings[std::size_t(i)];
        QCOMPARE(fields[0], QString::fromLatin1(filing.Id));
        QVERIFY(fields[1].contains(QString::fromLatin1(filing.Provision.Article)));
        QCOMPARE(fields[4], QString::fromUtf8(filing.Description));
        // A figure not established is never shown.
        if (!IsComputed(filing))
            for (const QString &figure : {fields[2], fields[3]})
                QVERIFY2(!figure.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(lines[i]));
    }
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
    const TRun run = Run({"--csv"}, records.join(lineEnd).toUtf8() + lineEnd.toUtf8());
    QCOMPARE(run.Exit, 1);
    QVERIFY2(run.Err.isEmpty(), run.Err.constData());
    const QString out = QString::fromUtf8(run.Out);
    QVERIFY(out.endsWith(lineEnd));
    QCOMPARE(out.contains(QStringLiteral("\r\n")), lineEnd == QLatin1String("\r\n"));
    const QList<QStringList> rows = ParseCsv(out);
    const QList<QStringList> inputs = ParseCsv(records.join(lineEnd));
    QCOMPARE(rows.size(), inputs.size());
    QCOMPARE(rows[0], inputs[0] + QStringList({"duty", "error"}));
    // Every input field comes back as it was; the duty or the error follows.
    const QList<QPair<QString, bool>> expected = {
        {"11500", true}, {"55000", true}, {"", false}, {"", false}, {"2346", true}, {"", false}, {"", false}, {"5000", true}};
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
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
    const QByteArray input = "\xEF\xBB\xBF" "demands,payer,court\n"
                             "non-property,organisation,general\n"
                             "supreme,,\n"
                             "alimony:both,individual,general\n";
    const TRun run = Run({"--csv"}, input);
    QCOMPARE(run.Exit, 0);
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
    QCOMPARE(run.Exit, 2);
    QVERIFY(run.Out.isEmpty());
    QVERIFY(run.Err.startsWith("gosposhlina-duty: "));
    QVERIFY(QString::fromUtf8(run.Err).contains(mentions));
}

QTEST_GUILESS_MAIN(TestDutyCli)
#include "tst_dutycli.moc"
