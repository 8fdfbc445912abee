// gosposhlina-duty --csv on files as spreadsheets save them (tests/fixtures/csv):
// the duties, and the answer in the input's own dialect, byte for byte where the
// spreadsheet cares (separator, encoding, byte order mark, line ends); files in
// no such form refused whole; a fault deep in a long file; the encodings checked
// against the C library's iconv, and records written and read back.

#include "DutyCliProcess.h"

#include "batchrun/CsvReader.h"
#include "batchrun/CsvWriter.h"
#include "batchrun/CsvEncoding.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <iconv.h>
#include <optional>

namespace {

// The three bytes of the UTF-8 byte order mark. dialects() cuts the same three bytes from both
// sides with mid(3), so the two must stay in step.
const QByteArray Mark = "\xEF\xBB\xBF";

// Gives empty bytes when the file can't be opened, with no error of its own. dialects() therefore
// checks that its input isn't empty before it runs the program.
QByteArray Fixture(const QString &name)
{
    // TEST_SOURCE_DIR must be a string literal from the build: it is joined to the path at compile
    // time.
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/csv/") + name);
    // Opened without QIODevice::Text, so that no platform turns CRLF into LF on reading. The
    // checks of line ends depend on the raw bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of bytes in an encoding, read by iconv and not by the program's table.
std::optional<QString> Decode(const QByteArray &bytes, const char *encoding)
{
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open("UTF-8", encoding);
    if (cd == iconv_t(-1))
        return std::nullopt;
    // The input is copied because iconv wants a pointer to writable char. The output has four
    // bytes for each input byte, more than the three that a windows-1251 character can need in
    // UTF-8, and four spare so that empty input still has a buffer.
    QByteArray in = bytes, out(bytes.size() * 4 + 4, '\0');
    char *from = in.data(), *to = out.data();
    std::size_t left = std::size_t(in.size()), room = std::size_t(out.size());
    // iconv moves from and to forward and counts left and room down as it goes, so after the call
    // these hold how far it got.
    const std::size_t done = iconv(cd, &from, &left, &to, &room);
    iconv_close(cd);
    // An invalid or cut sequence makes iconv return -1. Either that or unread input means that the
    // bytes aren't text in this encoding, and the caller gets nullopt instead of a partial text.
    if (done == std::size_t(-1) || left != 0)
        return std::nullopt;
    // What is left of room is unused buffer. One input byte 0xCF gives a buffer of 8; its letter П
    // takes 2 bytes in UTF-8, room ends at 6, and 8 - 6 = 2 bytes are read.
    return QString::fromUtf8(out.constData(), out.size() - qsizetype(room));
}

const char *IconvName(const QString &encoding)
{
    // Whatever isn't exactly "utf-8" is taken as windows-1251, so a third encoding in the test
    // data would need its own branch here.
    return encoding == QLatin1String("utf-8") ? "UTF-8" : "WINDOWS-1251";
}

QString Plain(QString text)
{
    // Messages may hold no-break spaces inside numbers and phrases. Turning them into ordinary
    // ones lets the expected pieces be typed with the space bar; text is a copy, so the caller's
    // string stays as it was.
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

// The one line on stderr that an error gives, with nothing on stdout.
void VerifyRefused(const TDutyRun &run, const QString &mentions)
{
    // A failed check returns from this helper and not from the test that called it. refused()
    // calls it as its last statement, so nothing runs on after a failure.
    QCOMPARE(run.Exit, 2);
    QVERIFY2(run.Out.isEmpty(), run.Out.left(200).constData());
    const QString err = Plain(QString::fromUtf8(run.Err));
    QVERIFY2(err.startsWith(QStringLiteral("gosposhlina-duty: ")), qPrintable(err));
    // Ending in a line feed and holding just one of them together mean exactly one complete line.
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY2(err.contains(mentions), qPrintable(err));
}

// A field as the answer quotes it when it holds the separator or a quote.
QByteArray Unquoted(QByteArray field)
{
    // The size is checked because a lone quote both starts and ends with a quote, and is no quoted
    // field. Doubled quotes inside become single ones: "a""b" gives a"b.
    if (field.startsWith('"') && field.endsWith('"') && field.size() >= 2)
        return field.mid(1, field.size() - 2).replace("\"\"", "\"");
    return field;
}

using TRecords = QList<QByteArrayList>;

// Brings a record of test data to the type that TCsvReader::Next fills, so that recordsReadBack()
// can compare the two whole. The bytes are copied by length, with no change of encoding.
std::vector<std::string> Fields(const QByteArrayList &record)
{
    std::vector<std::string> fields;
    for (const QByteArray &field : record)
        fields.emplace_back(field.toStdString());
    return fields;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot whose name ends in _data
// fills the table for the slot named without it. The class has no fields, so no test leaves
// anything behind in it for the next.
class TestCsvDialects : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialects_data();
    void dialects();
    void refused_data();
    void refused();
    void separatorGiven();
    void encodingGiven_data();
    void encodingGiven();
    void faultDeepInFile();
    void plainAsciiPastTheHold_data();
    void plainAsciiPastTheHold();
    void windows1251AgainstIconv();
    void textValidity_data();
    void textValidity();
    void recordsReadBack_data();
    void recordsReadBack();
};

void TestCsvDialects::dialects_data()
{
    // The column names and types here must match the QFETCH lines of dialects(); a mismatch shows
    // up at run time and not when compiling.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QByteArray>("lineEnd");
    // The names of the two columns that the answer adds to the header. They are Russian in the
    // first row below and English in the others.
    QTest::addColumn<QStringList>("added");
    // Per row of data: the duty, or a piece of its error (in Russian, so that the
    // encoding shows).
    QTest::addColumn<QStringList>("duties");
    // Runs parallel to duties, one entry per data row of the fixture without the header. In each
    // pair here one of the two is empty: a row has either a duty or an error.
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("Russian Excel: ';', windows-1251, CRLF, Russian names")
        << "excel-ru-1251.csv" << QByteArray(";") << "windows-1251" << false << QByteArray("\r\n")
        << QStringList{"пошлина", "ошибка"} << QStringList{"11500", "55000", "", "2346", ""}
        << QStringList{"", "", "неизвестный суд «марс»", "", "у организации не бывает"};
    QTest::newRow("Excel CSV UTF-8: the mark, ';', CRLF")
        << "excel-utf8-bom.csv" << QByteArray(";") << "utf-8" << true << QByteArray("\r\n")
        << QStringList{"duty", "error"} << QStringList{"3000", "42500", ""}
        << QStringList{"", "", "неверная сумма для «claim»: «12x»"};
    QTest::newRow("tab, UTF-8, LF")
        << "tab-utf8.tsv" << QByteArray("\t") << "utf-8" << false << QByteArray("\n")
        << QStringList{"duty", "error"} << QStringList{"5000", "8000", ""}
        << QStringList{"", "", "пошлина за «interim»"};
    QTest::newRow("',', UTF-8, CRLF")
        << "comma-crlf.csv" << QByteArray(",") << "utf-8" << false << QByteArray("\r\n")
        << QStringList{"duty", "error"} << QStringList{"300", "7000"} << QStringList{"", ""};
    // Latin letters alone are the same bytes in both: ';' and CRLF say Excel on a Russian system.
    QTest::newRow("ASCII as Russian Excel saves it")
        << "ascii-excel.csv" << QByteArray(";") << "windows-1251" << false << QByteArray("\r\n")
        << QStringList{"duty", "error"} << QStringList{"", "20000"} << QStringList{"нет обращения «claims»", ""};
    // The first row's message waits for the encoding that the third row shows.
    QTest::newRow("windows-1251 first met after a message")
        << "late-1251.csv" << QByteArray(",") << "windows-1251" << false << QByteArray("\n")
        << QStringList{"duty", "error"} << QStringList{"", "3000", "20000"}
        << QStringList{"не принимает сумму", "", ""};
}

// Runs the program on a fixture and compares the answer with the input line by line: first the
// form of the whole output, then the input's own bytes at the start of each line, and last the two
// added fields, decoded in the expected encoding.
void TestCsvDialects::dialects()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, separator);
    QFETCH(QString, encoding);
    QFETCH(bool, mark);
    QFETCH(QByteArray, lineEnd);
    QFETCH(QStringList, added);
    QFETCH(QStringList, duties);
    QFETCH(QStringList, errors);

    const QByteArray input = Fixture(fixture);
    QVERIFY(!input.isEmpty());
    const TDutyRun run = RunDutyCli({"--csv"}, input);
    QVERIFY2(run.Err.isEmpty(), run.Err.constData());
    // One faulty row is enough for exit code 1. The batch still runs to its end, and stderr stays
    // empty because the message goes into the error column.
    QCOMPARE(run.Exit, errors.join(QString()).isEmpty() ? 0 : 1);

    // The second check is on the fixture itself: if an editor had dropped or added the mark, the
    // comparison with the output would prove nothing.
    QCOMPARE(run.Out.startsWith(Mark), mark);
    QVERIFY(input.startsWith(Mark) == mark);
    // Every line ends as the input's do, the last one too.
    QVERIFY(run.Out.endsWith(lineEnd));
    // With CRLF this catches a bare LF, and the next line catches a stray CR: none may appear with
    // LF, and just one per line with CRLF. Both counts assume that no field of these fixtures
    // holds a line break.
    QCOMPARE(run.Out.count('\n'), run.Out.count(lineEnd));
    QCOMPARE(run.Out.count('\r'), lineEnd == "\r\n" ? run.Out.count('\n') : 0);

    // Without the mark, both texts are cut at LF. The last line ends in LF too, so an empty piece
    // follows it, which the loop below checks and takes off.
    QByteArrayList in = input.mid(mark ? 3 : 0).split('\n');
    QByteArrayList out = run.Out.mid(mark ? 3 : 0).split('\n');
    for (QByteArrayList *lines : {&in, &out}) {
        QCOMPARE(lines->takeLast(), QByteArray());
        // Cutting at LF leaves the CR of a CRLF on the line. The size of the line end less one
        // removes it: one byte for CRLF, none for LF.
        for (QByteArray &line : *lines)
            line.chop(lineEnd.size() - 1);
    }
    // A row of separators alone is left out.
    in.removeIf([&](const QByteArray &line) { return line == QByteArray(line.size(), separator[0]); });
    // An empty line was removed from the input as well, since it equals a run of zero separators.
    // What remains must match the answer one to one, and the one extra over duties is the header.
    QCOMPARE(out.size(), in.size());
    QCOMPARE(out.size(), duties.size() + 1);

    for (qsizetype i = 0; i < out.size(); ++i) {
        // The input's bytes come back as they were, then the separator and the two columns.
        const QByteArray &line = out[i];
        QVERIFY2(line.startsWith(in[i] + separator), line.constData());
        const QByteArray rest = line.mid(in[i].size() + 1);
        // The duty is a bare number, so the first separator ends it. The error may hold separators
        // inside its quotes, so it is everything after that and isn't split further.
        const qsizetype split = rest.indexOf(separator);
        QVERIFY(split >= 0);
        const std::optional<QString> duty = Decode(rest.left(split), IconvName(encoding));
        // Quotes are taken off before decoding. That is possible because the quote is the same
        // single byte in both encodings and is no part of a longer UTF-8 sequence.
        const std::optional<QString> error = Decode(Unquoted(rest.mid(split + 1)), IconvName(encoding));
        QVERIFY2(duty && error, rest.constData());
        if (i == 0) {
            QCOMPARE(QStringList({*duty, *error}), added);
            continue;
        }
        QCOMPARE(*duty, duties[i - 1]);
        // The duty must match exactly, but an error need only contain the expected piece. Where no
        // error is expected, the field must be wholly empty, since any text contains an empty
        // piece.
        if (errors[i - 1].isEmpty())
            QCOMPARE(*error, QString());
        else
            QVERIFY2(Plain(*error).contains(errors[i - 1]), qPrintable(*error));
    }
}

void TestCsvDialects::refused_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("mentions");

