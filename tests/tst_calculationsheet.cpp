// The calculation sheet as a court would get it: the PDF the window saves is
// one A4 page whose text holds the sum, the provisions and the edition, read
// back with poppler's pdfinfo and pdftotext; a lawyer's sheet with the court's
// name, the parties, the case and the refund, each norm and the date once.

#include "FilingsWindowHarness.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Runs a tool to its end and returns what it printed. A start failure, a run over 30 seconds or a
// nonzero exit code gives a "<… failed: …>" text with the tool's stderr instead, so a caller
// looking for expected words fails and shows the reason. A check that something is absent would
// pass on that text, so it needs a positive check before it.
QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    // Numbers such as 250 000 may be set with no-break spaces; turning them into plain ones lets
    // the expected strings be written with ordinary spaces.
    return QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0x00A0), QLatin1Char(' '));
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each
// test. save() sits under plain private so that it isn't run as a test. QObject has to stay the
// first base, as moc requires.
class TestCalculationSheet : public QObject, TFilingsWindowHarness {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init()
    {
        OpenWindow();
        // Keyboard focus, and so leaving a field with Tab, works only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup()
    {
        // CloseWindow() hands back a text that is empty when nothing unexpected came up; otherwise
        // the test fails with that text.
        const QString unexpected = CloseWindow();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    void savedSheetIsOnePageWithTheSumAndProvisions();
    void longStatementStillMakesOnePage();
    void sheetALawyerFilesWithoutRetyping();

private:
    QString save();
};

// Runs once before the tests; a failure here stops them all, so a lacking tool is reported by name
// and not as a wrong sheet.
void TestCalculationSheet::initTestCase()
{
    QVERIFY(StartHarness());
    for (const char *tool : {"pdfinfo", "pdftotext"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 "poppler-utils is needed (scripts/common.sh installs it)");
}

// Saves the sheet through the real button and returns its path. It doesn't check that the file was
// written: callers learn that from QFile::exists() or from the failure text of Run().
QString TestCalculationSheet::save()
{
    const QString path = home.path() + QStringLiteral("/Расчёт.pdf");
    // Each save uses the same path, so an earlier sheet must go first, or it could pass for the
    // new one.
    QFile::remove(path);
    // Answers the file choice without a dialog. The path is captured by value because the function
    // stays in the window after save() returns.
    filings->ChoosePdfFile = [path] { return path; };
    QTest::mouseClick(filings->findChild<QPushButton *>(QStringLiteral("btnPdf")), Qt::LeftButton);
    return path;
}

void TestCalculationSheet::savedSheetIsOnePageWithTheSumAndProvisions()
{
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("подлежащий оценке"), QStringLiteral("250000")));
    QVERIFY(Add(QStringLiteral("неимущественного")));
    QCOMPARE(filings->Rows().size(), 2);
    const QString path = save();
    QVERIFY(QFile::exists(path));

    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    // The newline after the 1 keeps 10 or 12 pages from matching.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // A4: 595 × 842 points.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 841(\\.\\d+)?|"
                                                             "Page size:\\s+595(\\.\\d+)? x 842"))),
             qPrintable(info));

    // The "-" sends the text to standard output, which is what Run() returns.
    const QString text = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // The claim of 250 000 costs 8 500 and the non-property one 3 000, so the sheet must show both
    // the addition and its result, 11 500.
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
    // All missing pieces are gathered first, so one failure lists them together with the whole
    // text.
    QStringList missing;
    for (const QString &piece : wanted)
        if (!text.contains(piece))
            missing << piece;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | ")) + QStringLiteral("\n---\n") + text));
}

