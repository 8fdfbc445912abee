// The claim-price window driven as a person drives it, from the real main
// window: a debt typed on screen 1 and carried in, the dates typed, payments
// pasted as Excel copies them, the moratorium switched, the period taken past
// the last known key rate and the result held back, the last rate stated to
// hold on, the price carried back into screen 1 with its duty recomputed; the
// clipboard's text and tab-separated rows; the sheet's PDF read by poppler;
// the figures' names for a screen reader; the inputs kept between runs; the
// filings window's demand filled.
#include "FilingsWindowHarness.h"
#include "PopplerTools.h"

#include "pricewindow/PaymentsModel.h"
#include "pricewindow/PriceOpener.h"
#include "pricewindow/uPrice.h"
#include "settings/ZelvSettings.h"
#include "wording/DutyExplanation.h"

#include <QAccessible>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// Gives the name a screen reader would announce. A widget without an accessible interface yields
// an empty string, so the search for unnamed controls in figuresReachAScreenReader reports it just
// like one whose name is blank.
QString Spoken(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Excel (Russian locale) copying two columns: a date and a sum with its group
// spaces as shown, one a currency cell, rows ended by CR LF.
const QString ExcelPayments = QStringLiteral("Дата\tСумма\r\n15.03.2024\t20 000,00\r\n10.06.2024\t30\u00a0000,00 ₽\r\n"
                                             "31.02.2024\t5 000,00\r\n");

} // namespace

// Each test slot starts from a fresh main window and an empty settings file, set up by init(). It
// gets its claim-price window through Open() or, in the filings test, by the keys on a demand's
// row, then drives it through the helpers below. The helpers look controls up in price, so they
// may be called after one of these has set it. Calculation results are read from Outcome(), the
// labels and the periods table.
class TestPriceWindow : public QObject, public TFilingsWindowHarness {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before the first test. A failed QVERIFY here makes it skip the test
    // slots, so nothing runs on a harness that did not start.
    void initTestCase() { QVERIFY(StartHarness()); }
    void init();
    void cleanup();

    void opensWithTheScreensAmountAsTheDebt();
    void workedExampleAsTyped();
    void pastedPaymentsAreCheckedSortedAndCounted();
    void moratoriumSwitched();
    void pastTheKnownRatesTheResultIsHeldBack();
    void priceCarriedIntoScreenOneRecomputesItsDuty();
    void copiedAsTextAndAsRows();
    void sheetSavedAsPdf();
    void figuresReachAScreenReader();
    void tabOrderAndEscape();
    void inputsKeptBetweenRuns();
    void damagedSettingsEntrySkippedWithOneNote();
    void filingsDemandFilled();
    void contractualPenaltyWithCap();
    void ratesPastedFromTheBankOfRussia();
    void housingPenaltiesFromMonthlyCharges();
    void housingPaymentNamesTheMonthItPays();
    void housingChargeWithItsOwnDueDate();
    void housingDaysAfter2026TakeAStatedRule();

private:
    TfrmPrice *Open(const QString &amount = QString());
    // Looks a control up by its object name within the claim-price window, whereas find() serves
    // the main window in these tests. It returns a value, so the QVERIFY macros cannot be used
    // inside it. A missing or wrongly typed control therefore ends the whole run through qFatal
    // instead of handing back null to be dereferenced.
    template <class T = QWidget> T *on(const char *name)
    {
        T *control = price->findChild<T *>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    void Retype(const char *field, const QString &text);
    void PasteIntoTable(const QString &text);
    void TypeIntoCell(int row, int column, const QString &text);
    QString Label(const char *name) { return on<QLabel>(name)->text(); }
    QStringList PeriodRow(int row);
    int PeriodRows();

    // Borrowed, not deleted here. It is null until a test opens the window, and a test that closes
    // and reopens the main window must set it again, since the old pointer belongs to the closed
    // run.
    TfrmPrice *price = nullptr;
    // One directory for the whole class, removed with its contents when the test object goes. Both
    // PDFs of sheetSavedAsPdf land here.
    QTemporaryDir files;
};

void TestPriceWindow::init()
{
    // The settings file goes before the window is built, otherwise the inputs the previous test
    // left would be read back in. Tests that check persistence call CloseWindow() and OpenWindow()
    // themselves, which does not pass through here, so their file survives.
    QFile::remove(TZelvSettings::FilePath());
    OpenWindow();
    // Reset so that a test failing or skipping before it opens the price window does not leave
    // cleanup() with the previous test's pointer.
    price = nullptr;
}

void TestPriceWindow::cleanup()
{
    // QtTest runs cleanup() after failed and skipped tests too, so price may still be null. The
    // flush has to come while the main window is still open.
    if (price)
        price->FlushSettings();
    // Any text returned by CloseWindow() fails the test that has just run.
    QCOMPARE(CloseWindow(), QString());
}

// Opens the price window from screen 1 and stores it in price. With an empty amount the screen's
// field is selected but left as it was. The reopening tests use that to see the debt that came
// from the settings, such as Debt=5000 in damagedSettingsEntrySkippedWithOneNote. Returns null if
// no window appeared, which callers catch with QVERIFY(Open()).
TfrmPrice *TestPriceWindow::Open(const QString &amount)
{
    auto *field = find<QLineEdit>("edtCalc1Amount");
    field->setFocus();
    field->selectAll();
    if (!amount.isEmpty())
        Type(field, amount);
    QTest::mouseClick(find<QPushButton>("btnCalc1Price"), Qt::LeftButton);
    price = OpenedPriceWindow(window.get());
    if (!price)
        return nullptr;
    // Stands in for the file dialog and answers at once, so a press of the PDF button does not
    // wait for a person. The path has no suffix, while sheetSavedAsPdf looks for «расчёт.pdf», so
    // the window is held to adding it.
    price->ChoosePdfFile = [this] { return files.filePath(QStringLiteral("расчёт")); };
    // A dialog counts as active with its owner before the system has activated it.
    if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == price; }))
        qWarning("the claim-price window did not become active");
    // A window that did not become active in time brings just a warning and is still returned, so
    // tests that do not look at the focus can go on.
    return price;
}

// Replaces a field's text by keys, as a person would. Backspace clears the selection before
// typing, so an empty text really empties the field; figuresReachAScreenReader relies on that to
// blank the due date.
void TestPriceWindow::Retype(const char *field, const QString &text)
{
    auto *edit = on<QLineEdit>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    Type(edit, text);
}

// Overwrites the clipboard, then sends the platform's paste keys to the payments table. Pasted
// rows join those already there: a paste of one row followed by one of three leaves four.
void TestPriceWindow::PasteIntoTable(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    auto *table = on<QTableView>("tblPayments");
    table->setFocus();
    QTest::keySequence(table, QKeySequence::Paste);
}