    // The header cuts differently by either separator, so neither can be chosen.
    QTest::newRow("mixed separators") << QStringList{} << QByteArray("court;payer,demands\r\ngeneral;individual,claim=5\r\n")
                                      << "смешаны разделители «,» и «;»";
    QTest::newRow("windows-1251 where UTF-8 is given")
        << QStringList{"--csv-encoding", "utf-8"} << Fixture("excel-ru-1251.csv")
        << "строка 1: байты не в кодировке utf-8, указанной в --csv-encoding";
    QTest::newRow("bytes of neither encoding")
        << QStringList{} << QByteArray("court,payer,demands,note\ngeneral,individual,claim=5,\x98\xFF\n")
        << "строка 2: байты ни в кодировке utf-8, ни в windows-1251";
    QTest::newRow("two encodings in the first rows")
        << QStringList{} << QByteArray("court,payer,demands,note\ngeneral,individual,claim=5,Иванов\n"
                                       "general,individual,claim=5,\xCF\xE5\xF2\xF0\xEE\xE2\n")
        << "строка 3: байты не в кодировке utf-8, которую показала строка 2";
    // The length is given because the literal holds zero bytes, at the first of which QByteArray
    // would otherwise stop: 2 for the mark and 2 × 11 for the letters make 24. The literal is
    // split after \xFE because the c that follows is a hex digit and would be read into the
    // escape.
    QTest::newRow("UTF-16 with its mark")
        << QStringList{} << QByteArray("\xFF\xFE" "c\0o\0u\0r\0t\0,\0p\0a\0y\0e\0r\0", 24) << "UTF-16";
    // 20 characters of two bytes make the 40. With no mark to go by, the zero byte after the first
    // letter is what gives the input away.
    QTest::newRow("UTF-16 without a mark")
        << QStringList{} << QByteArray("c\0o\0u\0r\0t\0,\0p\0a\0y\0e\0r\0,\0d\0e\0m\0a\0n\0d\0s\0\n\0", 40)
        << "строка 1: нулевой байт";
    QTest::newRow("the mark of UTF-8 where windows-1251 is given")
        << QStringList{"--csv-encoding", "windows-1251"} << Fixture("excel-utf8-bom.csv") << "метки UTF-8";
    // Cut at tabs, the comma header is a single field, so all three required columns are missing
    // and the message lists them together.
    QTest::newRow("a separator given that the header lacks")
        << QStringList{"--csv-separator", "tab"} << Fixture("comma-crlf.csv")
        << "в заголовке нет столбцов: court (суд), payer (плательщик), demands (требования)";
    // "Суд" and "Требования" are accepted as names of columns, so the message lists the payer
    // alone.
    QTest::newRow("Russian names, one missing")
        << QStringList{} << QByteArray("Суд;Требования\r\ngeneral;claim=5\r\n") << "нет столбцов: payer (плательщик)";
}