void TestCalculationSheet::longStatementStillMakesOnePage()
{
    QVERIFY(OpenFilings());
    // Thirty claims with different amounts, 100000 to 100029.
    for (int i = 0; i < 30; ++i)
        QVERIFY(Add(QStringLiteral("подлежащий оценке"), QString::number(100000 + i)));
    // The last claim is of another kind, so its provision, пп. 3, can come only from row 31 and
    // proves that the end of the list was printed.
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

void TestCalculationSheet::sheetALawyerFilesWithoutRetyping()
{
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("подлежащий оценке"), QStringLiteral("2000000")));
    // Looks the field up through filings at each call, so it also finds the new widgets after the
    // window is reopened below.
    const auto field = [this](const char *name) { return filings->findChild<QLineEdit *>(QString::fromLatin1(name)); };
    const QString court = QStringLiteral("Центральный районный суд г. Тулы");
    const QString parties = QStringLiteral("Иванова М. П. к Иванову П. С. о разделе совместно нажитого имущества");
    // The std::pair on the first entry sets the type for the other two, which are bare braces.
    for (const auto &[name, text] : {std::pair{"edtSheetCourt", court}, {"edtSheetParties", parties},
                                     {"edtSheetCase", QStringLiteral("2-1234/2026")}}) {
        Type(field(name), text);
        QTest::keyClick(field(name), Qt::Key_Tab); // left: written
    }
    // The claim in the person's words; its provision stays beside it.
    Type(filings->Rows().front()->findChild<QLineEdit *>(QStringLiteral("edtDemandWords")),
         QStringLiteral("о разделе совместно нажитого имущества"));
    // The refund: the duty paid starts as the sum above; on the sheet when asked for.
    QCOMPARE(field("edtRefundPaid")->text(), QStringLiteral("35000"));
    // The stage at index 1 gives half back: 50 % of 35 000 is 17 500.
    filings->findChild<QComboBox *>(QStringLiteral("cmbRefundStage"))->setCurrentIndex(1);
    filings->findChild<QCheckBox *>(QStringLiteral("chkRefundOnSheet"))->setChecked(true);

    // With -raw the text keeps the order in which it was drawn, and simplified() turns line breaks
    // into single spaces, so a label and its value, or a wrapped phrase, match as one string.
    QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), save(), QStringLiteral("-")}).simplified();
    for (const QString &piece : {QStringLiteral("Суд: ") + court + QStringLiteral(" (суд общей юрисдикции)"),
                                 QStringLiteral("Стороны: ") + parties, QStringLiteral("Дело №: 2-1234/2026"),
                                 QStringLiteral("Иск о разделе совместно нажитого имущества, сумма 2 000 000 руб. "
                                                "пп. 1 п. 1 ст. 333.19 НК РФ: 25 000"),
                                 QStringLiteral("Возврат государственной пошлины"), QStringLiteral("Уплачено: 35 000 руб."),
                                 QStringLiteral("50 % × 35 000 = 17 500,00"), QStringLiteral("К возврату: 17 500,00 руб.")})
        QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral("\n---\n") + text));
    // Only the chosen kind of court may appear, not the other choices.
    QVERIFY2(!text.contains(QStringLiteral("мировой судья")) && !text.contains(QStringLiteral("административный")), qPrintable(text));
    // Each norm once, and the date once, by the signature; no blank date line.
    QCOMPARE(text.count(QStringLiteral("пп. 1 п. 1 ст. 333.19 НК РФ")), 1);
    QCOMPARE(text.count(QStringLiteral("ст. 333.40 НК РФ")), 1);
    QCOMPARE(text.count(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))), 1);
    // Together with the count of one above, this proves that the only date is the labelled one.
    QVERIFY(text.contains(QStringLiteral("Дата расчёта: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    QVERIFY(!text.contains(QStringLiteral("«____»")));
    // The copied text carries the refund too.
    QTest::mouseClick(filings->findChild<QPushButton *>(QStringLiteral("btnCopy")), Qt::LeftButton);
    QVERIFY2(QGuiApplication::clipboard()->text().contains(QStringLiteral("Возврат пошлины (")),
             qPrintable(QGuiApplication::clipboard()->text()));
    // The clipboard text doesn't pass through Run(), so its no-break spaces are replaced here.
    QVERIFY(QGuiApplication::clipboard()->text().replace(QChar(0x00A0), QLatin1Char(' ')).contains(QStringLiteral("ст. 333.40 НК РФ")));

    // The court, parties and case are there in the next run.
    filings->close();
    // Closing and reopening within one test stands for a restart; cleanup() then closes the second
    // window.
    CloseWindow();
    OpenWindow();
    QVERIFY(OpenFilings());
    QCOMPARE(field("edtSheetCourt")->text(), court);
    QCOMPARE(field("edtSheetParties")->text(), parties);
    QCOMPARE(field("edtSheetCase")->text(), QStringLiteral("2-1234/2026"));
    // Without them, and without the refund asked for, the sheet says neither.
    QVERIFY(Add(QStringLiteral("неимущественного")));
    QVERIFY(Add(QStringLiteral("подлежащий оценке"), QStringLiteral("100000")));
    // Cleared with no Tab afterwards, so the sheet must follow the fields as they stand.
    for (const char *name : {"edtSheetCourt", "edtSheetParties", "edtSheetCase"})
        field(name)->clear();
    text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), save(), QStringLiteral("-")}).simplified();
    // The payer's label comes right after the kind of court: no name, brackets or parties between
    // them.
    QVERIFY2(text.contains(QStringLiteral("Суд: суд общей юрисдикции Плательщик")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Стороны")) && !text.contains(QStringLiteral("Возврат")));
    // A claim with no words of its own gets the standard wording.
    QVERIFY2(text.contains(QStringLiteral("Имущественный иск, подлежащий оценке, сумма 100 000 руб.")), qPrintable(text));

    // «ИП платит как физическое лицо» is said only while the payer is a person.
    auto *hint = filings->findChild<QLabel *>(QStringLiteral("lblPayerHint"));
    auto *payer = filings->findChild<QComboBox *>(QStringLiteral("cmbPayer"));
    QVERIFY(hint->isVisible());
    // Chosen by stored value, so the order of the list may change.
    payer->setCurrentIndex(payer->findData(int(TPayerKind::Organisation)));
    QVERIFY(!hint->isVisible());
    payer->setCurrentIndex(payer->findData(int(TPayerKind::Individual)));
    QVERIFY(hint->isVisible());
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestCalculationSheet)
#include "tst_calculationsheet.moc"