// Row and column are model positions before the edit. Committing a date can re-sort the rows, so a
// caller must not assume that the edited row is still at the same place afterwards.
void TestPriceWindow::TypeIntoCell(int row, int column, const QString &text)
{
    // As a person does: the cell chosen, F2, its text replaced, Enter.
    auto *table = on<QTableView>("tblPayments");
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, column));
    QTest::keyClick(table, Qt::Key_F2);
    // The delegate creates its editor on F2 and gives it the focus, so the focus widget is the way
    // to reach it. A cell that cannot be edited leaves the focus elsewhere, the cast gives null
    // and the run stops.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor)
        qFatal("no editor in cell %d, %d", row, column);
    editor->selectAll();
    // Clearing first lets an empty text erase the cell, as when the month is taken off a payment.
    QTest::keyClick(editor, Qt::Key_Backspace);
    Type(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits what was typed on its next turn.
    QApplication::processEvents();
}

// The displayed texts of one period, left to right: first day, last day, days, debt, rate, days in
// the year, sum, note. In the worked example row 0 reads 01.01.2024, 28.07.2024, 210, 100 000,00,
// 16,00 %, 366, 9 180,33 and an empty note. Tests address the cells by these positions, so a new
// or moved column changes what they check.
QStringList TestPriceWindow::PeriodRow(int row)
{
    auto *model = on<QTableView>("tblPeriods")->model();
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->index(row, c).data().toString();
    return cells;
}

// Zero is also how a held-back result shows itself: the table is expected to empty when a date is
// wrong or a rate is missing.
int TestPriceWindow::PeriodRows()
{
    return on<QTableView>("tblPeriods")->model()->rowCount();
}