void TestCsvDialects::refused()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QString, mentions);
    VerifyRefused(RunDutyCli(QStringList{"--csv"} + options, input), mentions);
}

void TestCsvDialects::separatorGiven()
{
    // Given, it is obeyed without a guess: the same answer as the guess's.
    const QByteArray input = Fixture("excel-ru-1251.csv");
    const TDutyRun guessed = RunDutyCli({"--csv"}, input);
    const TDutyRun given = RunDutyCli({"--csv", "--csv-separator", ";"}, input);
    // The fixture has rows with errors, hence 1 and not 0.
    QCOMPARE(given.Exit, 1);
    QCOMPARE(given.Out, guessed.Out);
    // Two equal answers could both be wrong, so one known row is checked too: the duty 11500 with
    // an empty error after it.
    QVERIFY(given.Out.contains(";11500;\r\n"));
}

void TestCsvDialects::encodingGiven_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("encoding");
    // "Р«" in windows-1251 is also "Ы" in UTF-8: the guess takes UTF-8, the option overrides it.
    QTest::newRow("guessed") << QStringList{} << "utf-8";
    // The name is given in capitals, so this row also checks that letter case doesn't matter in
    // the option.
    QTest::newRow("given") << QStringList{"--csv-encoding", "WINDOWS-1251"} << "windows-1251";
}

