// The batch window through its real widgets, opened from the real main window
// and from the filings window: a register opened (and dropped), its columns
// recognised or mapped by hand, the run with its totals and errors, a run
// stopped half way, the result saved and compared with what the console
// program writes for the same file; a file that is not a batch; names, Tab
// order and Escape.

#include "DutyCliProcess.h"
#include "FilingsWindowHarness.h"

#include "batchwindow/BatchOpener.h"
#include "workbook/WorkbookReader.h"
#include "workbook/WorkbookWriter.h"
#include "batchwindow/BatchRowsModel.h"
#include "batchwindow/uBatch.h"
#include "paywindow/PayerMemory.h"
#include "paywindow/SavedCourts.h"
#include "payments/RequisiteChecks.h"
#include "payments/RequisitesRecognition.h"
#include "payments/TextDecoding.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QFile>
#include <QMimeData>
#include <QProgressBar>
#include <QTableView>

namespace {

QString RequisitesFixture(const char *name)
{
    return QStringLiteral(PROJECT_SOURCE_DIR_PATH "/tests/fixtures/requisites/") + QString::fromLatin1(name);
}

QString Fixture(const char *name)
{
    return QStringLiteral(PROJECT_SOURCE_DIR_PATH "/tests/fixtures/csv/") + QString::fromLatin1(name);
}

// Figures are grouped by a no-break space.
QString Plain(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

// Gives the name a screen reader would be told, which may differ from the text on the screen. A
// widget without an accessible interface gives an empty string, and the check for unnamed controls
// counts it as unnamed.
QString Spoken(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// A file that cannot be opened reads as empty, so comparing it with a non-empty expectation fails
// instead of stopping the program.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the function returns, so its bytes are on disk before the window or the
// console program opens it. A short write counts as a failure.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A register as an office keeps it: no court, payer or demands column, the
// debt in a column of its own words, amounts as a spreadsheet shows them.
const QByteArray Register = QByteArrayLiteral("Должник;Лицевой счёт;К взысканию\n"
                                              "Иванов И. И.;1001;250 000\n"
                                              "Петров П. П.;1002;100000\n"
                                              "Сидоров С. С.;1003;пятьсот\n"
                                              "Кузнецов К. К.;1004;0\n"
                                              "Смирнов С. С.;1005;45 000,00 ₽\n");

} // namespace

// Each test gets a fresh main window from init(), opens the batch window with Open() and reaches
// its controls through on(). The harness's find() and in() look in the main window and the filings
// window instead.
class TestBatchWindow : public QObject, TFilingsWindowHarness {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(StartHarness()); }
    void init();
    void cleanup();

    void opensFromMainWindowAndFilingsWindow();
    void recognisedColumnsAreShownWithWhatTheyAreTakenAs();
    void mappedColumnsAndValuesForEveryRowRun();
    void debtColumnsAreTheClaimPriceAsTheConsoleComputesIt();
    void savedResultIsWhatTheConsoleWrites_data();
    void savedResultIsWhatTheConsoleWrites();
    void errorsOnlyFilterShowsTheBadRows();
    void cancelStopsTheRunAndKeepsItsRows();
    void workbookIsRunAndSavedAsAWorkbook();
    void droppedFileIsOpened();
    void fileThatIsNoBatchIsRefusedWithItsReason();
    void accessibleNamesTabOrderAndEscape();
    // Last: these save a court and a payer in the program's settings.
    void withoutASavedCourtOnlyTheRegisterIsMade();
    void savedCourtAndOrganisationMakeWhatTheConsoleMakes();

private:
    TfrmBatch *Open();
    // Ends the program when the control is missing, so callers use the result without testing it
    // for null.
    template <class T = QWidget> T *on(const char *name)
    {
        T *control = batch->findChild<T *>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    // Chooses the entry of a list whose text begins with `words`, as a click in its list does.
    void Choose(const char *combo, const QString &words);
    bool RunToEnd();
    bool ClickToEnd(const char *button);
    // The register opened with court, payer, sum and filing chosen.
    bool OpenRegister(QString &path);

    // Not owned here: Open() finds it through the main window, and cleanup() clears it before that
    // window is closed.
    TfrmBatch *batch = nullptr;
    // One folder serves the whole run of the program, so a name used by several tests, such as
    // реестр.csv, is overwritten by the later one.
    QTemporaryDir files;
};

void TestBatchWindow::init()
{
    OpenWindow();
    batch = nullptr;
}

void TestBatchWindow::cleanup()
{
    batch = nullptr;
    // The harness returns a description of anything unexpected it met during the test; a test
    // whose own checks passed can still fail here.
    const QString unexpected = CloseWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

// Goes in as a person does, by the main window's button. Key presses and focus checks need the
// window to be active, so it is waited for; if it does not become active there is only a warning,
// and a null result means that no batch window was found.
TfrmBatch *TestBatchWindow::Open()
{
    QTest::mouseClick(find<QPushButton>("btnBatch"), Qt::LeftButton);
    batch = OpenedBatchWindow(window.get());
    if (batch && !QTest::qWaitFor([this] { return QApplication::activeWindow() == batch; }))
        qWarning("the batch window did not become active");
    return batch;
}

// The first entry with the given beginning wins, so the words have to be long enough to tell it
// from those above it. QFAIL returns from this method only: the test is marked as failed but goes
// on with the old choice.
void TestBatchWindow::Choose(const char *combo, const QString &words)
{
    auto *list = on<QComboBox>(combo);
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(words)) {
            // setCurrentIndex raises currentIndexChanged but not activated, so a handler tied to
            // activated would not be reached from here.
            list->setCurrentIndex(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no «") + words + QStringLiteral("» in ") + QString::fromLatin1(combo)));
}

bool TestBatchWindow::RunToEnd()
{
    // A disabled button swallows the click, and without this test the wait would last its full
    // thirty seconds.
    if (!on<QPushButton>("btnRun")->isEnabled())
        return false;
    QSignalSpy ended(batch, &TfrmBatch::RunEnded);
    QTest::mouseClick(on<QPushButton>("btnRun"), Qt::LeftButton);
    // wait() looks for an emission made after it is called, so the run has to end through the
    // event loop and not inside the click itself.
    return ended.wait(30'000);
}

void TestBatchWindow::opensFromMainWindowAndFilingsWindow()
{
    QVERIFY(!OpenedBatchWindow(window.get())); // built when first opened
    QVERIFY(Open());
    QVERIFY(batch->isVisible());
    QCOMPARE(batch->windowTitle(), QStringLiteral("Пакетный расчёт"));
    // Nothing to run before a file.
    QVERIFY(!on<QPushButton>("btnRun")->isEnabled());
    QVERIFY(!on<QPushButton>("btnSave")->isEnabled());
    batch->hide();

    // The filings window's button brings the same window back.
    QVERIFY(OpenFilings());
    QTest::mouseClick(in<QPushButton>("btnBatch"), Qt::LeftButton);
    // The same object must come back, not a second window: pointers are compared, and the window
    // was only hidden above.
    QCOMPARE(OpenedBatchWindow(window.get()), batch);
    QVERIFY(batch->isVisible());
}

void TestBatchWindow::recognisedColumnsAreShownWithWhatTheyAreTakenAs()
{
    QVERIFY(Open());
    QVERIFY(batch->OpenFile(Fixture("excel-ru-1251.csv")));
    QCOMPARE(on<QLabel>("lblFile")->text(), QStringLiteral("excel-ru-1251.csv"));
    auto *table = on<QTableView>("tblRows");
    QAbstractItemModel *rows = table->model();
    // The header in windows-1251, read as words; the rows as the file has them.
    QCOMPARE(rows->columnCount(), 6);
    // A heading has two lines, the file's own name for the column and the role it was given; a
    // column without a role says so on the second line.
    QCOMPARE(rows->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Суд\n→ суд"));
    QCOMPARE(rows->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Требования\n→ требования"));
    QCOMPARE(rows->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Примечание\nне используется"));
    // The comma stays within the cell, so it was not taken for a separator.
    QCOMPARE(rows->index(0, 5).data().toString(), QStringLiteral("Иванов, Пётр"));
    QCOMPARE(rows->index(1, 5).data().toString(), QStringLiteral("ООО «Ромашка»"));
    QCOMPARE(rows->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Льгота\n→ льгота"));
    // The court and the payer come from their columns; a value chosen stands for an empty cell.
    QCOMPARE(on<QComboBox>("cmbCourt")->currentText(), QStringLiteral("из столбца «Суд»"));
    QCOMPARE(on<QComboBox>("cmbPayer")->currentText(), QStringLiteral("из столбца «Плательщик»"));
    QVERIFY(on<QComboBox>("cmbPayer")->itemText(2).endsWith(QStringLiteral("где ячейка пуста")));
    QCOMPARE(on<QComboBox>("cmbAmount")->currentText(), QStringLiteral("нет: суммы в требованиях"));
    // No choice has been made by hand: court, payer and demands all have their columns, and that
    // is enough to run.
    QVERIFY(on<QPushButton>("btnRun")->isEnabled());
}

void TestBatchWindow::mappedColumnsAndValuesForEveryRowRun()
{
    const QString path = files.filePath(QStringLiteral("реестр.csv"));
    QVERIFY(Write(path, Register));
    QVERIFY(Open());
    QVERIFY(batch->OpenFile(path));
    // The file names none of the roles: the person chooses each, and is told what is missing.
    QCOMPARE(on<QComboBox>("cmbCourt")->currentText(), QStringLiteral("— выберите —"));
    QCOMPARE(on<QComboBox>("cmbAmount")->currentText(), QStringLiteral("нет: суммы в требованиях"));
    // A filing belongs to a sum column; while the sums are taken from the demands there is nothing
    // to apply it to, and the list stays disabled.
    QVERIFY(!on<QComboBox>("cmbFiling")->isEnabled());
    QVERIFY(!on<QPushButton>("btnRun")->isEnabled());
    QVERIFY2(on<QLabel>("lblNote")->text().contains(QStringLiteral("court (суд)")), qPrintable(on<QLabel>("lblNote")->text()));
    Choose("cmbCourt", QStringLiteral("Общей юрисдикции"));
    Choose("cmbPayer", QStringLiteral("Организация"));
    Choose("cmbAmount", QStringLiteral("столбец «К взысканию»"));
    // The preview's headings follow the choice at once, before any run; column 2 is the third
    // column of the file here.
    QCOMPARE(on<QTableView>("tblRows")->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("К взысканию\n→ сумма"));
    // An amount wants its filing.
    QVERIFY(on<QComboBox>("cmbFiling")->isEnabled());
    QVERIFY(!on<QPushButton>("btnRun")->isEnabled());
    QVERIFY2(on<QLabel>("lblNote")->text().contains(QStringLiteral("нужно обращение")), qPrintable(on<QLabel>("lblNote")->text()));
    Choose("cmbFiling", QStringLiteral("Заявление о выдаче судебного приказа"));
    // The note is hidden once nothing is missing, so its visibility and the state of the run
    // button have to change together.
    QVERIFY(on<QLabel>("lblNote")->isHidden());
    QVERIFY(RunToEnd());

    // A court order is half the claim's duty (пп. 2 п. 1 ст. 333.19): 250 000 →
    // 4 250, 100 000 and «45 000,00 ₽» → 2 000; a word and a zero are the rows' errors.
    QCOMPARE(on<QLabel>("lblRows")->text(), QStringLiteral("Строк: 5"));
    QCOMPARE(on<QLabel>("lblComputed")->text(), QStringLiteral("Рассчитано: 3"));
    QCOMPARE(on<QLabel>("lblErrors")->text(), QStringLiteral("С ошибками: 2"));
    QCOMPARE(Spoken(on("lblSum")), QStringLiteral("Сумма пошлин: 8 250 руб."));
    // The model is asked for after the run, whose columns are not those of the preview: column 0
    // now holds the row's number in the file, so «Должник» moves from 0 to 1, and the duty and the
    // error stand at 3 and 4.
    QAbstractItemModel *rows = on<QTableView>("tblRows")->model();
    QCOMPARE(rows->rowCount(), 5);
    QCOMPARE(rows->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Должник"));
    QCOMPARE(rows->index(0, 1).data().toString(), QStringLiteral("Иванов И. И."));
    QCOMPARE(Plain(rows->index(0, 3).data().toString()), QStringLiteral("4 250"));
    // A row with an error has an empty duty, not a zero, which would look like an exemption.
    QCOMPARE(rows->index(3, 3).data().toString(), QString());
    QVERIFY2(rows->index(3, 4).data().toString().contains(QStringLiteral("равна нулю")), qPrintable(rows->index(3, 4).data().toString()));
    // The bar counts in thousandths, so 1000 is the 100 % that its accessible name speaks of.
    QCOMPARE(on<QProgressBar>("prgRun")->value(), 1000);

    // Saved, it is what the console program writes with the same choices.
    const QString saved = files.filePath(QStringLiteral("пошлины.csv"));
    // Stands in for the file dialog, which would block the test. The lambda holds a local string
    // by reference while the window keeps the lambda, so nothing may ask for a file after this
    // function has returned.
    batch->ChooseOutputFile = [&](const QString &, const QString &) { return saved; };
    QTest::mouseClick(on<QPushButton>("btnSave"), Qt::LeftButton);
    // These options repeat the four choices made above; a change to one side has to be made on the
    // other, or the bytes compared below will differ.
    const TDutyRun console = RunDutyCli({QStringLiteral("--csv"), QStringLiteral("--court"), QStringLiteral("general"),
                                         QStringLiteral("--payer"), QStringLiteral("organisation"), QStringLiteral("--filing"),
                                         QStringLiteral("order"), QStringLiteral("--amount-column"), QStringLiteral("К взысканию")},
                                        Register);
    // The console program ends with 1 when some rows had errors, as two have here; the run of
    // debts further down has none and ends with 0.
    QCOMPARE(console.Exit, 1);
    QCOMPARE(Read(saved), console.Out);
}

void TestBatchWindow::debtColumnsAreTheClaimPriceAsTheConsoleComputesIt()
{
    // No demands nor amount: the debt, its due date and the day counted to make the price.
    const QByteArray claims = QByteArrayLiteral("Должник;Суд;Плательщик;долг;срок;дата_расчёта\n"
                                                "Иванов;мировой;организация;100 000,00;31.12.2023;31.12.2024\n"
                                                "Петров;мировой;организация;50 000,00;31.12.2023;31.12.2024\n");
    const QString path = files.filePath(QStringLiteral("долги.csv"));
    QVERIFY(Write(path, claims));
    QVERIFY(Open());
    QVERIFY(batch->OpenFile(path));
    QAbstractItemModel *preview = on<QTableView>("tblRows")->model();
    QCOMPARE(preview->headerData(3, Qt::Horizontal).toString(), QStringLiteral("долг\n→ долг"));
    QCOMPARE(preview->headerData(5, Qt::Horizontal).toString(), QStringLiteral("дата_расчёта\n→ дата расчёта"));
    QVERIFY2(on<QLabel>("lblNote")->isHidden(), qPrintable(on<QLabel>("lblNote")->text()));
    // No sum column is chosen, yet a filing is wanted: the price worked out from debt, due date
    // and day counted is an amount like any other.
    QVERIFY(on<QComboBox>("cmbFiling")->isEnabled());
    Choose("cmbFiling", QStringLiteral("Заявление о выдаче судебного приказа"));
    QVERIFY(RunToEnd());
    QCOMPARE(on<QLabel>("lblComputed")->text(), QStringLiteral("Рассчитано: 2"));
    const QString saved = files.filePath(QStringLiteral("долги — пошлины.csv"));
    batch->ChooseOutputFile = [&](const QString &, const QString &) { return saved; };
    QTest::mouseClick(on<QPushButton>("btnSave"), Qt::LeftButton);
    // Court and payer are read from the columns, so only the filing is passed, here by its Russian
    // word and not by its id.
    const TDutyRun console = RunDutyCli({QStringLiteral("--csv"), QStringLiteral("--filing"), QStringLiteral("приказ")}, claims);
    QCOMPARE(console.Exit, 0);
    // The added column proves that the price was really worked out; two outputs that both lacked
    // it could still be equal.
    QVERIFY(console.Out.contains("цена_иска"));
    QCOMPARE(Read(saved), console.Out);
}

void TestBatchWindow::savedResultIsWhatTheConsoleWrites_data()
{
    QTest::addColumn<QString>("fixture");
    for (const char *name : {"excel-ru-1251.csv", "excel-utf8-bom.csv", "comma-crlf.csv", "tab-utf8.tsv", "late-1251.csv"})
        QTest::newRow(name) << Fixture(name);
}

void TestBatchWindow::savedResultIsWhatTheConsoleWrites()
{
    QFETCH(QString, fixture);
    QVERIFY(Open());
    QVERIFY(batch->OpenFile(fixture));
    QVERIFY(RunToEnd());
    const QString saved = files.filePath(QStringLiteral("saved.csv"));
    QString proposed;
    batch->ChooseOutputFile = [&](const QString &name, const QString &) {
        proposed = name;
        return saved;
    };
    QTest::mouseClick(on<QPushButton>("btnSave"), Qt::LeftButton);
    // completeBaseName drops only the last suffix, and that suffix is put back: tab-utf8.tsv is
    // proposed as «tab-utf8 — пошлины.tsv».
    QCOMPARE(proposed, QFileInfo(fixture).completeBaseName() + QStringLiteral(" — пошлины.") + QFileInfo(fixture).suffix());
    // The same bytes as the console program's answer: separator, encoding, line ends, added columns.
    const TDutyRun console = RunDutyCli({QStringLiteral("--csv")}, Read(fixture));
    // The table mixes files, and a file may have bad rows or none, so both 0 and 1 are good
    // answers; any other code means that the console program itself failed.
    QVERIFY(console.Exit == 0 || console.Exit == 1);
    QCOMPARE(Read(saved), console.Out);
}

void TestBatchWindow::errorsOnlyFilterShowsTheBadRows()
{
    QVERIFY(Open());
    QVERIFY(batch->OpenFile(Fixture("excel-ru-1251.csv")));
    auto *filter = on<QCheckBox>("chkErrorsOnly");
    QVERIFY(!filter->isEnabled()); // nothing to filter before a run
    QVERIFY(RunToEnd());
    QAbstractItemModel *rows = on<QTableView>("tblRows")->model();
    QCOMPARE(rows->rowCount(), 5); // the row of separators alone is no row
    // The error is the last column however many the file has, so it is counted from the end.
    const int error = rows->columnCount() - 1;
    QTest::mouseClick(filter, Qt::LeftButton);
    QVERIFY(filter->isChecked());
    // «марс» is no court, an organisation does not divorce: the two bad rows,
    // with their numbers among the file's rows.
    QCOMPARE(rows->rowCount(), 2);
    // Filtering must not renumber: the first row shown is still row 3 of the file, and the second
    // is row 5.
    QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("3"));
    QVERIFY2(rows->index(0, error).data().toString().contains(QStringLiteral("«марс»")),
             qPrintable(rows->index(0, error).data().toString()));
    QCOMPARE(rows->index(1, 0).data().toString(), QStringLiteral("5"));
    QVERIFY2(rows->index(1, error).data().toString().contains(QStringLiteral("у организации не бывает")),
             qPrintable(rows->index(1, error).data().toString()));
    QCOMPARE(on<QLabel>("lblErrors")->text(), QStringLiteral("С ошибками: 2"));
    QTest::mouseClick(filter, Qt::LeftButton);
    // Switching the filter off brings back the three good rows, so they were hidden and not
    // removed from the result.
    QCOMPARE(rows->rowCount(), 5);
}

void TestBatchWindow::cancelStopsTheRunAndKeepsItsRows()
{
    // Enough rows that the run is still going when the button is pressed.
    const QString path = files.filePath(QStringLiteral("большой.csv"));
    QByteArray bytes = "court,payer,demands\n";
    for (int i = 0; i < 1'000'000; ++i)
        bytes += "general,individual,claim=" + QByteArray::number(1000 + i) + '\n';
    QVERIFY(Write(path, bytes));
    QVERIFY(Open());
    QVERIFY(batch->OpenFile(path));
    QSignalSpy ended(batch, &TfrmBatch::RunEnded);
    QTest::mouseClick(on<QPushButton>("btnRun"), Qt::LeftButton);
    // The run is already marked as going when the click returns, although its work continues
    // afterwards; this is what makes the cancel button usable.
    QVERIFY(batch->Running());
    QVERIFY(on<QPushButton>("btnCancel")->isEnabled());
    QVERIFY(!on<QPushButton>("btnOpen")->isEnabled());
    // Focus moves to the cancel button as the run starts, so one press of the space bar stops it
    // without looking for the button.
    QCOMPARE(QApplication::focusWidget(), on("btnCancel"));
    QTest::keyClick(on("btnCancel"), Qt::Key_Space);
    // RunEnded comes for a stopped run as well as for a finished one, so waiting for it needs no
    // second signal.
    QVERIFY(ended.wait(30'000));
    QVERIFY(!batch->Running());
    const long long rows = batch->LastRun()->Totals().Rows;
    // Both bounds matter: zero rows would mean that nothing was kept, and a full million that the
    // button came too late to stop anything. If the run gets much faster, the file has to grow.
    QVERIFY2(rows > 0 && rows < 1'000'000, qPrintable(QString::number(rows)));
    QCOMPARE(on<QTableView>("tblRows")->model()->rowCount(), int(rows));
    QCOMPARE(on<QLabel>("lblState")->text(), QStringLiteral("Расчёт остановлен"));
    // A stopped run's result is half a file: it is not offered for saving.
    QVERIFY(!on<QPushButton>("btnSave")->isEnabled());
    QVERIFY(on<QPushButton>("btnRun")->isEnabled());
}

// Every cell of a workbook's first sheet as a person reads it, row by row.
QList<QStringList> SheetTexts(const QString &path)
{
    // An unreadable workbook is returned as a single cell holding the reason, so the comparison in
    // the test prints why it failed.
    TWorkbookReader reader;
    QList<QStringList> rows;
    if (!reader.Open(path))
        return {{QStringLiteral("не открылась: ") + reader.Error()}};
    std::vector<TWorkbookCell> cells;
    while (reader.Next(cells)) {
        QStringList texts;
        // Dates are numbers in a workbook and count from 1900 or 1904, so the reader's Date1904
        // has to go along for the cell to come out as the right day.
        for (const TWorkbookCell &cell : cells)
            texts << CellText(cell, reader.Date1904());
        rows << texts;
    }
    return rows;
}

void TestBatchWindow::workbookIsRunAndSavedAsAWorkbook()
{
    // Debts as number cells, a court in the office's words, one row without a sum.
    const QString path = files.filePath(QStringLiteral("реестр.xlsx"));
    TWorkbookWriter writer(QStringLiteral("Реестр"));
    // A row is written in a fixed order, BeginRow, its cells, EndRow; the lambda keeps the calls
    // paired.
    const auto row = [&](const QList<TWorkbookCell> &cells) {
        writer.BeginRow();
        for (const TWorkbookCell &cell : cells)
            writer.Cell(cell);
        writer.EndRow();
    };
    row({TWorkbookCell::Text(QStringLiteral("Должник")), TWorkbookCell::Text(QStringLiteral("Суд")),
         TWorkbookCell::Text(QStringLiteral("Сумма"))});
    row({TWorkbookCell::Text(QStringLiteral("Иванов")), TWorkbookCell::Text(QStringLiteral("мировой судья")),
         TWorkbookCell::Number(QStringLiteral("250000"))});
    row({TWorkbookCell::Text(QStringLiteral("Петров")), TWorkbookCell::Text(QStringLiteral("мировой")),
         TWorkbookCell::Number(QStringLiteral("45000"))});
    // The default cell is an empty one, not a text of no letters or a zero; it gives this row its
    // error for the missing sum.
    row({TWorkbookCell::Text(QStringLiteral("Сидоров")), TWorkbookCell::Text(QStringLiteral("мировой")), TWorkbookCell()});
    QByteArray bytes;
    QVERIFY(writer.Finish(bytes));
    QVERIFY(Write(path, bytes));

    QVERIFY(Open());
    QVERIFY(batch->OpenFile(path));
    QVERIFY(batch->Source().Workbook);
    QCOMPARE(batch->Source().Head.Sheet, QStringLiteral("Реестр"));
    // This model shows the preview, so the three rows are without the header and column 2 is the
    // file's own third column.
    QAbstractItemModel *rows = on<QTableView>("tblRows")->model();
    QCOMPARE(rows->rowCount(), 3);
    QCOMPARE(rows->index(0, 2).data().toString(), QStringLiteral("250000"));
    QCOMPARE(rows->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Сумма\n→ сумма"));
    Choose("cmbPayer", QStringLiteral("Организация"));
    Choose("cmbFiling", QStringLiteral("Заявление о выдаче судебного приказа"));
    QVERIFY(RunToEnd());
    QCOMPARE(on<QLabel>("lblComputed")->text(), QStringLiteral("Рассчитано: 2"));
    QCOMPARE(on<QLabel>("lblErrors")->text(), QStringLiteral("С ошибками: 1"));
    QCOMPARE(Spoken(on("lblSum")), QStringLiteral("Сумма пошлин: 6 250 руб.")); // 4 250 + 2 000

    // Saved as a workbook, cell for cell what the console program writes of it.
    const QString saved = files.filePath(QStringLiteral("пошлины.xlsx"));
    QString filter;
    // The second argument is the dialog's filter, kept here to show that a workbook is offered for
    // saving as .xlsx and not as text.
    batch->ChooseOutputFile = [&](const QString &, const QString &asked) {
        filter = asked;
        return saved;
    };
    QTest::mouseClick(on<QPushButton>("btnSave"), Qt::LeftButton);
    QVERIFY(filter.contains(QStringLiteral("*.xlsx")));
    const QString console = files.filePath(QStringLiteral("консоль.xlsx"));
    // A workbook goes through --input and --output, as paths, where the text tests pass the bytes
    // in and read the answer back.
    const TDutyRun run = RunDutyCli({QStringLiteral("--csv"), QStringLiteral("--input"), path, QStringLiteral("--output"), console,
                                     QStringLiteral("--payer"), QStringLiteral("organisation"), QStringLiteral("--filing"),
                                     QStringLiteral("order")});
    QCOMPARE(run.Exit, 1);
    const QList<QStringList> ours = SheetTexts(saved);
    QCOMPARE(ours, SheetTexts(console));
    // Two files that both failed to open could give equal lists; the size shows that a header and
    // three rows were really read.
    QCOMPARE(ours.size(), 4);
    // The added columns follow the three of the file, so index 3 is the duty; value() gives an
    // empty string for a short row instead of running past its end.
    QCOMPARE(ours[1].value(3), QStringLiteral("4250"));
}

void TestBatchWindow::droppedFileIsOpened()
{
    QVERIFY(Open());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Fixture("tab-utf8.tsv"))});
    // The enter event comes first, as in a real drag, since a window that does not accept it is
    // never sent the drop. sendEvent returns after handling, so the data and both events can live
    // on the stack.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(batch, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(batch, &drop);
    QCOMPARE(batch->Source().Path, Fixture("tab-utf8.tsv"));
    QCOMPARE(batch->Source().Head.Separator, '\t');
    QCOMPARE(on<QTableView>("tblRows")->model()->rowCount(), 3);
    QVERIFY(on<QPushButton>("btnRun")->isEnabled());
}

void TestBatchWindow::fileThatIsNoBatchIsRefusedWithItsReason()
{
    const QString utf16 = files.filePath(QStringLiteral("utf16.csv"));
    // A UTF-16 byte order mark and then «court» in two bytes per letter. The lengths are given
    // because the zero bytes would otherwise end each literal early.
    QVERIFY(Write(utf16, QByteArray("\xFF\xFE", 2) + QByteArray("c\0o\0u\0r\0t\0", 10)));
    QVERIFY(Open());
    // A good file is opened first so that the refusal has something it could spoil.
    QVERIFY(batch->OpenFile(Fixture("comma-crlf.csv")));
    QVERIFY(!batch->OpenFile(utf16));
    QVERIFY(on<QLabel>("lblNote")->isVisible());
    QVERIFY2(on<QLabel>("lblNote")->text().contains(QStringLiteral("UTF-16")), qPrintable(on<QLabel>("lblNote")->text()));
    // The file open before stays, ready to run.
    QCOMPARE(batch->Source().Path, Fixture("comma-crlf.csv"));
    QVERIFY(on<QPushButton>("btnRun")->isEnabled());
    QVERIFY(!batch->OpenFile(files.filePath(QStringLiteral("нет такого.csv"))));
    QVERIFY(on<QLabel>("lblNote")->text().contains(QStringLiteral("не открывается")));
}

void TestBatchWindow::accessibleNamesTabOrderAndEscape()
{
    QVERIFY(Open());
    QVERIFY(batch->OpenFile(Fixture("excel-ru-1251.csv")));
    // The run fills in the totals and the progress and enables the filter and saving, so the
    // controls are checked and tabbed through in their fullest state.
    QVERIFY(RunToEnd());
    QStringList unnamed;
    for (QWidget *widget : batch->findChildren<QWidget *>()) {
        // Hidden controls are skipped, and so are those that cannot take focus, except labels: a
        // label is never focused, but it is still read out.
        if (!widget->isVisibleTo(batch) || (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel *>(widget)))
            continue;
        if (qobject_cast<QLabel *>(widget) && qobject_cast<QLabel *>(widget)->buddy())
            continue; // a caption: its field carries the name
        // Children of a viewport have the scroll area as their grandparent; they belong to the
        // table and are covered by its own name.
        if (widget->parentWidget() && !qobject_cast<QDialog *>(widget->parentWidget())
            && qobject_cast<QAbstractScrollArea *>(widget->parentWidget()->parentWidget()))
            continue; // the table's own viewport and headers
        if (Spoken(widget).trimmed().isEmpty())
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    // The totals say their figures.
    QCOMPARE(Spoken(on("lblRows")), QStringLiteral("Строк: 5"));
    QCOMPARE(Spoken(on("lblErrors")), QStringLiteral("С ошибками: 2"));
    QCOMPARE(Spoken(on("lblSum")), QStringLiteral("Сумма пошлин: 68 846 руб.")); // 11 500 + 55 000 + 2 346
    QCOMPARE(Spoken(on("prgRun")), QStringLiteral("Ход расчёта: 100 %"));

    QStringList order;
    QWidget *start = on("btnOpen");
    QWidget *w = start;
    // The focus chain is a ring, so following it from btnOpen comes back to btnOpen. Disabled
    // controls drop out, which is why cmbFiling is not in the list below: this file has no sum
    // column.
    do {
        if (w->isVisible() && w->isEnabled() && w->focusPolicy() & Qt::TabFocus && batch->isAncestorOf(w))
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    const QStringList reading{"btnOpen", "cmbCourt", "cmbPayer", "cmbAmount", "tblRows",
                              "btnRun", "chkErrorsOnly", "btnSave", "btnClose"};
    qsizetype last = -1;
    for (const QString &name : reading) {
        const qsizetype at = order.indexOf(name);
        // Both a missing name and a wrong place fail here: indexOf gives -1 for a missing one, and
        // last starts at -1, so even the first name must really be found. Other controls may stand
        // between those listed.
        QVERIFY2(at > last, qPrintable(name + QStringLiteral(" out of order in ") + order.join(QLatin1Char(' '))));
        last = at;
    }
    // The key goes to a list that is closed, which leaves it to the window; the window is then
    // hidden.
    QTest::keyClick(on("cmbCourt"), Qt::Key_Escape);
    QVERIFY(!batch->isVisible());
}

// Differs from RunToEnd in asking about the outcome too: the run has to exist and carry no fault,
// as a payments run may also end because its output could not be made.
bool TestBatchWindow::ClickToEnd(const char *button)
{
    if (!on<QPushButton>(button)->isEnabled())
        return false;
    QSignalSpy ended(batch, &TfrmBatch::RunEnded);
    QTest::mouseClick(on<QPushButton>(button), Qt::LeftButton);
    return ended.wait(30'000) && batch->LastRun() && batch->LastRun()->Fault().isEmpty();
}

// Leaves the window one click away from any run and hands the path back for the console program.
// False covers a file that was not written or opened as well as choices that still leave a
// problem.
bool TestBatchWindow::OpenRegister(QString &path)
{
    path = files.filePath(QStringLiteral("реестр.csv"));
    if (!Write(path, Register) || !Open() || !batch->OpenFile(path))
        return false;
    Choose("cmbCourt", QStringLiteral("Общей юрисдикции"));
    Choose("cmbPayer", QStringLiteral("Организация"));
    Choose("cmbAmount", QStringLiteral("столбец «К взысканию»"));
    Choose("cmbFiling", QStringLiteral("Заявление о выдаче судебного приказа"));
    return batch->Problem().isEmpty();
}

namespace {

TRequisites Recognised(const char *fixture, TRequisitesKind kind)
{
    const TRecognisedRequisites recognised = RecogniseRequisites(DecodeText(Read(RequisitesFixture(fixture))).Text, kind);
    // A fixture with wrong requisites would show up later as a disabled button or a differing
    // file, so it ends the program here with its name.
    if (HasErrors(CheckRequisites(recognised)))
        qFatal("the fixture %s does not pass its checks", fixture);
    return recognised.Requisites;
}

// The console's form of the choices made in OpenRegister; the two have to be changed together.
const QStringList RegisterChoices = {QStringLiteral("--csv"), QStringLiteral("--court"), QStringLiteral("general"),
                                     QStringLiteral("--payer"), QStringLiteral("organisation"), QStringLiteral("--filing"),
                                     QStringLiteral("order"), QStringLiteral("--amount-column"), QStringLiteral("К взысканию")};

// An orders file as the bank reads it, less the moment it was made: the
// window's run and the console's are seconds apart.
QStringList OrdersLines(const QString &path)
{
    QStringList lines = DecodeText(Read(path)).Text.split(QStringLiteral("\r\n"));
    // Only the two header lines with the moment of making are dropped; the date within each order
    // stays and is compared.
    lines.removeIf([](const QString &line) {
        return line.startsWith(QStringLiteral("ДатаСоздания=")) || line.startsWith(QStringLiteral("ВремяСоздания="));
    });
    return lines;
}

// A missing file reads as empty and so is not a PDF.
bool IsPdf(const QString &path)
{
    return Read(path).startsWith("%PDF-");
}

} // namespace

// Depends on there being no saved court, and slots run in the order they are declared, so it has
// to stay before the test that saves one.
void TestBatchWindow::withoutASavedCourtOnlyTheRegisterIsMade()
{
    QVERIFY(Open());
    // Nothing to make before a file.
    for (const char *button : {"btnOrders", "btnQr", "btnRegister"})
        QVERIFY(!on<QPushButton>(button)->isEnabled());
    QString path;
    QVERIFY(OpenRegister(path));
    QVERIFY(!on<QComboBox>("cmbPayee")->isEnabled());
    for (const char *button : {"btnOrders", "btnQr"}) {
        QVERIFY(!on<QPushButton>(button)->isEnabled());
        QVERIFY2(on<QPushButton>(button)->toolTip().contains(QStringLiteral("реквизиты суда сохраняются в окне оплаты")),
                 qPrintable(on<QPushButton>(button)->toolTip()));
    }
    // The register names the rows and their duties: it needs no payee.
    const QString pdf = files.filePath(QStringLiteral("без суда.pdf"));
    // The run must succeed without a payee, and its total is the 8 250 of the plain run: making a
    // register changes no duty.
    batch->ChooseOutputFile = [&](const QString &, const QString &) { return pdf; };
    QVERIFY(ClickToEnd("btnRegister"));
    QVERIFY(IsPdf(pdf));
    QCOMPARE(Spoken(on("lblSum")), QStringLiteral("Сумма пошлин: 8 250 руб."));
}

void TestBatchWindow::savedCourtAndOrganisationMakeWhatTheConsoleMakes()
{
    const TRequisites payee = Recognised("court-block.txt", TRequisitesKind::Payee);
    const TRequisites payer = Recognised("payer-organisation.txt", TRequisitesKind::PayerOrganisation);
    // Saved before the window is opened, because the list of courts is read when the window is
    // shown.
    SavedCourts::Save({QStringLiteral("Мировой судья участка № 1"), payee});
    // Read, changed and written back, so that the other things remembered of the payer keep their
    // values.
    TRememberedPayer remembered = PayerMemory::Read();
    remembered.Organisation = false;
    PayerMemory::Write(remembered);

    QString path;
    QVERIFY(OpenRegister(path));
    QCOMPARE(on<QComboBox>("cmbPayee")->currentText(), QStringLiteral("Мировой судья участка № 1"));
    // QR codes need only the payee, whereas orders also need the payer's own requisites; the two
    // buttons part here.
    QVERIFY(on<QPushButton>("btnQr")->isEnabled());
    // A person pays in the payment window: no organisation to sign the orders.
    QVERIFY(!on<QPushButton>("btnOrders")->isEnabled());
    QVERIFY2(on<QPushButton>("btnOrders")->toolTip().contains(QStringLiteral("организация")),
             qPrintable(on<QPushButton>("btnOrders")->toolTip()));
    // The window keeps its file and choices while it is hidden: once the organisation is saved and
    // the window opened again, btnOrders is enabled without anything being chosen anew.
    batch->hide();
    remembered.Organisation = true;
    remembered.OrganisationBlock = payer;
    PayerMemory::Write(remembered);
    QVERIFY(Open()); // read again when the window comes back
    QVERIFY(on<QPushButton>("btnOrders")->isEnabled());

    // A purpose naming a column the file lacks holds the payments back, and says which.
    on<QLineEdit>("edtPurpose")->setText(QStringLiteral("Госпошлина с {Должник}, договор {Договор}"));
    // The register is held back too, although it needed no court: the purpose is checked for all
    // three. {Должник} is in the file, so the reason names {Договор} alone.
    for (const char *button : {"btnOrders", "btnQr", "btnRegister"})
        QVERIFY(!on<QPushButton>(button)->isEnabled());
    QVERIFY2(on<QPushButton>("btnQr")->toolTip().contains(QStringLiteral("Договор")), qPrintable(on<QPushButton>("btnQr")->toolTip()));
    const QString purpose = QStringLiteral("Госпошлина за судебный приказ о взыскании с {Должник}, л/с {Лицевой счёт}");
    on<QLineEdit>("edtPurpose")->setText(purpose);

    // Shared by the three console runs below, each adding no more than its own output option. The
    // path is passed instead of the bytes because the window opened the same file.
    const QStringList withPayee = RegisterChoices + QStringList{QStringLiteral("--input"), path, QStringLiteral("--payee"),
                                                                RequisitesFixture("court-block.txt"),
                                                                QStringLiteral("--purpose-template"), purpose};
    // The orders file: the console program's --1c.
    const QString orders = files.filePath(QStringLiteral("поручения.txt"));
    batch->ChooseOutputFile = [&](const QString &, const QString &) { return orders; };
    on<QSpinBox>("spnFirstNumber")->setValue(41);
    QVERIFY(ClickToEnd("btnOrders"));
    const QString consoleOrders = files.filePath(QStringLiteral("console-orders.txt"));
    TDutyRun run = RunDutyCli(withPayee + QStringList{QStringLiteral("--payer-requisites"), RequisitesFixture("payer-organisation.txt"),
                                                      QStringLiteral("--1c"), consoleOrders, QStringLiteral("--number"), QStringLiteral("41")});
    QCOMPARE(run.Exit, 1); // the word and the zero
    // What the console says of the orders' budget indicators, the window says too.
    const QString note = on<QLabel>("lblNote")->text();
    QVERIFY2(!note.isEmpty() && on<QLabel>("lblNote")->isVisible(), "no note of the payments");
    // Only the note's first line is looked for, since the console may print more around it.
    QVERIFY2(QString::fromUtf8(run.Err).contains(note.section(QLatin1Char('\n'), 0, 0)), qPrintable(note + QStringLiteral(" | ") + QString::fromUtf8(run.Err)));
    // Byte for byte but the moment of making: encoding, line ends, numbers, purposes.
    QVERIFY(Read(orders).startsWith("1CClientBankExchange\r\n"));
    // The sizes can be equal although the moments differ, because date and time are written at a
    // fixed width, as in 09:30:05.
    QCOMPARE(Read(orders).size(), Read(consoleOrders).size());
    QCOMPARE(OrdersLines(orders), OrdersLines(consoleOrders));
    // Two empty lists would be equal as well, so the comparison above counts only with a file of
    // some length.
    QVERIFY(OrdersLines(orders).size() > 20);
    // Three numbers for five rows: the two rows with errors take no number and leave no gap.
    for (const char *number : {"Номер=41", "Номер=42", "Номер=43"})
        QVERIFY2(OrdersLines(orders).contains(QString::fromUtf8(number)), number);

    // The QR codes: the same pictures under the same names as --qr-dir.
    QTemporaryDir mine, theirs;
    batch->ChooseFolder = [&] { return mine.path(); };
    QVERIFY(ClickToEnd("btnQr"));
    run = RunDutyCli(withPayee + QStringList{QStringLiteral("--qr-dir"), theirs.path()});
    QCOMPARE(run.Exit, 1);
    const QStringList pictures = QDir(theirs.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(pictures.size(), 3);
    QCOMPARE(QDir(mine.path()).entryList(QDir::Files, QDir::Name), pictures);
    for (const QString &name : pictures) {
        // An unreadable picture loads as a null image, and two null images are equal, so this is
        // tested before comparing.
        const QImage picture(mine.filePath(name));
        QVERIFY2(!picture.isNull(), qPrintable(name));
        // Pixels are compared and not the files' bytes, so only a difference in the picture itself
        // counts.
        QVERIFY2(picture == QImage(theirs.filePath(name)), qPrintable(name));
    }
    // And the rows' QR texts in the result: the console's answer, column qr and all.
    const QString saved = files.filePath(QStringLiteral("с qr.csv"));
    batch->ChooseOutputFile = [&](const QString &, const QString &) { return saved; };
    // Nothing is run again: what is saved is the result of the last run, the one that made the
    // pictures. The console gives the same table without --qr-dir, as a payee and a purpose are
    // enough for the qr column.
    QTest::mouseClick(on<QPushButton>("btnSave"), Qt::LeftButton);
    run = RunDutyCli(withPayee);
    QVERIFY(run.Out.contains("ST00012|"));
    QCOMPARE(Read(saved), run.Out);

    // The register, with the court chosen.
    const QString pdf = files.filePath(QStringLiteral("реестр.pdf"));
    batch->ChooseOutputFile = [&](const QString &, const QString &) { return pdf; };
    QVERIFY(ClickToEnd("btnRegister"));
    QVERIFY(IsPdf(pdf));
}

QTEST_MAIN(TestBatchWindow)
#include "tst_batchwindow.moc"
