// The calculation sheet as a court would get it: the PDF the window saves is
// one A4 page whose text holds the sum, the provisions and the edition, read
// back with poppler's pdfinfo and pdftotext.

#include "FilingsWindowHarness.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Gives the tool's standard output as text, or a line starting with "<" and holding its stderr
// when it fails. A caller's search for wanted text then fails too and prints the reason. No-break
// spaces become plain ones, so the tests can write "250 000" with an ordinary space.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // False after 30 seconds, and also when the program could not be started, so the exit code is
    // read only once the process has ended.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0x00A0), QLatin1Char(' '));
}

} // namespace

class TestCalculationSheet : public QObject, TFilingsWindowHarness {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init()
    {
        OpenWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        // Closing hands back a text, and one that is not empty fails the test even when its body
        // passed.
        const QString unexpected = CloseWindow();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    void savedSheetIsOnePageWithTheSumAndProvisions();
    void longStatementStillMakesOnePage();

private:
    QString save();
};

void TestCalculationSheet::initTestCase()
{
    QVERIFY(StartHarness());
    // Looked up before the first test, since a failure here stops the whole run with one clear
    // message.
    for (const char *tool : {"pdfinfo", "pdftotext"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 "poppler-utils is needed (scripts/common.sh installs it)");
}

QString TestCalculationSheet::save()
{
    const QString path = home.path() + QStringLiteral("/Расчёт.pdf");
    // A file left from an earlier save would let the check for its existence pass without a new
    // one.
    QFile::remove(path);
    // Stands in for the file dialog, which would block the click below. The path is captured by
    // value because the function stays in the window after save() returns.
    filings->ChoosePdfFile = [path] { return path; };
    QTest::mouseClick(filings->findChild<QPushButton *>(QStringLiteral("btnPdf")), Qt::LeftButton);
    return path;
}

void TestCalculationSheet::savedSheetIsOnePageWithTheSumAndProvisions()
{
    QVERIFY(OpenFilings());
    // 250000 gives 4 000 + 3 % of the 150 000 above 100 000, which is 8 500. The second demand has
    // no amount and adds 3 000, hence the 11 500 looked for below.
    QVERIFY(Add(QStringLiteral("подлежащий оценке"), QStringLiteral("250000")));
    QVERIFY(Add(QStringLiteral("неимущественного")));
    QCOMPARE(filings->Rows().size(), 2);
    const QString path = save();
    QVERIFY(QFile::exists(path));

    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    // The line end after the 1 keeps 10 or 12 pages from matching.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // A4: 595 × 842 points.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 841(\\.\\d+)?|"
                                                             "Page size:\\s+595(\\.\\d+)? x 842"))),
             qPrintable(info));

    // The "-" sends the text to standard output, where Run() picks it up.
    const QString text = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    const QStringList wanted{
        QStringLiteral("РАСЧЁТ"),
        QStringLiteral("суммы государственной пошлины"),
        QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
        QStringLiteral("суд общей юрисдикции"),
        QStringLiteral("физическое лицо"),
        QStringLiteral("пп. 1 п. 1 ст. 333.19 НК РФ"),
        QStringLiteral("пп. 3 п. 1 ст. 333.19 НК РФ"),
        QStringLiteral("250 000"),
        QStringLiteral("8 500"),
        QStringLiteral("8 500 + 3 000 = 11 500"),
        QStringLiteral("к уплате: 11 500 руб."),
        QStringLiteral("259-ФЗ"),
    };
    // Gathered first, so that one failure names all the absent pieces beside the text.
    QStringList missing;
    for (const QString &piece : wanted)
        if (!text.contains(piece))
            missing << piece;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | ")) + QStringLiteral("\n---\n") + text));
}

void TestCalculationSheet::longStatementStillMakesOnePage()
{
    QVERIFY(OpenFilings());
    // Amounts 100000 to 100029, so no two of the thirty demands are alike.
    for (int i = 0; i < 30; ++i)
        QVERIFY(Add(QStringLiteral("подлежащий оценке"), QString::number(100000 + i)));
    QVERIFY(Add(QStringLiteral("неимущественного")));
    QCOMPARE(filings->Rows().size(), 31);
    const QString path = save();
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    const QString text = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // The last demand and the sum are on it, not cut off.
    QVERIFY2(text.contains(QStringLiteral("пп. 3 п. 1 ст. 333.19 НК РФ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("к уплате")), qPrintable(text));
}

QTEST_MAIN(TestCalculationSheet)
#include "tst_calculationsheet.moc"