void TestCsvDialects::encodingGiven()
{
    QFETCH(QStringList, options);
    QFETCH(QString, encoding);
    // The second data row has an unknown payer on purpose: its message is the one text that the
    // program writes in Russian here, and so shows which encoding was taken.
    const QByteArray input = "court;payer;demands;note\r\ngeneral;individual;claim=5;\xD0\xAB\r\ngeneral;mars;claim=5;\r\n";
    const TDutyRun run = RunDutyCli(QStringList{"--csv"} + options, input);
    QCOMPARE(run.Exit, 1);
    QVERIFY(run.Out.contains(";\xD0\xAB;4000;\r\n")); // the input's bytes, whatever they mean
    // Piece 0 is the header, 1 the row with the two bytes, 2 the row with the message. Read in the
    // wrong encoding, it either doesn't decode or lacks the expected words.
    const QByteArray last = run.Out.split('\n').at(2);
    const std::optional<QString> text = Decode(last, IconvName(encoding));
    QVERIFY(text);
    QVERIFY2(text->contains(QStringLiteral("неизвестный плательщик «mars»")), qPrintable(*text));
}

void TestCsvDialects::faultDeepInFile()
{
    // UTF-8 shown by the first row, windows-1251 far below: rows are answered
    // until the fault, which stops the batch on a whole row with its line named.
    QByteArray input = "court,payer,demands,note\ngeneral,individual,claim=5,Иванов\n";
    const int plainRows = 30000;
    for (int i = 0; i < plainRows; ++i)
        input += "general,individual,claim=" + QByteArray::number(1000 + i) + ",n\n";
    input += "general,individual,claim=5,\xCF\xE5\xF2\xF0\xEE\xE2\n";
    // Good rows after the fault: the program mustn't skip the bad row and go on with them.
    for (int i = 0; i < 10; ++i)
        input += "general,individual,claim=5,n\n";
    const TDutyRun run = RunDutyCli({"--csv"}, input);
    QCOMPARE(run.Exit, 2);
    const QString err = QString::fromUtf8(run.Err);
    QVERIFY2(err.contains(QStringLiteral("строка %1: байты не в кодировке utf-8, которую показала строка 2")
                              .arg(plainRows + 3)),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("--csv-encoding windows-1251")), qPrintable(err));
    QCOMPARE(err.count(QLatin1Char('\n')), 1);

    QVERIFY(!run.Out.isEmpty());
    QVERIFY(run.Out.endsWith('\n'));
    const QByteArrayList in = input.split('\n');
    QByteArrayList out = run.Out.split('\n');
    out.removeLast();
    // The header, the first row and the 30000 plain rows would make plainRows + 2 lines. Fewer are
    // expected, as the batch stops before all of them are out, but more than two, which shows that
    // answers were written before the fault was met.
    QVERIFY2(out.size() > 2 && out.size() < plainRows + 2, QByteArray::number(out.size()).constData());
    QCOMPARE(out[0], in[0] + ",duty,error");
    // The amounts run from 1000 to 30999 and all give the duty 4000. Since they differ from row to
    // row, a lost, doubled or swapped row breaks the comparison with its own input line.
    for (qsizetype i = 1; i < out.size(); ++i)
        QVERIFY2(out[i] == in[i] + ",4000,", out[i].constData());
}