void TestPriceWindow::opensWithTheScreensAmountAsTheDebt()
{
    QVERIFY(!OpenedPriceWindow(window.get())); // built on the first press only
    QVERIFY(find<QPushButton>("btnCalc1Price")->toolTip().contains(QStringLiteral("Ctrl+Shift+R")));
    QVERIFY(Open(QStringLiteral("250 000 руб.")));
    // Compared with what the screen's field holds after typing, not with the text typed, because
    // that field may rewrite its input.
    QCOMPARE(on<QLineEdit>("edtDebt")->text(), find<QLineEdit>("edtCalc1Amount")->text());
    QVERIFY(on<QLineEdit>("edtDebt")->text().startsWith(QStringLiteral("250")));
    QCOMPARE(on<QLineEdit>("edtTo")->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(QApplication::focusWidget(), on("edtDebt"));
    // Whatever the screen's field kept of it («250000.» when typed key by key), the debt reads.
    Retype("edtDue", QStringLiteral("31.12.2023"));
    // The end of the period starts as today's date, so tests that expect fixed figures have to
    // overwrite it.
    Retype("edtTo", QStringLiteral("31.12.2024"));
    // Held carries the reason a result is missing, so printing it on failure says at once which
    // input stopped the calculation.
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    QVERIFY(price->Outcome().Parts.startsWith(QStringLiteral("долг 250\u00a0000,00")));
    // The keys from the screen bring the same window to the front with the new amount.
    price->hide();
    // Qt gives window shortcuts to the active window, so the main window has to be active again
    // before the keys are sent to its field.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    auto *field = find<QLineEdit>("edtCalc1Amount");
    field->setFocus();
    field->selectAll();
    Type(field, QStringLiteral("70000"));
    QTest::keySequence(field, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    // The same pointer shows that the hidden window was reused, not built a second time. The new
    // debt below shows that reuse still carries the amount over.
    QCOMPARE(OpenedPriceWindow(window.get()), price);
    QVERIFY(price->isVisible());
    QCOMPARE(on<QLineEdit>("edtDebt")->text(), QStringLiteral("70000"));
}

// The reference calculation. Its figures, 17 500,00 of interest and a price of 117 500,00, come
// back in the tests of carrying, copying, printing and screen reading.
void TestPriceWindow::workedExampleAsTyped()
{
    QVERIFY(Open());
    Retype("edtDebt", QStringLiteral("100 000"));
    Retype("edtDue", QStringLiteral("31.12.2023"));
    Retype("edtTo", QStringLiteral("31.12.2024"));
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    // 100 000 × (0,16·210 + 0,18·49 + 0,19·42 + 0,21·65) ÷ 366 = 17 500,00.
    QCOMPARE(Label("lblTotal"), QStringLiteral("Итого проценты: 17\u00a0500,00\u00a0руб."));
    // The price is the debt plus the interest: 100 000 + 17 500 = 117 500.
    QCOMPARE(Label("lblPrice"), QStringLiteral("Цена иска: 117\u00a0500,00\u00a0руб."));
    // One row for each stretch with the same rate: 210 + 49 + 42 + 65 = 366 days. The due date
    // itself is not counted and the last day is, so 31.12.2023 to 31.12.2024 covers the whole leap
    // year.
    QCOMPARE(PeriodRows(), 4);
    QCOMPARE(PeriodRow(0).mid(0, 7), (QStringList{"01.01.2024", "28.07.2024", "210", QStringLiteral("100\u00a0000,00"),
                                                   QStringLiteral("16,00\u00a0%"), "366", QStringLiteral("9\u00a0180,33")}));
    QCOMPARE(PeriodRow(3).at(2), QStringLiteral("65"));
    // The duty of that price under today's law, in the words the screens use.
    const TDutyBlock duty = DescribeCurrentDuty(QStringLiteral("117500.00"), TDutyChoice{});
    QCOMPARE(Label("lblDuty"), QStringLiteral("Госпошлина: ") + duty.Sum + QStringLiteral(" руб."));
    QCOMPARE(Label("lblDutyHow"), duty.How);
    QVERIFY(Label("lblMoratoriumReason").startsWith(QStringLiteral("Не применяется")));
    // A further sum falling due, its kind chosen in the table: the debt grows from the next day.
    TPaymentsModel *model = price->Payments();
    // The row number stays good through the three edits because this is the table's sole row. With
    // others present, setting the date could move it.
    const int row = model->AddEmpty(TPaymentKind::Payment);
    QVERIFY(model->setData(model->index(row, TPaymentsModel::KindColumn), int(TPaymentKind::Addition), Qt::EditRole));
    QVERIFY(model->setData(model->index(row, TPaymentsModel::SumColumn), QStringLiteral("10 000"), Qt::EditRole));
    QVERIFY(model->setData(model->index(row, TPaymentsModel::DateColumn), QStringLiteral("30.06.2024"), Qt::EditRole));
    QVERIFY2(price->Outcome().Parts.startsWith(QStringLiteral("долг 110\u00a0000,00")), qPrintable(price->Outcome().Parts));
    // A sum due on 30.06.2024 counts from the day after, so the first 16 % stretch is split and
    // its second part starts on 01.07.2024 with 100 000 + 10 000.
    QCOMPARE(PeriodRow(1).at(0), QStringLiteral("01.07.2024"));
    QCOMPARE(PeriodRow(1).at(3), QStringLiteral("110\u00a0000,00"));
    // Taking the row out must bring the first price back, which shows that removals recompute as
    // well as edits.
    model->RemoveRow(0);
    QCOMPARE(Label("lblPrice"), QStringLiteral("Цена иска: 117\u00a0500,00\u00a0руб."));
    // A wrong date holds the result back with one line saying why.
    Retype("edtDue", QStringLiteral("31.13.2023"));
    QVERIFY(!price->Outcome().Ready);
    // isVisibleTo asks whether the label would show when its window does, so the answer does not
    // depend on the window's own state on the screen.
    QVERIFY(on<QLabel>("lblHeld")->isVisibleTo(price));
    QVERIFY(Label("lblHeld").contains(QStringLiteral("не дата")));
    QCOMPARE(PeriodRows(), 0);
    // With the result held back there is no price to carry, so the button must be off.
    QVERIFY(!on<QPushButton>("btnCarry")->isEnabled());
}

void TestPriceWindow::pastedPaymentsAreCheckedSortedAndCounted()
{
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2023"));
    Retype("edtTo", QStringLiteral("31.12.2024"));
    PasteIntoTable(QStringLiteral("10.06.2024\t30 000,00\r\n"));
    // This paste repeats the 10.06.2024 payment of 30 000 made just above. The two are kept as
    // separate payments, because equal rows may be two real transfers.
    PasteIntoTable(ExcelPayments);
    TPaymentsModel *model = price->Payments();
    // One row from the first paste and three from the second. The heading line «Дата, Сумма» makes
    // no row.
    QCOMPARE(model->rowCount(), 4);
    // In order of date; the day that does not exist says so and stays out.
    QCOMPARE(model->Rows()[0].Date, QStringLiteral("15.03.2024"));
    // A date that cannot be read has no place in the order, so the row stands last, although 31.02
    // would come before 15.03 if compared by its digits.
    QCOMPARE(model->Rows()[3].Date, QStringLiteral("31.02.2024"));
    QVERIFY(model->Checked()[3].Fault.contains(QStringLiteral("не дата")));
    QVERIFY(Label("lblPaymentsNote").contains(QStringLiteral("1")));
    // A faulty row is left out and noted but does not hold back the result, unlike a wrong due
    // date.
    QVERIFY(price->Outcome().Ready);
    // 100 000 to 15.03, 80 000 to 10.06, then 20 000 (both pastes of 30 000 counted).
    QCOMPARE(PeriodRow(1).at(0), QStringLiteral("16.03.2024"));
    // The day of payment still bears interest on the old debt. The payment of 20 000 on 15.03
    // lowers it to 80 000 from 16.03.
    QCOMPARE(PeriodRow(1).at(3), QStringLiteral("80\u00a0000,00"));
    // Looked for by first day and debt together, so the check does not depend on how many rows the
    // changes of rate put before it.
    bool found = false;
    for (int r = 0; r < PeriodRows(); ++r)
        found = found || (PeriodRow(r).at(0) == QStringLiteral("11.06.2024") && PeriodRow(r).at(3) == QStringLiteral("20\u00a0000,00"));
    QVERIFY(found);
    // 100 000 − 20 000 − 30 000 − 30 000 = 20 000 is what remains of the principal.
    QVERIFY(price->Outcome().Parts.startsWith(QStringLiteral("долг 20\u00a0000,00")));
    // The wrong row corrected in place: it goes in and moves to its date.
    auto *table = on<QTableView>("tblPayments");
    // Setting the date re-sorts the table, so row 3 becomes row 0 and an index taken before this
    // edit must not be used after it.
    QVERIFY(model->setData(model->index(3, TPaymentsModel::DateColumn), QStringLiteral("28.02.2024"), Qt::EditRole));
    QCOMPARE(model->Faults(), 0);
    QCOMPARE(model->Rows()[0].Date, QStringLiteral("28.02.2024"));
    QVERIFY(Label("lblPaymentsNote").isEmpty());
    // Delete on a row takes it out.
    table->setFocus();
    table->setCurrentIndex(model->index(0, 0));
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(model->rowCount(), 3);
}

void TestPriceWindow::moratoriumSwitched()
{
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2021"));
    Retype("edtTo", QStringLiteral("31.12.2022"));
    QVERIFY(on<QCheckBox>("chkMoratorium2022")->isChecked());
    QVERIFY(Label("lblMoratoriumReason").startsWith(QStringLiteral("Применяется")));
    // Every day of 01.04.2022–01.10.2022 is in a row of its own that accrues nothing and says why.
    const auto moratoriumRows = [this](bool on) {
        int rows = 0;
        for (int r = 0; r < PeriodRows(); ++r) {
            const QStringList row = PeriodRow(r);
            const QDate from = QDate::fromString(row.at(0), QStringLiteral("dd.MM.yyyy"));
            const bool inside = from >= QDate(2022, 4, 1) && from <= QDate(2022, 10, 1);
            if (row.at(7).contains(QStringLiteral("мораторий 2022"))) {
                ++rows;
                if (!inside || row.at(6) != QStringLiteral("0,00"))
                    return -1;
            } else if (inside && on) {
                return -2;
            }
        }
        return rows;
    };
    // Changes of rate may split the moratorium into several rows, so at least one is asked for.
    // Both negative codes fail this check as well.
    QVERIFY(moratoriumRows(true) >= 1);
    const QString with = price->Outcome().Accrued;
    // The debtor opted out: the same period accrues, and the sheet says why.
    QTest::mouseClick(on<QCheckBox>("chkMoratorium2022"), Qt::LeftButton);
    QVERIFY(!on<QCheckBox>("chkMoratorium2022")->isChecked());
    // Zero means that no row is marked any more. The unmarked rows inside the dates are expected
    // now, which is why false is passed to turn the -2 case off.
    QCOMPARE(moratoriumRows(false), 0);
    QVERIFY(price->Outcome().Accrued != with);
    QVERIFY(Label("lblMoratoriumReason").startsWith(QStringLiteral("Выключен")));
    QVERIFY(price->Outcome().Sheet.Notes.join(QLatin1Char(' ')).contains(QStringLiteral("отказался")));
    // The 2020 moratorium together with the opt-out is not computed, and the window says so.
    QTest::mouseClick(on<QCheckBox>("chkMoratorium2020"), Qt::LeftButton);
    QVERIFY(on<QPlainTextEdit>("memoNotes")->toPlainText().contains(QStringLiteral("Мораторий 2020 г. не применён")));
}

// The dates hang on the last day covered by the program's own key rates, 31.10.2026. Extending
// those rates means moving the expected dates here and in ratesPastedFromTheBankOfRussia, and the
// one in figuresReachAScreenReader.
void TestPriceWindow::pastTheKnownRatesTheResultIsHeldBack()
{
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2025"));
    Retype("edtTo", QStringLiteral("31.10.2026"));
    // A period ending exactly on the last known day is still complete.
    QVERIFY(price->Outcome().Ready);
    QCOMPARE(Label("lblRatesState"), QStringLiteral("ставки Банка России известны по 31.10.2026"));
    Retype("edtTo", QStringLiteral("15.11.2026"));
    QVERIFY(!price->Outcome().Ready);
    // The message has to name the first day without a rate, 01.11.2026, not the end of the period.
    QVERIFY2(Label("lblHeld").contains(QStringLiteral("01.11.2026")), qPrintable(Label("lblHeld")));
    QVERIFY(Label("lblHeld").contains(QStringLiteral("Вставить ставки")));
    QCOMPARE(PeriodRows(), 0);
    QVERIFY(!on<QPushButton>("btnPdf")->isEnabled());
    // The person says the last rate held on: the days carry it, and say so.
    QCOMPARE(on<QCheckBox>("chkRateHeld")->text(), QStringLiteral("ставка 14,00 % действовала и позже, по"));
    QTest::mouseClick(on<QCheckBox>("chkRateHeld"), Qt::LeftButton);
    // The tick alone does not say how far the rate held. The day given here reaches the end of the
    // period, which closes the gap of 01.11 to 15.11.2026.
    Retype("edtRateHeldTo", QStringLiteral("15.11.2026"));
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    QVERIFY(PeriodRow(PeriodRows() - 1).at(7).contains(QStringLiteral("по указанию пользователя")));
    // The case is ignored because the words may open a sentence of the note with a capital letter.
    QVERIFY(price->Outcome().Sheet.Notes.join(QLatin1Char(' ')).contains(QStringLiteral("с 01.11.2026 по 15.11.2026"), Qt::CaseInsensitive));
}

void TestPriceWindow::priceCarriedIntoScreenOneRecomputesItsDuty()
{
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2023"));
    Retype("edtTo", QStringLiteral("31.12.2024"));
    // Taken before the carry, so the check that the text has changed rules out a label that
    // already showed the right duty.
    const QString before = text("lblCalc1Now");
    QVERIFY(on<QPushButton>("btnCarry")->isEnabled());
    QVERIFY(on<QPushButton>("btnCarry")->toolTip().contains(QStringLiteral("Ctrl+Enter")));
    QTest::mouseClick(on<QPushButton>("btnCarry"), Qt::LeftButton);
    // The price goes over as plain digits with a dot and two decimals, without the group spaces or
    // the currency its label shows.
    QCOMPARE(find<QLineEdit>("edtCalc1Amount")->text(), QStringLiteral("117500.00"));
    const QString now = text("lblCalc1Now");
    QVERIFY(now != before);
    QCOMPARE(now, DescribeCurrentDuty(QStringLiteral("117500.00"), TDutyChoice{}).Sum);
}

void TestPriceWindow::copiedAsTextAndAsRows()
{
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2023"));
    Retype("edtTo", QStringLiteral("31.12.2024"));
    // A known text is put in first, so whatever is read after the press must have come from the
    // button and not from an earlier test.
    QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
    QTest::mouseClick(on<QPushButton>("btnCopy"), Qt::LeftButton);
    // The clipboard owns this object, and it is good until the contents change, so everything is
    // read from it before anything else is copied.
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    const QString text = mime->text();
    QVERIFY(text.startsWith(QStringLiteral("Расчёт процентов по ст. 395 ГК РФ:")));
    QVERIFY(text.contains(QStringLiteral("с 01.01.2024 по 28.07.2024 (210 дн.): 100\u00a0000,00 × 16,00\u00a0% / 366 = 9\u00a0180,33 руб.")));
    QVERIFY(text.contains(QStringLiteral("Цена иска: 117\u00a0500,00\u00a0руб.")));
    const QStringList rows = QString::fromUtf8(mime->data(QStringLiteral("text/tab-separated-values"))).split(QLatin1Char('\n'));
    // A heading, the four periods and at least one line after them.
    QVERIFY(rows.size() >= 6);
    QCOMPARE(rows[0].split(QLatin1Char('\t')).size(), 8);
    // The tab at the end stands for the empty note. Without it the row would have seven fields
    // against eight in the heading.
    QCOMPARE(rows[1], QStringLiteral("01.01.2024\t28.07.2024\t210\t100\u00a0000,00\t16,00\u00a0%\t366\t9\u00a0180,33\t"));
    QVERIFY(mime->html().contains(QStringLiteral("<thead>")));
}

void TestPriceWindow::sheetSavedAsPdf()
{
    // Without the tools the PDF's text cannot be read back, so the test is skipped. No price
    // window is open at that point, and cleanup() allows for it.
    if (!HavePopplerTools())
        QSKIP("poppler-utils are not installed");
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2023"));
    Retype("edtTo", QStringLiteral("31.12.2024"));
    Retype("edtClaimant", QStringLiteral("ООО «Ромашка»"));
    Retype("edtCase", QStringLiteral("2-123/2025"));
    QTest::mouseClick(on<QPushButton>("btnPdf"), Qt::LeftButton);
    const QString path = files.filePath(QStringLiteral("расчёт.pdf"));
    QVERIFY(QFile::exists(path));
    const QString pdf = PdfPlainText(path);
    // These texts have ordinary spaces where the window's labels have no-break ones, because they
    // are matched against what PdfPlainText returns.
    for (const QString &expected : {QStringLiteral("Расчёт процентов по ст. 395 ГК РФ"), QStringLiteral("Истец: ООО «Ромашка»"),
                                    QStringLiteral("Дело №: 2-123/2025"), QStringLiteral("01.01.2024 28.07.2024 210"),
                                    QStringLiteral("Итого проценты: 17 500,00 руб."), QStringLiteral("Цена иска: 117 500,00 руб."),
                                    QStringLiteral("ключевая ставка Банка России"), QStringLiteral("Госпошлина")})
        QVERIFY2(pdf.contains(expected), qPrintable(expected));
    // The defendant was left blank, so the sheet must leave out that line entirely instead of
    // printing its heading alone.
    QVERIFY(!pdf.contains(QStringLiteral("Ответчик:")));
    // «Печать…»: the same sheet on the printer the dialog gives (here one that prints to a file).
    const QString printed = files.filePath(QStringLiteral("printed.pdf"));
    // The window passes in the function that draws the sheet, and this hook supplies the printer.
    // It holds printed by reference, so it may run only while this test is still executing.
    price->RunPrintDialog = [&printed](const std::function<void(QPrinter &)> &print) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        print(printer);
        return true;
    };
    QTest::mouseClick(on<QPushButton>("btnPrint"), Qt::LeftButton);
    const QString paper = PdfPlainText(printed);
    QVERIFY(paper.contains(QStringLiteral("Цена иска: 117 500,00 руб.")));
    QVERIFY(PdfInfo(printed).contains(QStringLiteral("A4")));
}

void TestPriceWindow::figuresReachAScreenReader()
{
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2023"));
    Retype("edtTo", QStringLiteral("31.12.2024"));
    QCOMPARE(Spoken(on("lblPrice")), QStringLiteral("Цена иска: 117\u00a0500,00\u00a0руб."));
    QVERIFY(Spoken(on("lblDuty")).startsWith(QStringLiteral("Госпошлина")));
    QVERIFY(Spoken(on("lblDutyHow")).contains(QStringLiteral("333.19")));
    QVERIFY(Spoken(on("lblRatesState")).contains(QStringLiteral("31.10.2026")));
    auto *periods = on<QTableView>("tblPeriods")->model();
    // In a table cell the reader hears the column's heading before the figure, since a bare number
    // would not say what it is.
    QCOMPARE(periods->index(0, 6).data(Qt::AccessibleTextRole).toString(), QStringLiteral("сумма, руб.: 9\u00a0180,33"));
    // A row's fault, with its column.
    PasteIntoTable(QStringLiteral("15.03.2024\tпятьдесят\n"));
    const QModelIndex check = price->Payments()->index(0, TPaymentsModel::CheckColumn);
    QVERIFY(check.data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("Проверка: сумма не читается")));
    Retype("edtDue", QString());
    QVERIFY(Spoken(on("lblHeld")).contains(QStringLiteral("срок оплаты")));
    // Every visible control that takes the focus has a name.
    QStringList unnamed;
    // Collects every offender before failing, so one run names them all. Scroll bars, headers,
    // direct children of scroll areas and Qt's own qt_ parts are left out because they are inner
    // pieces of controls, not fields a person fills in.
    for (QWidget *w : price->findChildren<QWidget *>())
        if (w->isVisibleTo(price) && w->focusPolicy() != Qt::NoFocus && Spoken(w).trimmed().isEmpty()
            && !w->inherits("QScrollBar") && !w->inherits("QHeaderView") && w->parentWidget()->inherits("QAbstractScrollArea") == false
            && !w->objectName().startsWith(QLatin1String("qt_")))
            unnamed << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestPriceWindow::tabOrderAndEscape()
{
    QVERIFY(Open(QStringLiteral("100000")));
    QCOMPARE(QApplication::focusWidget(), on("edtDebt"));
    QStringList visited;
    // The walk ends when the focus returns to the debt field. The limit of 40 stops it if some
    // control keeps Tab to itself and the circle never closes.
    for (int i = 0; i < 40; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        // The name is noted before Tab moves on, so the starting field is in the list too.
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() == on("edtDebt"))
            break;
    }
    for (const char *input : {"edtDue", "edtTo", "cmbKind", "chkMoratorium2022", "chkMoratorium2020", "btnPasteRates",
                              "chkRateHeld", "edtClaimant", "edtDefendant", "edtCase", "tblPayments", "btnPastePayments"})
        QVERIFY2(visited.contains(QLatin1String(input)), qPrintable(visited.join(QLatin1Char(' '))));
    QVERIFY(visited.indexOf(QStringLiteral("edtDue")) < visited.indexOf(QStringLiteral("edtTo")));
    QVERIFY(visited.indexOf(QStringLiteral("edtTo")) < visited.indexOf(QStringLiteral("tblPayments")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Escape hides the window without destroying it; price is still used here and again in
    // cleanup().
    QVERIFY(!price->isVisible());
}

void TestPriceWindow::inputsKeptBetweenRuns()
{
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2023"));
    // Index 1 is the contractual penalty and index 2, used by the housing tests, the housing
    // penalties. Reordering the list breaks these tests.
    on<QComboBox>("cmbKind")->setCurrentIndex(1);
    Retype("edtPenaltyRate", QStringLiteral("0,1"));
    PasteIntoTable(ExcelPayments);
    // Written out now so that the file is complete before the main window goes. The reopened
    // window has nothing else to take the payments from.
    price->FlushSettings();
    QCOMPARE(CloseWindow(), QString());
    OpenWindow();
    // This also points price at the new window; the lookups below would otherwise go to the closed
    // one.
    QVERIFY(Open());
    QCOMPARE(on<QLineEdit>("edtDebt")->text(), QStringLiteral("100000"));
    QCOMPARE(on<QLineEdit>("edtDue")->text(), QStringLiteral("31.12.2023"));
    QCOMPARE(on<QComboBox>("cmbKind")->currentIndex(), 1);
    QCOMPARE(on<QLineEdit>("edtPenaltyRate")->text(), QStringLiteral("0,1"));
    // Three rows, the impossible 31.02.2024 among them: a faulty row is saved as typed so that the
    // person can still correct it.
    QCOMPARE(price->Payments()->rowCount(), 3);
    // The computation day is today's again.
    QCOMPARE(on<QLineEdit>("edtTo")->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void TestPriceWindow::damagedSettingsEntrySkippedWithOneNote()
{
    QFile file(TZelvSettings::FilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Two entries are damaged: Kind holds a word the test expects to be refused, and Payment2
    // lacks its fields. The debt and Payment1 around them must still be read.
    file.write("[ClaimPrice]\nDebt=5000\nKind=loan\nPayments=2\nPayment1=payment|15.03.2024|100\nPayment2=torn\n"
               "[Mine]\nkey=value\n");
    file.close();
    // init() had already opened a window before this file was written, so it is closed and opened
    // again to have the file read. No price window exists yet, so there is none to flush its
    // inputs over the file.
    CloseWindow();
    OpenWindow();
    QVERIFY(Open());
    QCOMPARE(on<QLineEdit>("edtDebt")->text(), QStringLiteral("5000"));
    QCOMPARE(price->Payments()->rowCount(), 1);
    const QString notes = on<QPlainTextEdit>("memoNotes")->toPlainText();
    QVERIFY2(notes.contains(QStringLiteral("Kind")) && notes.contains(QStringLiteral("Payment2")), qPrintable(notes));
    // The heading phrase occurs once, so both damaged entries are reported in a single note.
    QCOMPARE(notes.count(QStringLiteral("Из файла настроек")), 1);
    QVERIFY(errorBoxes.isEmpty());
    price->FlushSettings();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A section the window does not know must survive its saving, so the flush may not rewrite the
    // file from its own keys alone.
    QVERIFY(file.readAll().contains("[Mine]\nkey=value"));
}

void TestPriceWindow::filingsDemandFilled()
{
    QVERIFY(OpenFilings());
    TStatementRow *claim = Add(QStringLiteral("подлежащий оценке"), QStringLiteral("100000"));
    QVERIFY(claim);
    auto *button = claim->findChild<QToolButton *>(QStringLiteral("btnDemandPrice"));
    QVERIFY(button && button->isVisible());
    QVERIFY(button->toolTip().contains(QStringLiteral("Ctrl+Shift+R")));
    // The keys on the row do what the button does.
    claim->AmountField()->setFocus();
    QTest::keySequence(claim->AmountField(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    // Taken directly and not through Open(), which would press screen 1's button. The window has
    // to have been opened from this row for the price to be carried back into it.
    price = OpenedPriceWindow(window.get());
    QVERIFY(price && price->isVisible());
    QCOMPARE(on<QLineEdit>("edtDebt")->text(), QStringLiteral("100000"));
    Retype("edtDue", QStringLiteral("31.12.2023"));
    Retype("edtTo", QStringLiteral("31.12.2024"));
    QTest::mouseClick(on<QPushButton>("btnCarry"), Qt::LeftButton);
    // The price returns to the demand that opened the window, not to screen 1.
    QCOMPARE(claim->AmountField()->text(), QStringLiteral("117500.00"));
    QVERIFY(!claim->DutyText().isEmpty());
    // A demand without a sum has no such button.
    TStatementRow *other = Add(QStringLiteral("неимущественного"));
    QVERIFY(other);
    // The row still has the button as a child, hidden, so its visibility is checked and not its
    // absence.
    QVERIFY(!other->findChild<QToolButton *>(QStringLiteral("btnDemandPrice"))->isVisible());
}

void TestPriceWindow::contractualPenaltyWithCap()
{
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2023"));
    Retype("edtTo", QStringLiteral("31.12.2024"));
    on<QComboBox>("cmbKind")->setCurrentIndex(1);
    QVERIFY(on("grpPenalty")->isVisibleTo(price));
    // The dates and the debt are complete; the missing penalty rate alone holds the result back.
    QVERIFY(!price->Outcome().Ready);
    QVERIFY(Label("lblHeld").contains(QStringLiteral("размер неустойки")));
    // 0,1 % a day of 100 000 = 100 a day; 366 days = 36 600, capped at 10 % of the debt.
    Retype("edtPenaltyRate", QStringLiteral("0,1"));
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    QCOMPARE(price->Outcome().Accrued, QStringLiteral("36\u00a0600,00"));
    QCOMPARE(price->Outcome().Sheet.Title, QStringLiteral("Расчёт неустойки по договору"));
    Retype("edtCap", QStringLiteral("10"));
    // Index 1 reads the cap as a percentage of the debt. 10 % of 100 000 is 10 000, which is below
    // the 36 600 accrued and so becomes the result.
    on<QComboBox>("cmbCapUnit")->setCurrentIndex(1);
    QCOMPARE(price->Outcome().Accrued, QStringLiteral("10\u00a0000,00"));
    QVERIFY(price->Outcome().Sheet.Notes.join(QLatin1Char(' ')).contains(QStringLiteral("предела")));
}

void TestPriceWindow::ratesPastedFromTheBankOfRussia()
{
    QVERIFY(Open(QStringLiteral("100000")));
    Retype("edtDue", QStringLiteral("31.12.2025"));
    Retype("edtTo", QStringLiteral("15.12.2026"));
    QVERIFY(!price->Outcome().Ready);
    // The page's table as its rows copy, newest first, with its heading.
    QString asked;
    // Stands in for the rates dialog. It receives the clipboard's text as a first offer and
    // returns what the person accepted, and an empty string means cancelled. Keeping the argument
    // in asked proves that the offer was made.
    price->AskRates = [&asked](const QString &clipboard) {
        asked = clipboard;
        return QStringLiteral("Дата\tСтавка\n15.12.2026\t13,50\n01.11.2026\t14,00\n24.10.2026\t14,00\n");
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("из буфера"));
    QTest::mouseClick(on<QPushButton>("btnPasteRates"), Qt::LeftButton);
    QCOMPARE(asked, QStringLiteral("из буфера"));
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    // The pasted rows reach 15.12.2026, so the known days now end there, while the program's own
    // limit is still shown beside it.
    QCOMPARE(Label("lblRatesState"), QStringLiteral("ставки Банка России известны по 31.10.2026, со вставленными — по 15.12.2026"));
    QCOMPARE(on<QCheckBox>("chkRateHeld")->text(), QStringLiteral("ставка 13,50 % действовала и позже, по"));
    // The 13,50 % rate starts on the period's last day, so the last row must carry it.
    QCOMPARE(PeriodRow(PeriodRows() - 1).at(4), QStringLiteral("13,50\u00a0%"));
    QVERIFY(PeriodRow(PeriodRows() - 1).at(7).contains(QStringLiteral("вставлена")));
    QVERIFY(price->Outcome().Sheet.Notes.join(QLatin1Char(' ')).contains(QStringLiteral("вставленные пользователем")));
    QVERIFY(on("btnForgetRates")->isVisibleTo(price));
    // A row that contradicts the program's table names its day and holds the result back.
    price->AskRates = [](const QString &) { return QStringLiteral("28.10.2024\t20,00\n"); };
    QTest::mouseClick(on<QPushButton>("btnPasteRates"), Qt::LeftButton);
    QVERIFY(!price->Outcome().Ready);
    QVERIFY(Label("lblRatesFault").contains(QStringLiteral("28.10.2024")));
    QVERIFY(Label("lblHeld").contains(QStringLiteral("28.10.2024")));
    // Cancelled: the rates stay as they were.
    price->AskRates = [](const QString &) { return QString(); };
    QTest::mouseClick(on<QPushButton>("btnPasteRates"), Qt::LeftButton);
    // Cancelling neither adds rates nor clears the conflict, so the result stays held back.
    QVERIFY(!price->Outcome().Ready);
    QTest::mouseClick(on<QPushButton>("btnForgetRates"), Qt::LeftButton);
    QCOMPARE(Label("lblRatesState"), QStringLiteral("ставки Банка России известны по 31.10.2026"));
    // Forgetting the pasted rates removes the conflict but also the days they covered, so the
    // reason goes back to the first day without a rate.
    QVERIFY(Label("lblHeld").contains(QStringLiteral("01.11.2026")));
}

void TestPriceWindow::housingPenaltiesFromMonthlyCharges()
{
    QVERIFY(Open());
    on<QComboBox>("cmbKind")->setCurrentIndex(2);
    QVERIFY(on("grpHousing")->isVisibleTo(price));
    // For housing the debt is built from the monthly charges in the table, so the field for a
    // single debt is closed.
    QVERIFY(!on("edtDebt")->isEnabled());
    Retype("edtTo", QStringLiteral("31.10.2024"));
    QVERIFY(Label("lblHeld").contains(QStringLiteral("начисления")));
    // Months and sums as a spreadsheet copies them, and a payment from a statement.
    PasteIntoTable(QStringLiteral("03.2024\t1 500,00\r\n04.2024\t1 500,00\r\n"));
    // A day and a sum are picked out of a free line of text. The form of the date decides the
    // kind: a month such as 03.2024 makes a charge, a full day makes a payment.
    PasteIntoTable(QStringLiteral("20.06.2024 оплата ЖКУ 1 500,00 руб.\r\n"));
    QCOMPARE(price->Payments()->Faults(), 0);
    QCOMPARE(price->Payments()->Rows()[0].Kind, TPaymentKind::Charge);
    QCOMPARE(price->Payments()->Rows()[2].Kind, TPaymentKind::Payment);
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    QCOMPARE(price->Outcome().Sheet.Title, QStringLiteral("Расчёт пеней по ч. 14 ст. 155 ЖК РФ"));
    // The first thirty days of delay accrue nothing but still have a row, so a reader can see why
    // they cost 0,00.
    bool free = false;
    for (int r = 0; r < PeriodRows(); ++r)
        free = free || (PeriodRow(r).at(7).contains(QStringLiteral("дни 1–30 просрочки")) && PeriodRow(r).at(6) == QStringLiteral("0,00"));
    QVERIFY(free);
    // The oldest charge took the payment that named no month, and the sheet says that order was the program's.
    QVERIFY(price->Outcome().Sheet.Notes.join(QLatin1Char(' ')).contains(QStringLiteral("самое старое")));
    // Two charges of 1 500 less one payment of 1 500 leave 1 500.
    QVERIFY(price->Outcome().Parts.startsWith(QStringLiteral("долг 1\u00a0500,00")));
    // Capital repair: its own article.
    QTest::mouseClick(on<QCheckBox>("chkCapitalRepair"), Qt::LeftButton);
    QVERIFY(price->Outcome().Sheet.Title.contains(QStringLiteral("14.1")));
}

void TestPriceWindow::housingPaymentNamesTheMonthItPays()
{
    QVERIFY(Open());
    auto *table = on<QTableView>("tblPayments");
    // The column for the month or due day has a meaning for housing alone, so it stays hidden for
    // the kind shown at opening.
    QVERIFY(table->isColumnHidden(TPaymentsModel::ForColumn));
    on<QComboBox>("cmbKind")->setCurrentIndex(2);
    QVERIFY(!table->isColumnHidden(TPaymentsModel::ForColumn));
    Retype("edtTo", QStringLiteral("20.06.2025"));
    // January and February 5 000 each, due by law on 10.02 and 10.03.2025; a statement's
    // line paying 5 000 on 01.04.2025 for February.
    PasteIntoTable(QStringLiteral("01.2025\t5 000,00\r\n02.2025\t5 000,00\r\n"));
    // The account number stands right before the sum, and spaces also group digits, so «1234 5
    // 000,00» could be misread as one number. The checks below want 5 000,00 and the month
    // February taken from its name.
    PasteIntoTable(QStringLiteral("01.04.2025 П/п 41 Оплата ЖКУ за февраль 2025 г., л/с 1234 5 000,00\r\n"));
    TPaymentsModel *model = price->Payments();
    QCOMPARE(model->Faults(), 0);
    QCOMPARE(model->index(2, TPaymentsModel::ForColumn).data().toString(), QStringLiteral("02.2025"));
    QCOMPARE(model->index(2, TPaymentsModel::SumColumn).data().toString(), QStringLiteral("5 000,00"));
    // January is late from 11.02 to 20.06.2025, 130 days: 30 are free, 60 count at 1/300 and 40 at
    // 1/130 of the rate. That gives 475 × 0,50769 = 241,15. February's 5 000 was paid on day 22 of
    // its delay and adds nothing.
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    // February paid within its free days; January unpaid: 5 000 × 9,5 % × (60 ÷ 300 + 40 ÷ 130).
    QCOMPARE(Label("lblTotal"), QStringLiteral("Итого пени: 241,15\u00a0руб."));
    // A lambda, not a stored string, because each edit below replaces the outcome and the notes
    // must be read afresh.
    const auto notes = [&] { return price->Outcome().Sheet.Notes.join(QLatin1Char(' ')); };
    QVERIFY2(!notes().contains(QStringLiteral("самое старое")), qPrintable(notes()));
    bool counted = false;
    for (const auto &[name, value] : price->Outcome().Sheet.Facts)
        counted = counted || (name == QStringLiteral("Оплачено") && value.contains(QStringLiteral("с указанием месяца: 1")));
    QVERIFY(counted);
    // The month erased: the payment goes to January, and the sheet says that order was the program's.
    TypeIntoCell(2, TPaymentsModel::ForColumn, QString());
    QCOMPARE(model->Rows()[2].For, QString());
    // January is now paid on day 50 of its delay: 20 chargeable days, 475 × 20 ÷ 300 = 31,67.
    // February runs 102 days: 475 × (60 ÷ 300 + 12 ÷ 130) = 138,85. Together they make 170,51.
    QCOMPARE(Label("lblTotal"), QStringLiteral("Итого пени: 170,51\u00a0руб."));
    QVERIFY2(notes().contains(QStringLiteral("Оплата без указания месяца отнесена на самое старое")), qPrintable(notes()));
    // A month with no charge, or a day in place of a month: the row says so and stays out.
    TypeIntoCell(2, TPaymentsModel::ForColumn, QStringLiteral("за март 2025"));
    QVERIFY2(model->Checked()[2].Fault.contains(QStringLiteral("за 03.2025 нет начисления")), qPrintable(model->Checked()[2].Fault));
    QVERIFY(Label("lblPaymentsNote").contains(QStringLiteral("Строк с ошибкой: 1")));
    QVERIFY(model->index(2, TPaymentsModel::CheckColumn).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("нет начисления")));
    TypeIntoCell(2, TPaymentsModel::ForColumn, QStringLiteral("01.02.2025"));
    // In a payment's row this column takes a month, so a full day is a fault. In a charge's row
    // the same column takes the due day and a month is the fault, as
    // housingChargeWithItsOwnDueDate checks.
    QVERIFY(model->Checked()[2].Fault.contains(QStringLiteral("не месяц")));
    // More than the month named: the rest goes on to January, and the sheet says so of that rest alone.
    TypeIntoCell(2, TPaymentsModel::ForColumn, QStringLiteral("02.2025"));
    // February takes 5 000 of the 7 000 and the other 2 000 goes to January.
    TypeIntoCell(2, TPaymentsModel::SumColumn, QStringLiteral("7 000"));
    QCOMPARE(model->Faults(), 0);
    QVERIFY2(notes().contains(QStringLiteral("Оплата сверх начисления названного в ней месяца")), qPrintable(notes()));
    QVERIFY(!notes().contains(QStringLiteral("без указания месяца")));
    // Kept as text so that the reopened window can be held to the same total once the computation
    // day is typed again.
    const QString total = Label("lblTotal");
    // Kept between runs with the rest of the row; the computation day is today's again.
    price->FlushSettings();
    QCOMPARE(CloseWindow(), QString());
    OpenWindow();
    QVERIFY(Open());
    QCOMPARE(price->Payments()->Rows()[2].For, QStringLiteral("02.2025"));
    Retype("edtTo", QStringLiteral("20.06.2025"));
    QCOMPARE(Label("lblTotal"), total);
}

void TestPriceWindow::housingChargeWithItsOwnDueDate()
{
    QVERIFY(Open());
    on<QComboBox>("cmbKind")->setCurrentIndex(2);
    Retype("edtTo", QStringLiteral("30.06.2026"));
    // February 2026: whether it is due on 10 or 15 March is not settled, so the person gives the day.
    PasteIntoTable(QStringLiteral("02.2026\t1 500,00\r\n"));
    QVERIFY(!price->Outcome().Ready);
    // Rows are numbered from 1 in messages, while the model counts them from 0.
    QVERIFY2(Label("lblHeld").contains(QStringLiteral("впишите его в столбец «За месяц / срок» строки 1")), qPrintable(Label("lblHeld")));
    TypeIntoCell(0, TPaymentsModel::ForColumn, QStringLiteral("16.03.2026"));
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    // Delay starts on the day after the due day that was typed in.
    QCOMPARE(PeriodRow(0).at(0), QStringLiteral("17.03.2026"));
    QVERIFY(PeriodRow(0).at(7).contains(QStringLiteral("дни 1–30")));
    // A charge pasted with its own day, earlier than the law's 10.02.2026 would not be: 20.02.2026.
    PasteIntoTable(QStringLiteral("01.2026\t1 000,00\t20.02.2026\r\n"));
    // January is sorted above February although it was pasted later, so February's charge is row 1
    // of the model from here on.
    QCOMPARE(price->Payments()->Rows()[0].For, QStringLiteral("20.02.2026"));
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    QStringList januaryStarts;
    for (int r = 0; r < PeriodRows(); ++r)
        if (PeriodRow(r).at(7).startsWith(QStringLiteral("за 01.2026")))
            januaryStarts << PeriodRow(r).at(0);
    // value(0) gives an empty string when no January row was found, so the comparison fails
    // cleanly where an index would go out of range.
    QCOMPARE(januaryStarts.value(0), QStringLiteral("21.02.2026"));
    const QString notes = price->Outcome().Sheet.Notes.join(QLatin1Char(' '));
    QVERIFY2(notes.contains(QStringLiteral("Срок оплаты указан пользователем: за 01.2026 — 20.02.2026; за 02.2026 — 16.03.2026.")),
             qPrintable(notes));
    // Both charges have a day given by the person, so a note about days set by law would be
    // untrue.
    QVERIFY(!notes.contains(QStringLiteral("по закону")));
    // A computation day before a charge's day: held, naming the charge and its row.
    Retype("edtTo", QStringLiteral("15.03.2026"));
    // The computation day, 15.03, is one day before February's due day, so that charge cannot be
    // late yet. «Строка 2» is the model's row 1.
    QVERIFY2(Label("lblHeld").contains(QStringLiteral("Начисление за 02.2026 (строка 2): срок оплаты 16.03.2026 позже даты расчёта")),
             qPrintable(Label("lblHeld")));
    // Not a day: the row says so.
    TypeIntoCell(1, TPaymentsModel::ForColumn, QStringLiteral("03.2026"));
    QVERIFY(price->Payments()->Checked()[1].Fault.contains(QStringLiteral("срок оплаты начисления — не дата")));
}

void TestPriceWindow::housingDaysAfter2026TakeAStatedRule()
{
    QVERIFY(Open());
    on<QComboBox>("cmbKind")->setCurrentIndex(2);
    Retype("edtTo", QStringLiteral("31.01.2027"));
    PasteIntoTable(QStringLiteral("09.2026\t5 000,00\r\n"));
    // The last known rate stated to hold on: what is left is the rule, which nobody has set.
    QTest::mouseClick(on<QCheckBox>("chkRateHeld"), Qt::LeftButton);
    // Settling the missing rates first leaves the absent rule as the one reason for holding back,
    // so the message can be checked for it.
    Retype("edtRateHeldTo", QStringLiteral("31.01.2027"));
    QVERIFY(!price->Outcome().Ready);
    QVERIFY2(Label("lblHeld").contains(QStringLiteral("после 31.12.2026 не установлено"))
                 && Label("lblHeld").contains(QStringLiteral("выберите его")),
             qPrintable(Label("lblHeld")));
    auto *rule = on<QComboBox>("cmbAfter2026");
    QVERIFY(rule->isVisibleTo(price));
    rule->setFocus();
    QTest::keyClick(rule, Qt::Key_Down);
    QTest::keyClick(rule, Qt::Key_Down);
    // Two presses of Down ending at index 2 also show that the list stood at its first item, with
    // no rule chosen for the person beforehand.
    QCOMPARE(rule->currentIndex(), 2);
    QVERIFY2(price->Outcome().Ready, qPrintable(price->Outcome().Held));
    bool into2027 = false;
    // Looks for a row that ends in 2027, since a result could be ready and yet stop at the end of
    // 2026.
    for (int r = 0; r < PeriodRows(); ++r)
        into2027 = into2027 || PeriodRow(r).at(1).endsWith(QStringLiteral(".2027"));
    QVERIFY(into2027);
    const QString notes = price->Outcome().Sheet.Notes.join(QLatin1Char(' '));
    QVERIFY2(notes.contains(QStringLiteral("применено указанное пользователем: меньшая из 9,5 %")), qPrintable(notes));
    // Kept between runs.
    price->FlushSettings();
    QCOMPARE(CloseWindow(), QString());
    OpenWindow();
    QVERIFY(Open());
    QCOMPARE(on<QComboBox>("cmbAfter2026")->currentIndex(), 2);
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// after it because a Q_OBJECT class defined in a .cpp file has no header through which its
// meta-object code could be built.
QTEST_MAIN(TestPriceWindow)
#include "tst_pricewindow.moc"
