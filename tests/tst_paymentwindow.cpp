// The payment window through its real widgets, opened from the real main
// window: the court's requisites pasted in every label style, a slipped digit
// and its correction by hand, what holds the QR code back, saved courts and
// the payer across a restart, a damaged saved court, the QR code as a reader
// sees it on screen, the receipt and the payment order written and read back,
// a failed save; the filings window's «Оплатить…» and its sheet's second page.

#include "FilingsWindowHarness.h"
#include "PopplerTools.h"
#include "QrDecode.h"

#include "paywindow/PaymentOpener.h"
#include "paywindow/QrView.h"
#include "paywindow/uPayment.h"
#include "payments/BankClientFile.h"
#include "payments/PaymentQrText.h"
#include "payments/TextDecoding.h"
#include "controls/SaveFileDialog.h"
#include "settings/ZelvSettings.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The fixtures come in different encodings, so the bytes go through DecodeText before they are
// pasted. A file that cannot be opened ends the run.
QString Fixture(const char *name)
{
    QFile file(QStringLiteral(PROJECT_SOURCE_DIR_PATH "/tests/fixtures/requisites/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", name);
    return DecodeText(file.readAll()).Text;
}

// The name a screen reader would be given for the widget, or an empty string if the widget has no
// accessible interface.
QString Spoken(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The fields of the example block of the fact sheet, normalised.
const QString PayeeName = QStringLiteral("Казначейство России (ФНС России)");
const QString Account = QStringLiteral("03100643000000018500");
const QString Treasury = QStringLiteral("40102810445370000059");
const QString Cbc = QStringLiteral("18210803010011050110");
const QString Oktmo = QStringLiteral("45382000");

// The endings of the control names: "INN" stands for the field edtPayeeINN and the label
// lblPayeeINNMark. Tests build the names from these, so an entry must match the window's object
// names exactly.
const char *const PayeeKeys[] = {"Name", "INN", "KPP", "BankName", "BIC", "PersonalAcc", "CorrespAcc", "CBC", "OKTMO"};

} // namespace

// Drives the payment window with keys, clicks and the clipboard. The harness supplies the main
// window and the filings window; init gives each test a fresh main window with no settings file,
// OpenPayment or the test itself sets pay, and on() then finds controls in it by object name.
// Results are read from the widgets, from the window's Draft and Outcome, and from the files it
// writes.
class TestPaymentWindow : public QObject, TFilingsWindowHarness {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests; if the harness cannot start, Qt Test runs none of them.
    void initTestCase() { QVERIFY(StartHarness()); }
    void init();
    void cleanup();

    void opensFromScreenOneWithSumAndPurpose();
    void payerKindGoesWithTheSum();
    void saveDialogProposesTheSumAndTheDay();
    void appealOrCassationAsksWhichIsPaid_data();
    void appealOrCassationAsksWhichIsPaid();
    void everyPasteStyleFillsTheFields_data();
    void everyPasteStyleFillsTheFields();
    void slippedDigitWithholdsTheCodeUntilCorrected_data();
    void slippedDigitWithholdsTheCodeUntilCorrected();
    void twoCandidatesAreNamedNotChosen();
    void buttonsThatCannotActAreDisabledAndSayWhy();
    void newPasteEmptiesWhatItDoesNotFill();
    void correctionReachesThePasteBox();
    void bothPayerModesFitWithNothingClipped_data();
    void bothPayerModesFitWithNothingClipped();
    void indicatorsParagraphFoldsToOneLine();
    void purposeNamesTheSavedCourt();
    void purposeShowsTheCodesLimit();
    void codeOnScreenDecodesToTheFields();
    void copiedAndSavedCodesDecode();
    void receiptPdfCarriesTheRequisitesAndCodes();
    void organisationSavesItsPaymentOrder();
    void failedSaveShowsOneBoxAndKeepsTheInput();
    void savedCourtAndPayerSurviveARestart();
    void damagedSavedCourtIsSkippedWithOneMessage();
    void accessibleNamesTabOrderAndEscape();
    void filingsWindowPaysAndItsSheetCarriesThePayment();
    void mainWindowOutsideTheButtonsUnchanged();

private:
    TfrmPayment *OpenPayment(const char *button = "btnCalc1NowPay");
    void Paste(QWidget *field, const QString &text);
    void Retype(const QString &edit, const QString &text);
    // The mark beside a payee field: «✓» when the value passes, a message when it does not, and an
    // empty text before anything is pasted. The key must belong to a field that has such a label,
    // and pay must be set.
    QString Mark(const QString &key) { return pay->findChild<QLabel *>(QStringLiteral("lblPayee") + key + QStringLiteral("Mark"))->text(); }
    // Finds a control by object name and by type. A wrong name ends the run with that name in the
    // output, so callers can use the pointer without checking it.
    template <class T = QWidget> T *on(const QString &name)
    {
        T *control = pay->findChild<T *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    template <class T = QWidget> T *on(const char *name) { return on<T>(QString::fromLatin1(name)); }
    // A ready payment of the fact sheet's court: block pasted, sum typed.
    void MakeReady(const QString &sum = QStringLiteral("11500"));

    // Null until a test opens the window. Mark and on() go through it, so they cannot be used
    // before that.
    TfrmPayment *pay = nullptr;
};

void TestPaymentWindow::init()
{
    // The file has to go before the main window opens; otherwise courts and a payer saved by an
    // earlier test would appear in this one.
    QFile::remove(TZelvSettings::FilePath());
    OpenWindow();
    pay = nullptr;
}

void TestPaymentWindow::cleanup()
{
    pay = nullptr;
    // CloseWindow returns a text when something happened that the test did not expect, and that
    // text becomes the failure.
    const QString unexpected = CloseWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

// Clicks the pay button of a screen and picks up the window that opens. It waits for the window to
// become active because the tests go on to send keys and look at the focus. If no window opened it
// returns null, which the callers turn into a failure.
TfrmPayment *TestPaymentWindow::OpenPayment(const char *button)
{
    QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    pay = OpenedPaymentWindow(window.get());
    if (pay && !QTest::qWaitFor([this] { return QApplication::activeWindow() == pay; }))
        qWarning("the payment window did not become active");
    return pay;
}

// Goes through the real clipboard and Ctrl+V, so the window's own handling of a paste is run. The
// text goes in at the cursor and replaces just the selection; a test that wants to replace the
// whole box selects everything first.
void TestPaymentWindow::Paste(QWidget *field, const QString &text)
{
    field->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Empties the field with a key and types the new text, so the window sees an edit by the user,
// including the moment when the field is empty, and not a value set by the program.
void TestPaymentWindow::Retype(const QString &edit, const QString &text)
{
    auto *field = on<QLineEdit>(edit);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    Type(field, text);
}

// The window starts with the payer kind of the computation, whatever it showed
// before; switched to a kind that owes another sum, it says what that kind owes.
void TestPaymentWindow::payerKindGoesWithTheSum()
{
    // First an organisation's claim from screen 1: the window is an organisation's.
    find<QComboBox>("cmbCalc1Drawee")->setCurrentIndex(1);
    // A claim for a sum of money has one scale for both kinds of payer, which is why switching the
    // kind below brings up no note.
    Type(find<QLineEdit>("edtCalc1Amount"), QStringLiteral("250000"));
    QVERIFY(OpenPayment());
    QVERIFY(on<QRadioButton>("rbtOrganisation")->isChecked());
    // The same scale for both kinds: nothing to say.
    on<QRadioButton>("rbtPerson")->setChecked(true);
    QVERIFY(!on<QLabel>("lblPayerKindNote")->isVisibleTo(pay));
    on<QRadioButton>("rbtOrganisation")->setChecked(true);

    // Then a person's non-property claim from the filings window.
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("неимущественного")));
    QTest::mouseClick(in<QPushButton>("btnPay"), Qt::LeftButton);
    // The second computation reuses the window that is already there instead of opening another.
    QCOMPARE(OpenedPaymentWindow(window.get()), pay);
    // The window was left on the organisation; the new computation is for a person, and its kind
    // replaces the one shown.
    QVERIFY(on<QRadioButton>("rbtPerson")->isChecked());
    // The sum is grouped with no-break spaces, which are turned into plain ones so that it can be
    // compared with a readable literal.
    QCOMPARE(on<QLineEdit>("edtSum")->text().replace(QChar(0x00A0), QLatin1Char(' ')), QStringLiteral("3 000"));
    QVERIFY(!on<QLabel>("lblPayerKindNote")->isVisibleTo(pay));
    // Switched to an organisation: the window says what an organisation owes.
    QTest::mouseClick(on<QRadioButton>("rbtOrganisation"), Qt::LeftButton);
    auto *note = on<QLabel>("lblPayerKindNote");
    QVERIFY(note->isVisibleTo(pay));
    // The field holds 3 000, computed for a person. The note names the 20 000 an organisation
    // owes, with its article, and leaves the checking of the sum to the user.
    QCOMPARE(note->text().replace(QChar(0x00A0), QLatin1Char(' ')),
             QStringLiteral("Сумма рассчитана для физического лица (и ИП). Для организации пошлина — 20 000 руб. "
                            "(пп. 3 п. 1 ст. 333.19 НК РФ): проверьте сумму. Индивидуальный предприниматель платит "
                            "как физическое лицо; реквизиты организации нужны ему только для платёжного поручения."));
    // The whole note must also reach a screen reader, not just the name of a label.
    QCOMPARE(note->accessibleName(), note->text());
    QTest::mouseClick(on<QRadioButton>("rbtPerson"), Qt::LeftButton);
    QVERIFY(!note->isVisibleTo(pay));
}

// The real save dialog of the QR code: in Russian, named by the sum and the
// day, in the folder of the last save.
void TestPaymentWindow::saveDialogProposesTheSumAndTheDay()
{
    MakeReady(QStringLiteral("11 500,50"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // This takes the path of a file, and the folder it lies in is the one the next dialog opens
    // in; the file need not exist.
    RememberSaveFolder(folder.filePath(QStringLiteral("прошлый.png")));
    QString proposed, cancel;
    // Has to be set before the click: the dialog is modal, so the click does not return until it
    // is closed. The timer fires inside the dialog's own event loop, reads what is proposed and
    // closes it. The captured locals are still alive then, because the function is waiting in the
    // click.
    QTimer::singleShot(50, pay, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // With no dialog on screen the strings stay empty, and the comparison after the click
        // reports it.
        if (!dialog)
            return;
        proposed = dialog->selectedFiles().value(0);
        cancel = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(on<QPushButton>("btnSaveQr"), Qt::LeftButton);
    // The sum typed as "11 500,50" appears in the name as "11500,50", without the grouping space,
    // followed by today's date.
    QCOMPARE(proposed, folder.filePath(QStringLiteral("QR-код госпошлины, 11500,50 руб., ")
                                       + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".png")));
    QCOMPARE(cancel, QStringLiteral("Отмена"));
    QVERIFY(QDir(folder.path()).isEmpty()); // cancelled: nothing written
}

void TestPaymentWindow::appealOrCassationAsksWhichIsPaid_data()
{
    // Both numbers are positions: court is the entry of the court box, and pick is the action of
    // the menu, 0 for the appeal and 1 for the cassation.
    QTest::addColumn<int>("court");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("purpose");
    QTest::addColumn<QString>("organisation"); // what the note says an organisation owes
    QTest::newRow("appeal") << 0 << 0 << "3 000" << "Государственная пошлина за подачу апелляционной жалобы в суд общей юрисдикции"
                            << "пошлина — 15 000 руб. (пп. 19 п. 1 ст. 333.19 НК РФ)";
    QTest::newRow("cassation") << 0 << 1 << "5 000" << "Государственная пошлина за подачу кассационной жалобы в суд общей юрисдикции"
                               << "пошлина — 20 000 руб. (пп. 20 п. 1 ст. 333.19 НК РФ)";
    QTest::newRow("arbitration cassation") << 1 << 1 << "20 000" << "Государственная пошлина за подачу кассационной жалобы в арбитражный суд"
                                           << "пошлина — 50 000 руб. (пп. 20 п. 1 ст. 333.21 НК РФ)";
}

// Under «Апелляция или кассация» the block holds two figures: «Оплатить…» asks
// which one is paid, and only that one reaches the window.
void TestPaymentWindow::appealOrCassationAsksWhichIsPaid()
{
    QFETCH(int, court);
    QFETCH(int, pick);
    QFETCH(QString, sum);
    find<QComboBox>("cmbCalc1Court")->setCurrentIndex(court);
    find<QComboBox>("cmbCalc1Instance")->setCurrentIndex(1);
    auto *button = find<QPushButton>("btnCalc1NowPay");
    QTest::mouseClick(button, Qt::LeftButton);
    // The click must open no payment window yet, because which of the two sums is meant is still
    // unknown.
    QVERIFY(!OpenedPaymentWindow(window.get()));
    // The menu is a child of the button and is found by its object name; it has to be on screen
    // before its actions are used.
    auto *menu = button->findChild<QMenu *>(QStringLiteral("mnuPaymentChoice"));
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QVERIFY(actions[0]->text().startsWith(QStringLiteral("Апелляционная жалоба — ")));
    QVERIFY(actions[1]->text().startsWith(QStringLiteral("Кассационная жалоба — ")));
    actions[pick]->trigger();
    // This path goes through the menu and not through OpenPayment, so pay is set here; on() needs
    // it from the next lines on.
    pay = OpenedPaymentWindow(window.get());
    QVERIFY(pay);
    QCOMPARE(on<QLineEdit>("edtSum")->text().replace(QChar(0x00A0), QLatin1Char(' ')), sum);
    QVERIFY(pay->Outcome().SumKopecks.has_value());
    // QTEST compares with the value of the "purpose" column in the current row, so that column
    // needs no QFETCH.
    QTEST(on<QPlainTextEdit>("memoPurpose")->toPlainText(), "purpose");
    QVERIFY(on<QRadioButton>("rbtPerson")->isChecked());
    QTest::mouseClick(on<QRadioButton>("rbtOrganisation"), Qt::LeftButton);
    QFETCH(QString, organisation);
    const QString note = on<QLabel>("lblPayerKindNote")->text().replace(QChar(0x00A0), QLatin1Char(' '));
    // The colon after the expected text is part of the match, so the sum and its article must be
    // followed by the request to check, with nothing in between.
    QVERIFY2(note.contains(QStringLiteral("Для организации ") + organisation + QLatin1Char(':')), qPrintable(note));
}

// Brings the window to the state in which a code can be made: duty computed, court pasted, sum
// typed. The closing check on Ready names the field that holds the code back, so a failure here is
// not mistaken for a fault in what the test goes on to do.
void TestPaymentWindow::MakeReady(const QString &sum)
{
    QVERIFY(OpenPayment());
    Paste(on("memoPayee"), Fixture("slash-cp1251.txt"));
    Retype(QStringLiteral("edtSum"), sum);
    QVERIFY2(pay->Outcome().Ready(), qPrintable(pay->Outcome().HeldBack));
}

void TestPaymentWindow::opensFromScreenOneWithSumAndPurpose()
{
    auto *button = find<QPushButton>("btnCalc1NowPay");
    // The tooltip must spell the shortcut the way the platform writes it, hence the native text.
    QVERIFY(button->toolTip().contains(PaymentShortcut().toString(QKeySequence::NativeText)));
    QVERIFY(!OpenedPaymentWindow(window.get())); // built when first opened
    Type(find<QLineEdit>("edtCalc1Amount"), QStringLiteral("250000"));
    QVERIFY(OpenPayment());
    // The sum the block shows, read as kopecks.
    QCOMPARE(on<QLineEdit>("edtSum")->text(), text("lblCalc1Now"));
    QVERIFY(pay->Outcome().SumKopecks.value_or(0) > 0);
    // Kept to compare with the sum of the larger claim at the end of the test.
    const qint64 first = *pay->Outcome().SumKopecks;
    QVERIFY2(on<QPlainTextEdit>("memoPurpose")->toPlainText().startsWith(QStringLiteral("Государственная пошлина за подачу искового заявления в ")),
             qPrintable(on<QPlainTextEdit>("memoPurpose")->toPlainText()));
    // A new court: the paste field has the keyboard, and nothing is offered yet.
    QCOMPARE(QApplication::focusWidget(), on("memoPayee"));
    // The sum is there but the court is not, so the receipt stays disabled, the code is empty and
    // the reason is shown in the label.
    QVERIFY(!on<QPushButton>("btnSaveReceipt")->isEnabled());
    QVERIFY(pay->QrMatrix().Empty());
    QVERIFY(on<QLabel>("lblHeldBack")->text().contains(QStringLiteral("Реквизиты суда не введены")));
    QCOMPARE(Mark(QStringLiteral("PersonalAcc")), QString()); // nothing marked missing before a paste

    // The shortcut from screen 1 brings the same window back with the new sum.
    pay->hide();
    QTest::qWait(50); // the system's word that the window went
    // The shortcut belongs to the main window, which must be active, with the focus in it, before
    // the keys are sent.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    find<QLineEdit>("edtCalc1Amount")->setFocus();
    QCOMPARE(QApplication::focusWidget(), find<QWidget>("edtCalc1Amount"));
    // One more digit makes the claim of 250000 larger, so the duty brought by the shortcut must be
    // higher than the first one.
    Type(find<QLineEdit>("edtCalc1Amount"), QStringLiteral("0"));
    QTest::keyClick(find<QLineEdit>("edtCalc1Amount"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(pay->isVisible());
    // The hidden window is shown again and not built anew, so pay stays valid across the hiding.
    QCOMPARE(OpenedPaymentWindow(window.get()), pay);
    QCOMPARE(on<QLineEdit>("edtSum")->text(), text("lblCalc1Now"));
    QVERIFY(pay->Outcome().SumKopecks.value_or(0) > first);
}

void TestPaymentWindow::everyPasteStyleFillsTheFields_data()
{
    QTest::addColumn<QString>("fixture");
    // The fixtures describe the same court in different layouts and encodings, which is why one
    // set of expected values serves for all the rows.
    for (const char *name : {"court-block.txt", "grouped-tabs-cp1251.txt", "official-labels.txt", "one-line.txt",
                             "slash-cp1251.txt", "unlabelled-bom.txt"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestPaymentWindow::everyPasteStyleFillsTheFields()
{
    QFETCH(QString, fixture);
    QVERIFY(OpenPayment());
    // The sum goes in first, so the paste is the last thing missing, and the code must appear as
    // its direct result.
    Retype(QStringLiteral("edtSum"), QStringLiteral("11500"));
    QVERIFY(pay->QrMatrix().Empty());
    Paste(on("memoPayee"), Fixture(fixture.toLatin1().constData()));
    const TRequisites &payee = pay->Draft().Payee;
    QCOMPARE(payee.Value(TRequisiteField::Name), PayeeName);
    QCOMPARE(payee.Value(TRequisiteField::INN), QStringLiteral("7727406020"));
    QCOMPARE(payee.Value(TRequisiteField::KPP), QStringLiteral("770801001"));
    QCOMPARE(payee.Value(TRequisiteField::BIC), QStringLiteral("017003983"));
    QCOMPARE(payee.Value(TRequisiteField::PersonalAcc), Account);
    QCOMPARE(payee.Value(TRequisiteField::CorrespAcc), Treasury);
    QCOMPARE(payee.Value(TRequisiteField::CBC), Cbc);
    QCOMPARE(payee.Value(TRequisiteField::OKTMO), Oktmo);
    for (const char *key : PayeeKeys) {
        const QString mark = Mark(QString::fromLatin1(key));
        // The bank's name is longer than the code holds: a warning, not a fault.
        if (QLatin1String(key) == QLatin1String("BankName"))
            QVERIFY2(mark == QStringLiteral("✓") || mark.contains(QStringLiteral("45")), qPrintable(mark));
        else
            QVERIFY2(mark == QStringLiteral("✓"), qPrintable(QString::fromLatin1(key) + QStringLiteral(": ") + mark));
    }
    QVERIFY2(pay->Outcome().Ready(), qPrintable(pay->Outcome().HeldBack));
    QVERIFY(!pay->QrMatrix().Empty());
    QVERIFY(on<QPushButton>("btnSaveReceipt")->isEnabled());
    QVERIFY(on<QLabel>("lblHeldBack")->text().isEmpty());
    // The first form looks for no-break spaces in every gap; the second levels all the spaces
    // first, so the line passes whichever sort of space separates the words.
    QVERIFY(on<QLabel>("lblCheck")->text().contains(QStringLiteral("11 500 руб. 00 коп.").replace(QLatin1Char(' '), QChar(0x00A0)))
            || on<QLabel>("lblCheck")->text().replace(QChar(0x00A0), QLatin1Char(' ')).contains(QStringLiteral("11 500 руб. 00 коп.")));
}

void TestPaymentWindow::slippedDigitWithholdsTheCodeUntilCorrected_data()
{
    // The slipped and right values differ in a digit or in length. Title is a piece of text that a
    // mark must show beside the wrong value; where it repeats the number, the test does not ask
    // for the field's name.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("slipped");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("title"); // the field's name in the message
    // The last digit of an ИНН is a check digit. For 772740602 the weighted sum is 143, which
    // leaves 0 when divided by 11, so the number must end in 0 and the 1 is found out.
    QTest::newRow("ИНН") << "INN" << "7727406021" << "7727406020" << "ИНН";
    QTest::newRow("ЕКС") << "CorrespAcc" << "40102810445370000058" << "40102810445370000059" << "40102810445370000058";
    // The ЕКС's key takes the БИК's digits 5–6.
    QTest::newRow("БИК against the ЕКС") << "BIC" << "017013983" << "017003983" << "017013983";
    QTest::newRow("КБК of 19 digits") << "CBC" << "1821080301001105011" << "18210803010011050110" << "КБК";
    QTest::newRow("ОКТМО of 9 digits") << "OKTMO" << "453820001" << "45382000" << "ОКТМО";
    QTest::newRow("treasury account not 03") << "PersonalAcc" << "04100643000000018500" << "03100643000000018500" << "04100643000000018500";
}

void TestPaymentWindow::slippedDigitWithholdsTheCodeUntilCorrected()
{
    QFETCH(QString, key);
    QFETCH(QString, slipped);
    QFETCH(QString, right);
    QFETCH(QString, title);
    MakeReady();
    // The code has to be there before the slip; otherwise its absence afterwards would prove
    // nothing.
    QVERIFY(!pay->QrMatrix().Empty());
    const QString edit = QStringLiteral("edtPayee") + key;
    Retype(edit, slipped);
    // The faulty value named where it is and where the code should be.
    QString anyMark;
    // The marks of all the fields are gathered, because a slip need not be reported beside the
    // field it was made in: a wrong БИК also breaks the key of the treasury account.
    for (const char *k : PayeeKeys)
        if (Mark(QString::fromLatin1(k)) != QStringLiteral("✓"))
            anyMark += Mark(QString::fromLatin1(k));
    QVERIFY2(anyMark.contains(slipped) && anyMark.contains(title), qPrintable(anyMark));
    QVERIFY(pay->QrMatrix().Empty());
    QVERIFY(!pay->Outcome().Ready());
    for (const char *button : {"btnCopyQr", "btnSaveQr", "btnPrintReceipt", "btnSaveReceipt"})
        QVERIFY2(!on<QPushButton>(button)->isEnabled(), button);
    const QString held = on<QLabel>("lblHeldBack")->text();
    QVERIFY2(held.contains(slipped), qPrintable(held));
    // The reason must be heard as well as seen, with the wrong value in it.
    QVERIFY(Spoken(on("lblHeldBack")).contains(slipped));
    // Each key checks again: the correction typed by hand brings the code back.
    Retype(edit, right);
    QCOMPARE(Mark(key), QStringLiteral("✓"));
    QVERIFY2(pay->Outcome().Ready(), qPrintable(pay->Outcome().HeldBack));
    QVERIFY(!pay->QrMatrix().Empty());
    QVERIFY(on<QPushButton>("btnSaveReceipt")->isEnabled());
}

void TestPaymentWindow::twoCandidatesAreNamedNotChosen()
{
    QVERIFY(OpenPayment());
    QString text = Fixture("slash-cp1251.txt");
    // Adds a second account that differs from the first in its last digit, so the text now holds
    // two answers for one field.
    text += QStringLiteral("\nр/с 03100643000000018501\n");
    Paste(on("memoPayee"), text);
    const QString mark = Mark(QStringLiteral("PersonalAcc"));
    QVERIFY2(mark.contains(QStringLiteral("03100643000000018500")) && mark.contains(QStringLiteral("03100643000000018501")),
             qPrintable(mark));
    // The field is left empty and the mark shows both numbers, since a guess could send the money
    // to the wrong account.
    QVERIFY(on<QLineEdit>("edtPayeePersonalAcc")->text().isEmpty());
    // With the sum filled in, the unsettled account is what still keeps the window from being
    // ready.
    Retype(QStringLiteral("edtSum"), QStringLiteral("100"));
    QVERIFY(!pay->Outcome().Ready());
    // Typing the right one settles it.
    Retype(QStringLiteral("edtPayeePersonalAcc"), Account);
    QVERIFY2(pay->Outcome().Ready(), qPrintable(pay->Outcome().HeldBack));
}

void TestPaymentWindow::purposeShowsTheCodesLimit()
{
    MakeReady();
    auto *purpose = on<QPlainTextEdit>("memoPurpose");
    purpose->setFocus();
    purpose->selectAll();
    QTest::keyClick(purpose, Qt::Key_Backspace);
    // The court and the sum are still in place here, so the empty purpose by itself is enough to
    // withhold the code.
    QVERIFY(!pay->Outcome().Ready());
    QVERIFY(on<QLabel>("lblHeldBack")->text().contains(QStringLiteral("Назначение")));
    Type(purpose, QStringLiteral("Duty"));
    QVERIFY(on<QLabel>("lblPurposeLength")->text().startsWith(QStringLiteral("4 из 210")));
    // Adds 210 characters to the 4 already there. The counter shows the true length, 214, and says
    // that the code will carry a shortened text; the field itself keeps what was typed.
    Type(purpose, QString(210, QLatin1Char('x')));
    QVERIFY(on<QLabel>("lblPurposeLength")->text().startsWith(QStringLiteral("214 из 210")));
    QVERIFY(on<QLabel>("lblPurposeLength")->text().contains(QStringLiteral("сокращено")));
}

void TestPaymentWindow::codeOnScreenDecodesToTheFields()
{
    MakeReady(QStringLiteral("11 500,50"));
    auto *view = on<TQrView>("qrvCode");
    QVERIFY(view->width() >= TQrView::MinimumSide && view->height() >= TQrView::MinimumSide);
    // Whole pixels a module, the quiet zone included in the square.
    const int modules = pay->QrMatrix().Size + 8;
    // The side is measured in device pixels and must divide evenly by the modules. A code of 57
    // modules has 65 with its margins: a side of 260 gives 4 pixels each, while 270 would leave 10
    // over and blur the edges or make the modules uneven.
    QCOMPARE(qRound(view->width() * view->devicePixelRatioF()) % modules, 0);
    // Reads the code from the pixels the widget draws, as a phone would, and not from the matrix
    // behind it.
    const QList<QByteArray> codes = DecodeQrCodes(view->grab().toImage());
    QCOMPARE(codes.size(), 1);
    const TParsedPaymentQr qr = ParsePaymentQrText(QString::fromUtf8(codes.first()));
    QVERIFY2(qr.Error.isEmpty(), qPrintable(qr.Error));
    QCOMPARE(qr.Value(QStringLiteral("Name")), PayeeName);
    QCOMPARE(qr.Value(QStringLiteral("PersonalAcc")), Account);
    QCOMPARE(qr.Value(QStringLiteral("CorrespAcc")), Treasury);
    QCOMPARE(qr.Value(QStringLiteral("CBC")), Cbc);
    QCOMPARE(qr.Value(QStringLiteral("OKTMO")), Oktmo);
    QCOMPARE(qr.Value(QStringLiteral("Sum")), QStringLiteral("1150050"));
    // The separate fields above make a failure easy to read; this line holds the whole text to the
    // one the window composed.
    QCOMPARE(QString::fromUtf8(codes.first()), pay->Outcome().Qr.Text);
}

// The copied image and the saved PNG read back as the window's code; the SVG is one.
void TestPaymentWindow::copiedAndSavedCodesDecode()
{
    MakeReady();
    const QString expected = pay->Outcome().Qr.Text;
    // The clipboard still holds the requisites pasted by MakeReady; emptying it makes sure that
    // the image read below comes from the button.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(on<QPushButton>("btnCopyQr"), Qt::LeftButton);
    const QList<QByteArray> copied = DecodeQrCodes(QGuiApplication::clipboard()->image());
    QCOMPARE(copied.size(), 1);
    QCOMPARE(QString::fromUtf8(copied.first()), expected);

    QTemporaryDir dir;
    for (const QString name : {QStringLiteral("code.png"), QStringLiteral("code.svg")}) {
        const QString path = dir.filePath(name);
        // Stands in for the save dialog and answers with the path. The lambda refers to this
        // round's path, so it is set again in each round before the click.
        pay->ChooseFile = [&](const QString &, const QString &, const QString &) { return path; };
        QTest::mouseClick(on<QPushButton>("btnSaveQr"), Qt::LeftButton);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QByteArray bytes = file.readAll();
        // One button writes both formats, chosen by the ending of the file name. The SVG is
        // checked for its tag, and the PNG is decoded.
        if (name.endsWith(QLatin1String(".svg"))) {
            QVERIFY(bytes.contains("<svg"));
        } else {
            const QList<QByteArray> saved = DecodeQrCodes(QImage::fromData(bytes, "PNG"));
            QCOMPARE(saved.size(), 1);
            QCOMPARE(QString::fromUtf8(saved.first()), expected);
        }
    }
}

void TestPaymentWindow::receiptPdfCarriesTheRequisitesAndCodes()
{
    // The PDF is read back with outside programs; without them the test is skipped and does not
    // count as failed.
    if (!HavePopplerTools())
        QSKIP("poppler-utils are not installed");
    MakeReady();
    Retype(QStringLiteral("edtPersonName"), QStringLiteral("Ivanov Ivan"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("receipt.pdf"));
    pay->ChooseFile = [&](const QString &, const QString &, const QString &) { return path; };
    QTest::mouseClick(on<QPushButton>("btnSaveReceipt"), Qt::LeftButton);
    QVERIFY(QFile::exists(path));
    const QString text = PdfPlainText(path);
    // A value must stand in the extracted text in one piece, so an account broken across lines on
    // the receipt would fail.
    for (const QString &value : {Account, Treasury, Cbc, Oktmo, QStringLiteral("Ivanov Ivan"), QStringLiteral("11 500")})
        QVERIFY2(text.contains(value), qPrintable(value));
    const QList<QByteArray> codes = DecodeQrCodes(PdfPageImage(path, 150));
    QVERIFY(!codes.isEmpty());
    // The receipt may carry more than one code, and all that are found must say the same as the
    // window.
    for (const QByteArray &code : codes)
        QCOMPARE(QString::fromUtf8(code), pay->Outcome().Qr.Text);
}

void TestPaymentWindow::organisationSavesItsPaymentOrder()
{
    MakeReady();
    QVERIFY(!on<QPushButton>("btnSaveOrder")->isVisible());
    QTest::mouseClick(on<QRadioButton>("rbtOrganisation"), Qt::LeftButton);
    QVERIFY(on<QPushButton>("btnSaveOrder")->isVisible());
    // The court and the sum are ready, but a payment order also needs the organisation's own
    // requisites, so the button is shown and stays disabled.
    QVERIFY(!on<QPushButton>("btnSaveOrder")->isEnabled()); // no organisation yet
    QVERIFY(!pay->Outcome().Ready());
    Paste(on("memoPayer"), Fixture("payer-organisation.txt"));
    QVERIFY2(pay->Outcome().Ready(), qPrintable(pay->Outcome().HeldBack));
    QVERIFY(on<QPushButton>("btnSaveOrder")->isEnabled());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.txt"));
    pay->ChooseFile = [&](const QString &, const QString &, const QString &) { return path; };
    QTest::mouseClick(on<QPushButton>("btnSaveOrder"), Qt::LeftButton);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is read back with the program's own reader, which also reports whether its lines
    // end in CR LF as expected here.
    const TBankClientFile read = ReadBankClientFile(file.readAll());
    QVERIFY2(read.Error.isEmpty(), qPrintable(read.Error));
    QVERIFY(read.CrLf);
    QCOMPARE(read.Documents.size(), std::size_t(1));
    const TBankClientDocument &order = read.Documents.front();
    // The payment order writes the sum in roubles with a point and two decimals, 11500.00, unlike
    // the QR code, which holds kopecks.
    QCOMPARE(order.Value(QStringLiteral("Сумма")), QStringLiteral("11500.00"));
    QCOMPARE(order.Value(QStringLiteral("ПолучательСчет")), Account);
    QCOMPARE(order.Value(QStringLiteral("ПолучательКорсчет")), Treasury);
    QCOMPARE(order.Value(QStringLiteral("ПоказательКБК")), Cbc);
    // The ОКТМО is written under the key ОКАТО, so a search for a key with its own name would find
    // nothing here.
    QCOMPARE(order.Value(QStringLiteral("ОКАТО")), Oktmo);
    QCOMPARE(order.Value(QStringLiteral("ПлательщикИНН")), QStringLiteral("7707083893"));
    QCOMPARE(order.Value(QStringLiteral("ПлательщикРасчСчет")), QStringLiteral("40702810938000000001"));
    // A slip in the organisation's account stops it again.
    Retype(QStringLiteral("edtOrgPersonalAcc"), QStringLiteral("40702810938000000002"));
    QVERIFY(!on<QPushButton>("btnSaveOrder")->isEnabled());
    QVERIFY(on<QLabel>("lblHeldBack")->text().contains(QStringLiteral("40702810938000000002")));
}

void TestPaymentWindow::failedSaveShowsOneBoxAndKeepsTheInput()
{
    MakeReady();
    const QString before = on<QPlainTextEdit>("memoPayee")->toPlainText();
    pay->ChooseFile = [](const QString &, const QString &, const QString &) {
        // The folder does not exist, so the file cannot be created and the save fails.
        return QStringLiteral("/nonexistent-folder/receipt.pdf");
    };
    QTest::mouseClick(on<QPushButton>("btnSaveReceipt"), Qt::LeftButton);
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY(errorBoxes.first().contains(QStringLiteral("/nonexistent-folder/receipt.pdf")));
    // This box was expected. It is taken off the list so that it is not left over when cleanup
    // closes the window.
    errorBoxes.clear();
    // After the failure the pasted text, the readiness and the window itself must be as they were,
    // so the user can choose another folder and try again.
    QCOMPARE(on<QPlainTextEdit>("memoPayee")->toPlainText(), before);
    QVERIFY(pay->Outcome().Ready());
    QVERIFY(pay->isVisible());
}

// No button looks ready when it cannot act: disabled, with the field that holds it back in its tooltip.
void TestPaymentWindow::buttonsThatCannotActAreDisabledAndSayWhy()
{
    MakeReady();
    Retype(QStringLiteral("edtPayeeINN"), QStringLiteral("7727406021"));
    for (const char *name : {"btnCopyQr", "btnSaveQr", "btnPrintReceipt", "btnSaveReceipt"}) {
        auto *button = on<QPushButton>(name);
        QVERIFY2(!button->isEnabled(), name);
        // The reason stands at the start of the tooltip, with the field and the wrong value, and
        // it is the same for all four buttons.
        QVERIFY2(button->toolTip().startsWith(QStringLiteral("Пока не готово: ИНН получателя «7727406021»")),
                 qPrintable(button->toolTip()));
    }
    // A court with a wrong ИНН cannot be saved either, so the slip does not end up in the
    // settings.
    QVERIFY(!on<QPushButton>("btnSaveCourt")->isEnabled());
    QVERIFY(on<QPushButton>("btnSaveCourt")->toolTip().contains(QStringLiteral("7727406021")));
    // A disabled button is painted apart from an enabled one.
    auto *copy = on<QPushButton>("btnCopyQr");
    // A picture of the disabled button, kept to be compared with the enabled one; if the style
    // drew both alike, the last check of this part would fail.
    const QImage disabled = copy->grab().toImage();
    Retype(QStringLiteral("edtPayeeINN"), QStringLiteral("7727406020"));
    QVERIFY(copy->isEnabled());
    QVERIFY(copy->toolTip().isEmpty() || !copy->toolTip().startsWith(QStringLiteral("Пока не готово")));
    QVERIFY(copy->grab().toImage() != disabled);

    // An organisation's payment order waits for the organisation's fields.
    on<QRadioButton>("rbtOrganisation")->setChecked(true);
    auto *order = on<QPushButton>("btnSaveOrder");
    // The code's buttons work for the court's fields alone, while the order waits for the payer;
    // its tooltip therefore has to speak of the payer.
    QVERIFY(!order->isEnabled());
    QVERIFY2(order->toolTip().contains(QStringLiteral("Плательщик")), qPrintable(order->toolTip()));
    Paste(on("memoPayer"), Fixture("payer-organisation.txt"));
    QVERIFY(order->isEnabled());
}

// A court's new text is the court: every field and every indicator it does not give is emptied.
void TestPaymentWindow::newPasteEmptiesWhatItDoesNotFill()
{
    QVERIFY(OpenPayment());
    // The text gives the indicators under their official labels, and a УИН is added to it, so
    // there is something in each of the four fields that must later be emptied.
    Paste(on("memoPayee"), Fixture("official-labels.txt") + QStringLiteral("\nУИН 18209965144380684245"));
    QCOMPARE(on<QLineEdit>("edtDrawerStatus")->text(), QStringLiteral("01"));
    QCOMPARE(on<QLineEdit>("edtTaxPeriod")->text(), QStringLiteral("0"));
    // Everything is selected so that the second text replaces the first; without this the box
    // would hold both courts.
    on<QPlainTextEdit>("memoPayee")->selectAll();
    Paste(on("memoPayee"), Fixture("court-block.txt"));
    for (const char *name : {"edtDrawerStatus", "edtPaytReason", "edtTaxPeriod", "edtPayeeUIN"})
        QVERIFY2(on<QLineEdit>(name)->text().isEmpty(), name);
    // An indicator that the new text does not give falls back to its default, and its source says
    // so; the value of the previous court must not live on in the result.
    QCOMPARE(pay->Outcome().Indicators.Source(TRequisiteField::DrawerStatus), TIndicatorSource::Default);
    // What the person typed over is theirs and stays.
    Retype(QStringLiteral("edtDocNo"), QStringLiteral("15"));
    on<QPlainTextEdit>("memoPayee")->selectAll();
    Paste(on("memoPayee"), Fixture("one-line.txt"));
    // The document number was typed by hand and not taken from a text, so a new paste leaves it
    // alone.
    QCOMPARE(on<QLineEdit>("edtDocNo")->text(), QStringLiteral("15"));
}

// A value corrected by hand: the paste box shows the correction, not the slip.
void TestPaymentWindow::correctionReachesThePasteBox()
{
    QVERIFY(OpenPayment());
    // Pastes the court with the last digit of its ИНН wrong; the correction is then typed into the
    // field and not into the box.
    Paste(on("memoPayee"), Fixture("court-block.txt").replace(QStringLiteral("7727406020"), QStringLiteral("7727406021")));
    Retype(QStringLiteral("edtPayeeINN"), QStringLiteral("7727406020"));
    const QString box = on<QPlainTextEdit>("memoPayee")->toPlainText();
    // The digits are exchanged in place and the label before them stays, so the box still reads as
    // the court's own text.
    QVERIFY2(box.contains(QStringLiteral("ИНН 7727406020")) && !box.contains(QStringLiteral("7727406021")), qPrintable(box));
    // The box was not read again: the fields keep what was typed.
    QCOMPARE(on<QLineEdit>("edtPayeeINN")->text(), QStringLiteral("7727406020"));
    on<QPlainTextEdit>("memoPayee")->selectAll();
    Paste(on("memoPayee"), Fixture("official-labels.txt"));
    QVERIFY(!on<QPlainTextEdit>("memoPayee")->toPlainText().isEmpty());
    Retype(QStringLiteral("edtPayeeName"), QStringLiteral("Казначейство России (ФНС России)"));
    QVERIFY(on<QPlainTextEdit>("memoPayee")->toPlainText().contains(QStringLiteral("Получатель Казначейство России (ФНС России)")));
    Retype(QStringLiteral("edtPayeeOKTMO"), QStringLiteral("45382000001"));
    QVERIFY(on<QPlainTextEdit>("memoPayee")->toPlainText().contains(QStringLiteral("Код ОКТМО: 45382000001")));
    // A value the box holds more than once (the «0» of fields 106 and 107) empties the box rather than mislead.
    Retype(QStringLiteral("edtTaxPeriod"), QStringLiteral("МС.03.2026"));
    QVERIFY(on<QPlainTextEdit>("memoPayee")->toPlainText().isEmpty());
    // Emptying the box must not empty the fields: the ОКТМО typed before it is still in the draft.
    QCOMPARE(pay->Draft().Payee.Value(TRequisiteField::OKTMO), QStringLiteral("45382000001"));
}

void TestPaymentWindow::bothPayerModesFitWithNothingClipped_data()
{
    QTest::addColumn<bool>("organisation");
    QTest::newRow("person") << false;
    QTest::newRow("organisation") << true;
}

// At its first size, on a screen of 1280 × 720 points (1366 × 768 at 1×, 2560 × 1440
// at 2×), every mode shows all it holds: no part scrolls and no wrapped note is cut.
void TestPaymentWindow::bothPayerModesFitWithNothingClipped()
{
    QFETCH(bool, organisation);
    MakeReady();
    // Letters stand in place of the zeros, so the sum cannot be read and its note takes up the
    // most room, which makes this the hardest case for the layout.
    Retype(QStringLiteral("edtSum"), QStringLiteral("11 5OO")); // the longest note of the sum
    on<QRadioButton>(organisation ? "rbtOrganisation" : "rbtPerson")->setChecked(true);
    if (organisation)
        Paste(on("memoPayer"), Fixture("payer-organisation.txt"));
    QVERIFY(pay->width() <= 1280 && pay->height() <= 680);
    // Gives the window time to lay itself out again after the last change, before anything is
    // measured.
    QTest::qWait(50);
    for (const char *area : {"scrLeft", "scrMiddle"})
        QVERIFY2(!on<QScrollArea>(area)->verticalScrollBar()->isVisible(), area);
    for (QLabel *label : pay->findChildren<QLabel *>()) {
        // Labels that are hidden, empty or on a single line have no wrapped text to lose, so they
        // are passed over.
        if (!label->isVisibleTo(pay) || !label->wordWrap() || label->text().isEmpty())
            continue;
        // heightForWidth is the height the text needs at the label's present width; a smaller
        // label would cut off the last line. The next check makes sure that the label also lies
        // wholly inside the window.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
        QVERIFY2(pay->rect().contains(QRect(label->mapTo(pay, QPoint(0, 0)), label->size())),
                 qPrintable(label->objectName()));
    }
}

// The paragraph on fields 101 and 106–109 is one line for a person paying by
// QR code; «Подробнее» unfolds it.
void TestPaymentWindow::indicatorsParagraphFoldsToOneLine()
{
    MakeReady();
    auto *notice = on<QLabel>("lblIndicatorsNotice");
    // A person's window starts with the paragraph folded away; the button shows it, and a second
    // click hides it again.
    QVERIFY(!notice->isVisible());
    QVERIFY(on<QLabel>("lblIndicatorsLine")->text().contains(QStringLiteral("58н")));
    QTest::mouseClick(on<QToolButton>("btnIndicatorsMore"), Qt::LeftButton);
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("Статус плательщика (поле 101) = 01")));
    QTest::mouseClick(on<QToolButton>("btnIndicatorsMore"), Qt::LeftButton);
    QVERIFY(!notice->isVisible());
}

// The purpose the duty brought names the saved court chosen; a purpose the person wrote stays theirs.
void TestPaymentWindow::purposeNamesTheSavedCourt()
{
    MakeReady();
    auto *purpose = on<QPlainTextEdit>("memoPurpose");
    // Kept whole, because the same text must come back once the saved court is no longer chosen.
    const QString start = purpose->toPlainText();
    QVERIFY2(start.endsWith(QStringLiteral(" в суд общей юрисдикции")), qPrintable(start));
    Retype(QStringLiteral("edtCourtName"), QStringLiteral("Центральный районный суд г. Тулы"));
    // Saving also makes the court the chosen one, so its name takes the place of the general words
    // at the end of the purpose.
    QTest::mouseClick(on<QPushButton>("btnSaveCourt"), Qt::LeftButton);
    QCOMPARE(purpose->toPlainText(), QString(start).replace(QStringLiteral(" в суд общей юрисдикции"),
                                                            QStringLiteral(" в Центральный районный суд г. Тулы")));
    auto *courts = on<QComboBox>("cmbCourt");
    courts->setCurrentIndex(courts->count() - 1);
    // Setting the index from code does not send activated, which Qt emits for a choice made by the
    // user, so the signal is sent by hand. The last entry is «Новый суд…».
    Q_EMIT courts->activated(courts->count() - 1);
    QCOMPARE(purpose->toPlainText(), start);
    // From here on the purpose is the user's own text, and choosing the saved court again must
    // leave it alone.
    purpose->setPlainText(QStringLiteral("Госпошлина по делу № 2-15/2026"));
    courts->setCurrentIndex(0);
    Q_EMIT courts->activated(0);
    QCOMPARE(purpose->toPlainText(), QStringLiteral("Госпошлина по делу № 2-15/2026"));
}

void TestPaymentWindow::savedCourtAndPayerSurviveARestart()
{
    MakeReady();
    Retype(QStringLiteral("edtCourtName"), QStringLiteral("Tula court"));
    QTest::mouseClick(on<QPushButton>("btnSaveCourt"), Qt::LeftButton);
    // The court just saved is also the chosen one; that choice, and not just the entry, has to be
    // there after the restart.
    QCOMPARE(pay->ChosenCourt(), QStringLiteral("Tula court"));
    Retype(QStringLiteral("edtPersonName"), QStringLiteral("Petrov Petr"));
    Retype(QStringLiteral("edtPersonINN"), QStringLiteral("500100732259"));
    Retype(QStringLiteral("edtDrawerStatus"), QStringLiteral("13"));
    pay->close();

    // A new run: a new main window reads the file.
    CloseWindow();
    // Opens a new main window without going through init, which would delete the settings file
    // this test depends on. The old pay pointer is replaced by OpenPayment in the next line.
    OpenWindow();
    QVERIFY(OpenPayment());
    QCOMPARE(pay->ChosenCourt(), QStringLiteral("Tula court"));
    QCOMPARE(pay->Draft().Payee.Value(TRequisiteField::PersonalAcc), Account);
    QCOMPARE(pay->Draft().Payee.Value(TRequisiteField::CBC), Cbc);
    QCOMPARE(on<QLineEdit>("edtPersonName")->text(), QStringLiteral("Petrov Petr"));
    QCOMPARE(on<QLineEdit>("edtPersonINN")->text(), QStringLiteral("500100732259"));
    QCOMPARE(on<QLineEdit>("edtDrawerStatus")->text(), QStringLiteral("13"));
    // The status must be back in the field and also be used in the result.
    QCOMPARE(pay->Outcome().Indicators.Value(TRequisiteField::DrawerStatus), QStringLiteral("13"));
    // A saved court starts with the sum, every mark passed.
    QCOMPARE(QApplication::focusWidget(), on("edtSum"));
    for (const char *key : PayeeKeys)
        QVERIFY(!Mark(QString::fromLatin1(key)).isEmpty());
    // «Новый суд…» empties the court and gives the paste field the keyboard.
    auto *courts = on<QComboBox>("cmbCourt");
    // The last entry is «Новый суд…»; as the index is set from code, activated has to be emitted
    // for the window to act on it.
    courts->setCurrentIndex(courts->count() - 1);
    Q_EMIT courts->activated(courts->count() - 1);
    QVERIFY(pay->Draft().Payee.Value(TRequisiteField::PersonalAcc).isEmpty());
    QCOMPARE(QApplication::focusWidget(), on("memoPayee"));
}

void TestPaymentWindow::damagedSavedCourtIsSkippedWithOneMessage()
{
    // A saved court is one line: its name, then key=value pairs parted by «|», with the same keys
    // as the QR code. The bank's name is kept here in full, although the code shortens it.
    const QByteArray good = "Good court|Name=Казначейство России (ФНС России)|PersonalAcc=03100643000000018500|"
                            "BankName=ОТДЕЛЕНИЕ ТУЛА БАНКА РОССИИ//УФК по Тульской области, г. Тула|BIC=017003983|"
                            "CorrespAcc=40102810445370000059|PayeeINN=7727406020|KPP=770801001|CBC=18210803010011050110|"
                            "OKTMO=45382000";
    QByteArray slipped = good;
    // Two replacements in one go: another name to tell the entry by, and an ИНН whose check digit
    // is wrong.
    slipped.replace("Good court", "Slipped court").replace("PayeeINN=7727406020", "PayeeINN=7727406021");
    QFile file(TZelvSettings::FilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One good court, one with a wrong digit, one broken off after its first key, and a section of
    // the user's own that the program must not touch.
    file.write("[PaymentCourts]\nCourt1=" + good + "\nCourt2=" + slipped + "\nCourt3=Torn court|Name=\n\n[Mine]\nkey=value\n");
    file.close();

    // The main window is already open, and the courts are still read from the file written just
    // now, because that happens when the payment window is first opened.
    QVERIFY(OpenPayment());
    auto *courts = on<QComboBox>("cmbCourt");
    QCOMPARE(courts->count(), 2); // the good one and «Новый суд…»
    QCOMPARE(courts->itemText(0), QStringLiteral("Good court"));
    const QString note = on<QLabel>("lblCourtsNote")->text();
    QVERIFY2(note.contains(QStringLiteral("Slipped court")) && note.contains(QStringLiteral("Torn court")), qPrintable(note));
    QVERIFY(on<QLabel>("lblCourtsNote")->isVisible());
    // Damaged entries are reported in the window's note with their names, and no error box
    // interrupts the user.
    QVERIFY(errorBoxes.isEmpty());

    // Saving another court keeps the damaged entries as they were.
    Retype(QStringLiteral("edtCourtName"), QStringLiteral("Second"));
    QTest::mouseClick(on<QPushButton>("btnSaveCourt"), Qt::LeftButton);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The damaged entry must stay in the file byte for byte, so that nothing the user could still
    // repair is lost by saving another court.
    QVERIFY(saved.contains("Court2=" + slipped));
    QVERIFY(saved.contains("Court3=Torn court|Name="));
    // The new court gets the next number after all the entries in the file, damaged ones included;
    // reusing number 2 or 3 would overwrite them.
    QVERIFY(saved.contains("Court4=Second|"));
    QVERIFY(saved.contains("[Mine]\nkey=value"));
    // The good court, the new one and «Новый суд…»; the two damaged entries are still not offered.
    QCOMPARE(courts->count(), 3);
}

void TestPaymentWindow::accessibleNamesTabOrderAndEscape()
{
    MakeReady();
    // The organisation's mode shows the order button and the payer's box, both of which the tab
    // order below expects.
    QTest::mouseClick(on<QRadioButton>("rbtOrganisation"), Qt::LeftButton);
    Paste(on("memoPayer"), Fixture("payer-organisation.txt"));
    QStringList unnamed;
    for (QWidget *widget : pay->findChildren<QWidget *>()) {
        // Looks at widgets that can take the focus and at labels, since a screen reader may stop
        // at either; other widgets without focus are passed over.
        if (!widget->isVisibleTo(pay) || (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel *>(widget)))
            continue;
        if (qobject_cast<QLabel *>(widget) && qobject_cast<QLabel *>(widget)->buddy())
            continue; // a caption: its field carries the name
        // An empty label has nothing to say and is not counted. The rest are collected, so one
        // failure lists all the unnamed widgets together.
        if (Spoken(widget).trimmed().isEmpty() && !(qobject_cast<QLabel *>(widget) && qobject_cast<QLabel *>(widget)->text().isEmpty()))
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    // A mark says what it marks and how it stands.
    QCOMPARE(Spoken(on("lblPayeeCBCMark")), QStringLiteral("Код бюджетной классификации: верно"));

    // Tab goes through the court, the payer, the payment and the buttons in reading order.
    QStringList order;
    QWidget *start = on("cmbCourt");
    QWidget *w = start;
    // The focus chain is a ring, so the walk ends when it comes back to where it began. Widgets
    // that Tab would pass over, being hidden, disabled or outside this window, are left out of the
    // list.
    do {
        if (w->isVisible() && w->isEnabled() && w->focusPolicy() & Qt::TabFocus && pay->isAncestorOf(w))
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    const QStringList reading{"cmbCourt", "memoPayee", "edtPayeeName", "edtPayeeINN", "edtPayeeKPP", "edtPayeeBankName",
                              "edtPayeeBIC", "edtPayeePersonalAcc", "edtPayeeCorrespAcc", "edtPayeeCBC", "edtPayeeOKTMO",
                              "edtPayeeUIN", "edtCourtName", "btnSaveCourt", "rbtOrganisation", "memoPayer", "edtOrgName",
                              "edtSum", "memoPurpose", "edtDrawerStatus", "btnCopyQr", "btnSaveQr", "btnPrintReceipt",
                              "btnSaveReceipt", "btnSaveOrder"};
    qsizetype last = -1;
    for (const QString &name : reading) {
        const qsizetype at = order.indexOf(name);
        // A name that is missing gives -1, which is not greater than the last position, so a
        // control that Tab cannot reach fails just like one out of order. Other controls may stand
        // between the listed ones.
        QVERIFY2(at > last, qPrintable(name + QStringLiteral(" out of order in ") + order.join(QLatin1Char(' '))));
        last = at;
    }
    QTest::keyClick(on("edtSum"), Qt::Key_Escape);
    QVERIFY(!pay->isVisible());
}

void TestPaymentWindow::filingsWindowPaysAndItsSheetCarriesThePayment()
{
    QVERIFY(OpenFilings());
    auto *payButton = in<QPushButton>("btnPay");
    // With no filing in the list there is nothing to pay, so the button waits for the first one.
    QVERIFY(!payButton->isEnabled());
    QVERIFY(Add(QStringLiteral("неимущественного")));
    QVERIFY(payButton->isEnabled());
    QVERIFY(payButton->toolTip().contains(PaymentShortcut().toString(QKeySequence::NativeText)));
    auto *court = in<QComboBox>("cmbCourt");
    // The court is found by the value stored with the entry, so the order of the box can change
    // without harm.
    court->setCurrentIndex(court->findData(int(TCourtKind::Arbitration)));
    QTest::mouseClick(payButton, Qt::LeftButton);
    pay = OpenedPaymentWindow(window.get());
    QVERIFY(pay && pay->isVisible());
    // The two texts are compared as they stand, so the grouping of the digits must be the same in
    // both windows.
    QCOMPARE(on<QLineEdit>("edtSum")->text(), in<QLabel>("lblSum")->text());
    QVERIFY(pay->Outcome().SumKopecks.value_or(0) > 0);
    const QString sum = in<QLabel>("lblSum")->text().replace(QChar(0x00A0), QLatin1Char(' '));
    QCOMPARE(on<QPlainTextEdit>("memoPurpose")->toPlainText(),
             QStringLiteral("Государственная пошлина за подачу искового заявления в арбитражный суд"));

    // No court chosen yet: the sheet is one page.
    QVERIFY(!filings->Sheet().PaymentPage);
    Paste(on("memoPayee"), Fixture("official-labels.txt"));
    QVERIFY2(pay->Outcome().Ready(), qPrintable(pay->Outcome().HeldBack));
    // The sheet follows the payment window: as soon as the payment is ready, it gets its second
    // page without any further action in the filings window.
    QVERIFY(filings->Sheet().PaymentPage);
    if (!HavePopplerTools())
        QSKIP("poppler-utils are not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    // Takes the place of the file dialog and answers with a path in the temporary folder.
    filings->ChoosePdfFile = [&] { return path; };
    QTest::mouseClick(in<QPushButton>("btnPdf"), Qt::LeftButton);
    QVERIFY(PdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
    // Takes the text of page 2 alone, so a value printed on the first page cannot satisfy the
    // checks. Runs of white space are made into single spaces to match sum, whose no-break spaces
    // were replaced earlier.
    const QString second = RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                                    QStringLiteral("2"), QStringLiteral("-raw"), path, QStringLiteral("-")})
                               .simplified();
    for (const QString &value : {Account, Treasury, Cbc, Oktmo, sum})
        QVERIFY2(second.contains(value), qPrintable(value + QStringLiteral(" in ") + second));
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds just .png to the prefix and no page number, which is why the
    // image is opened under that name.
    RunPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                            QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), path, prefix});
    const QImage secondPage(prefix + QStringLiteral(".png"));
    // Nothing runs into the right margin (the page is drawn inside the sheet's margins).
    int inMargin = 0;
    // Counts dark pixels in the right-hand 7 per cent of the page: on an image 1240 pixels wide
    // the strip starts at 1153. A pixel counts when its grey is below 128, so faint smoothing at
    // an edge does not matter.
    for (int y = 0; y < secondPage.height(); ++y)
        for (int x = secondPage.width() * 93 / 100; x < secondPage.width(); ++x)
            inMargin += qGray(secondPage.pixel(x, y)) < 128;
    QCOMPARE(inMargin, 0);
    const QList<QByteArray> codes = DecodeQrCodes(secondPage);
    QCOMPARE(codes.size(), 1);
    QCOMPARE(QString::fromUtf8(codes.first()), pay->Outcome().Qr.Text);

    // A slip in the court's requisites takes the page away again.
    Retype(QStringLiteral("edtPayeeINN"), QStringLiteral("7727406021"));
    QVERIFY(!filings->Sheet().PaymentPage);
}

// The new buttons sit in free space of their blocks; outside them every pixel
// of every screen is what it was without them.
void TestPaymentWindow::mainWindowOutsideTheButtonsUnchanged()
{
    for (const int screen : {1, 2, 3}) {
        window->LeftPanelButtonClick(screen);
        const QString prefix = QStringLiteral("Calc") + QString::number(screen);
        // The names follow one pattern on all three screens: for screen 1 the button is
        // btnCalc1NowPay and its block is pnlCalc1Now.
        auto *button = find<QPushButton>(QStringLiteral("btn") + prefix + QStringLiteral("NowPay"));
        auto *block = find<QWidget>(QStringLiteral("pnl") + prefix + QStringLiteral("Now"));
        QCOMPARE(button->parentWidget(), block);
        QVERIFY(block->rect().contains(button->geometry()));
        // Direct children share the block as parent, so their rectangles are in the same
        // coordinates as the button's and can be compared.
        for (QWidget *sibling : block->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (sibling != button && sibling->isVisible())
                QVERIFY2(!sibling->geometry().intersects(button->geometry()), qPrintable(sibling->objectName()));
        QVERIFY(!button->accessibleName().isEmpty());
        // Tab reaches it right after the block's copy button.
        QCOMPARE(find<QWidget>(QStringLiteral("btn") + prefix + QStringLiteral("CopyNow"))->nextInFocusChain(), button);

        const TAddedControlPixels pixels = PixelsOfAddedControl(button);
        QCOMPARE(pixels.ChangedOutside, 0);
        // No change outside the button would also be the result of a button that was not drawn at
        // all; this check rules that out.
        QVERIFY(pixels.Drawn);
    }
}

// Widgets, the clipboard and the focus need a full QApplication, unlike the two tests of plain
// text.
QTEST_MAIN(TestPaymentWindow)
#include "tst_paymentwindow.moc"