void TestCsvDialects::plainAsciiPastTheHold_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<QString>("settled");
    QTest::newRow("',' and LF: UTF-8") << QByteArray(",") << QByteArray("\n") << "utf-8";
    QTest::newRow("';' and CRLF: windows-1251") << QByteArray(";") << QByteArray("\r\n") << "windows-1251";
}

void TestCsvDialects::plainAsciiPastTheHold()
{
    // Messages of rows in Latin letters alone, more of them than are held back
    // (8 MiB): the file's look settles the encoding, and a later row holds to it.
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, lineEnd);
    QFETCH(QString, settled);
    // "12x" is no amount, so each of these rows gets a long message in Russian, while the row
    // itself stays in Latin letters and shows no encoding.
    const QByteArray row = "general" + separator + "individual" + separator + "claim=12x" + separator + "n" + lineEnd;
    QByteArray input = "court" + separator + "payer" + separator + "demands" + separator + "note" + lineEnd;
    const int rows = 100000;
    // Room for all rows at once, with 64 bytes for the last one, which is longer than the others
    // but well below that.
    input.reserve(input.size() + rows * row.size() + 64);
    for (int i = 0; i < rows; ++i)
        input += row;
    input += "general" + separator + "individual" + separator + "claim=5" + separator + "\xCF\xE5\xF2\xF0\xEE\xE2" + lineEnd;
    const TDutyRun run = RunDutyCli({"--csv"}, input);
    // Checks the premise of the test: if messages became shorter, 100000 rows might fit within the
    // hold and the test would no longer reach past it.
    QVERIFY2(run.Out.size() > (8 << 20), QByteArray::number(run.Out.size()).constData());

    const QByteArray firstLine = run.Out.split('\n').at(1).trimmed();
    // The row without its line end, the separator before the empty duty, and the one after it.
    // What follows on the line is the message.
    const QByteArray answered = row.chopped(lineEnd.size()) + separator + separator; // no duty
    QVERIFY(firstLine.startsWith(answered));
    const QByteArray firstError = firstLine.mid(answered.size());
    const std::optional<QString> text = Decode(Unquoted(firstError), IconvName(settled));
    QVERIFY(text);
    QVERIFY2(text->startsWith(QStringLiteral("строка 1, столбец «demands»: неверная сумма для «claim»")), qPrintable(*text));
    if (settled == QLatin1String("utf-8")) {
        QCOMPARE(run.Exit, 2);
        // The header and 100000 rows come first, so the fault is on line rows + 2. The wording
        // differs from faultDeepInFile(): here no line had shown the encoding, it was chosen by
        // the look of the first ones.
        QVERIFY2(QString::fromUtf8(run.Err).contains(
                     QStringLiteral("строка %1: байты не в кодировке utf-8, выбранной по первым строкам").arg(rows + 2)),
                 run.Err.constData());
    } else {
        // Here the last row's bytes are valid letters, so the batch ends normally, with 1 for the
        // faulty rows above it.
        QCOMPARE(run.Exit, 1);
        QVERIFY(run.Err.isEmpty());
        QVERIFY(run.Out.endsWith(";\xCF\xE5\xF2\xF0\xEE\xE2;4000;\r\n"));
    }
}

void TestCsvDialects::windows1251AgainstIconv()
{
    // Bytes below 0x80 are ASCII in both encodings. The counter is an int because a char can't
    // pass 0xFF and end the loop.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string byte(1, char(b));
        const std::optional<QString> expected = Decode(QByteArray::fromStdString(byte), "WINDOWS-1251");
        // The program must refuse exactly the bytes that iconv refuses; those have no character to
        // convert, so the round trip is skipped for them.
        QCOMPARE(IsTextIn(TCsvEncoding::Windows1251, byte), expected.has_value());
        if (!expected)
            continue;
        // Fresh strings for each byte, since both functions append to what is there.
        std::string utf8, back;
        AppendUtf8FromWindows1251(byte, utf8);
        QCOMPARE(QString::fromStdString(utf8), *expected);
        AppendWindows1251FromUtf8(utf8, back);
        QCOMPARE(back, byte);
    }
    // What windows-1251 lacks in the program's words.
    std::string bytes;
    // Three signs have a replacement: × becomes x, the minus sign a hyphen, and the arrow the two
    // characters ->. The check mark has none and becomes a question mark.
    AppendWindows1251FromUtf8("4 000 + 3 % \u00D7 (250 000 \u2212 100 000) \u2192 \u2713", bytes);
    QCOMPARE(bytes, std::string("4 000 + 3 % x (250 000 - 100 000) -> ?"));
}

void TestCsvDialects::textValidity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("windows1251");
    QTest::newRow("ASCII") << QByteArray("claim=250000 non-property") << true << true;
    QTest::newRow("Cyrillic in UTF-8, past eight bytes") << QByteArray("Иванов Пётр, «дело» №5") << true << false; // И is D0 98
    // One of the four bytes is 0x98, which is why windows-1251 refuses it.
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80 ok") << true << false;
    QTest::newRow("windows-1251 letters") << QByteArray("\xC8\xE2\xE0\xED\xEE\xE2") << false << true;
    // 0xD0 opens a two-byte sequence that the end cuts off. In windows-1251 it is a whole letter.
    QTest::newRow("cut short at the end") << QByteArray("abcdefgh\xD0") << false << true;
    // The two bytes would spell "/", which UTF-8 allows in its one-byte form alone.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false << true;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false << true;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false << true;
    QTest::newRow("0x98") << QByteArray("\xC0\x98") << false << false;
    // Zero bytes are refused in both encodings, though both define them. The lengths 8, 9 and 14
    // in these rows put the bad byte within the first eight bytes and past them.
    QTest::newRow("NUL among letters") << QByteArray("abcdefghij\0klm", 14) << false << false;
    QTest::newRow("NUL in eight") << QByteArray("abc\0efgh", 8) << false << false;
    QTest::newRow("0x80 last of nine") << QByteArray("abcdefgh\x80") << false << true;
    // Control characters other than the zero byte are accepted.
    QTest::newRow("0x7F and 0x01") << QByteArray("\x7F\x01\x7F\x01\x7F\x01\x7F\x01\x7F") << true << true;
}

void TestCsvDialects::textValidity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(bool, windows1251);
    // The view is built with its length, or it would end at the zero byte that some rows hold.
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    QCOMPARE(IsTextIn(TCsvEncoding::Utf8, view), utf8);
    QCOMPARE(IsTextIn(TCsvEncoding::Windows1251, view), windows1251);
    // Where char is signed, c > 0 excludes both the zero byte and the bytes from 0x80 up.
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; });
    QCOMPARE(IsPlainAscii(view), plain);
}

void TestCsvDialects::recordsReadBack_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<TRecords>("records");
    // The second and later records hold every separator, quotes and line breaks, so each run has
    // fields that need quoting. A record of one empty field would be an empty line if written
    // bare. The last record mixes two encodings, as fields must come back byte for byte.
    const TRecords tricky = {
        {""},
        {"", ""},
        {"a;b", "c,d", "e\tf"},
        {"\"quoted\"", "in \"the\" middle", "\""},
        {"line\nbreak", "cr\ralone", "crlf\r\n"},
        {" \"lead", "trail\" ", "  "},
        {"\xCF\xE5\xF2\xF0\xEE\xE2", "Петров"},
    };
    // Where a reader takes a byte order mark, the same bytes as data.
    const TRecords marked = {{"\xEF\xBB\xBF" "court", "x"}, {"\xEF\xBB\xBF"}};
    // Kept apart from the other records because the bytes matter at the very start of the file,
    // where they must come back as part of the field.
    QTest::newRow("the bytes of a mark first") << QByteArray(",") << marked;
    QTest::newRow("','") << QByteArray(",") << tricky;
    QTest::newRow("';'") << QByteArray(";") << tricky;
    QTest::newRow("tab") << QByteArray("\t") << tricky;
}

void TestCsvDialects::recordsReadBack()
{
    QFETCH(QByteArray, separator);
    QFETCH(TRecords, records);
    for (const char *lineEnd : {"\n", "\r\n"}) {
        // tmpfile opens a binary stream for writing and reading and deletes the file once it is
        // closed.
        std::FILE *file = std::tmpfile();
        QVERIFY(file);
        {
            // The writer lives in its own block, so it is gone before the stream is rewound and
            // read through the same FILE.
            TCsvWriter writer(file, separator[0], lineEnd, TCsvEncoding::Utf8);
            for (const QByteArrayList &record : records) {
                for (const QByteArray &field : record)
                    writer.Field(field.toStdString());
                writer.EndRecord();
            }
            QVERIFY(writer.Flush());
        }
        std::rewind(file);
        TCsvReader reader(file, separator[0]);
        // Asked before the first record is read. Data that begins with the mark's bytes must not
        // be taken for a mark.
        QCOMPARE(reader.ReadByteOrderMark(), TByteOrderMark::None);
        std::vector<std::string> fields;
        for (const QByteArrayList &record : records) {
            QVERIFY(reader.Next(fields));
            QVERIFY(!reader.Malformed());
            QCOMPARE(fields, Fields(record));
        }
        QVERIFY(!reader.Next(fields));
        // Fields with a lone CR, a lone LF and a CRLF inside quotes must not mislead the reader
        // about the line end of the file.
        QCOMPARE(reader.LineEnd(), lineEnd);
        std::fclose(file);
    }
}

// Needs no display: the tests use a process and files, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCsvDialects)
#include "tst_csvdialects.moc"
