// The main window driven as a user drives it: keys into the amount fields,
// choices in the lists, the copy buttons, page switching. Controls are found
// by their object names.
#include "MainWindowHarness.h"
#include "app/ScreenChoice.h"
#include "app/ScreenRules.h"
#include "controls/ZelvLeftPanel.h"
#include "controls/ErrorBox.h"
#include "platform/FloatFormat.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>


// Qt Test runs the private slots in declaration order, takes the rows of a test from the slot with
// the same name plus _data, and calls init and cleanup around each row. So every test or row
// starts with a freshly opened window and a point as the decimal separator, and no test may count
// on inputs left by another. The harness base supplies the window, the recorded error boxes and
// the helpers find, text and copied.
class TestMainWindow : public QObject, private TMainWindowHarness {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void frameGeometry();
    void namingInvariants();
    void layoutTextsBeforeAnyChange();
    void focusOrderOfScreen1();

    void typingRecomputesOnEveryKey();
    void keyRepaintsOnlyWhatChanged_data();
    void keyRepaintsOnlyWhatChanged();
    void typedLetterIsDroppedAndResultStays();
    void filterRewritesTheField();

    void screen1Choices_data();
    void screen1Choices();
    void choicesFollowTheLists();
    void screen1Amounts_data();
    void screen1Amounts();
    void checkBoxClickRecomputes();
    void commaLocaleSeparator();

    void screen2_data();
    void screen2();
    void screen2IgnoresTheCourtOrder();

    void screen3_data();
    void screen3();

    void copyBeforeAnyRecomputation();
    void hugeAmountShowsOneErrorAndKeepsTheWindowWorking_data();
    void hugeAmountShowsOneErrorAndKeepsTheWindowWorking();

    void pastedNoiseGivesTheFilteredAmount_data();
    void pastedNoiseGivesTheFilteredAmount();
    void pageSwitchingKeepsInputs();
    void pageNumbersWithoutPageShowNone();

    void fontPass();
    void navigationPanelShowsEachPage();

private:
    // Sends the text one key at a time, so the field's filter and the recomputation run after each
    // character, as they do for a typist. It does not clear the field first: a second call goes on
    // at the cursor, which is how "z" comes to be tried behind "150000".
    void type(const char *edit, const QString &keys)
    {
        QLineEdit *field = find<QLineEdit>(edit);
        field->setFocus();
        for (QChar ch : keys) {
            // QTest::keyClick with a char maps only plain ASCII to keys. Other letters go as an
            // unknown key that carries its text, which is enough for a line edit to insert it.
            if (ch.unicode() < 0x80)
                QTest::keyClick(field, char(ch.unicode()));
            else // a key of a non-Latin layout
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
};

void TestMainWindow::initTestCase()
{
    QVERIFY(StartHarness());
}

void TestMainWindow::init()
{
    // Set before every window, because commaLocaleSeparator changes it to a comma and the tests
    // after it expect sums such as 800.00.
    SetDecimalSeparator(QLatin1Char('.'));
    OpenWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainWindow::cleanup()
{
    // A non-empty text from CloseWindow fails the test that has just run, even when its own checks
    // passed.
    const QString unexpected = CloseWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

// The numbers depend on each other. The client area is 933 - 210 - 10 = 713 wide and 552 - 10 - 10
// = 532 high; the bottom panel ends at 481 + 61 = 542, 10 above the window's edge; its second
// button ends at 32 + 29 = 61, the panel's height. Changing one means checking the others.
void TestMainWindow::frameGeometry()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Расчёт госпошлины"));
    QCOMPARE(window->size(), QSize(933, 552));
    // Equal minimum and maximum sizes keep the user from resizing the window, so the fixed
    // positions below hold.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(find<QWidget>("pnlLeft")->geometry(), QRect(0, 0, 200, 552));
    QCOMPARE(find<QWidget>("pnlLeftBottom")->geometry(), QRect(15, 481, 170, 61));
    QCOMPARE(find<QWidget>("btnAbout")->geometry(), QRect(0, 0, 170, 29));
    QCOMPARE(find<QWidget>("btnSettings")->geometry(), QRect(0, 32, 170, 29));
    QCOMPARE(find<QWidget>("pnlClient")->geometry(), QRect(210, 10, 713, 532));
    QCOMPARE(window->ActivePage(), find<QWidget>("tbiCalc1"));
    // Each page fills the whole content area: no tab strip anywhere.
    QCOMPARE(find<QWidget>("tbiCalc1")->size(), QSize(713, 532));
    QVERIFY(window->findChildren<QTabBar *>().isEmpty());
}

void TestMainWindow::namingInvariants()
{
    showEveryScreen();
    QStringList pages;
    for (QObject *o : window->findChildren<QObject *>())
        if (o->objectName().startsWith(QLatin1String("tbiCalc")))
            pages << o->objectName();
    // findChildren returns objects in tree order, not by name, so the names are sorted before they
    // are compared.
    pages.sort();
    QCOMPARE(pages, QStringList({"tbiCalc1", "tbiCalc2", "tbiCalc3", "tbiCalc4"}));

    // Each control name is paired with its expected Tag. The inputs and copy buttons carry the
    // number of their screen, the labels 0. A control without the property also reads as 0, since
    // an invalid QVariant converts to 0.
    const QList<QPair<QString, int>> tagged = {
        {"edtCalc1Amount", 1}, {"cmbCalc1Court", 1}, {"cmbCalc1Instance", 1}, {"cmbCalc1Drawee", 1},
        {"chkCalc1Order", 1},  {"Button1", 1},       {"edtCalc2Amount1", 2},  {"edtCalc2Amount2", 2},
        {"cmbCalc2Court", 2},  {"cmbCalc2Instance", 2}, {"cmbCalc2Drawee", 2}, {"Button2", 2},
        {"edtCalc3Amount", 3}, {"Button3", 3},       {"lblCalc1Fee", 0},      {"lblCalc2Fee", 0},
        {"Label5", 0}};
    for (const auto &[name, tag] : tagged) {
        QObject *control = window->FindComponent(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->property("Tag").toInt(), tag);
    }
}

void TestMainWindow::layoutTextsBeforeAnyChange()
{
    showEveryScreen();
    // The bare "0" tells an untouched label from a computed one: a recomputation writes two
    // decimals, as in "0.00".
    for (const char *fee : {"lblCalc1Fee", "lblCalc2Fee1", "lblCalc2Fee2", "lblCalc2Fee", "lblCalc3Fee"})
        QCOMPARE(text(fee), QStringLiteral("0"));
    QCOMPARE(text("lblCalc2Result"), QStringLiteral("Введите значения для выполнения расчета"));
    QVERIFY(!find<QLabel>("lblCalc2Fee")->isVisibleTo(window.get()));
    QCOMPARE(find<QLineEdit>("edtCalc1Amount")->placeholderText(), QStringLiteral("Сумма иска"));
    QCOMPARE(find<QComboBox>("cmbCalc1Instance")->currentText(), QStringLiteral("Первая"));
    QCOMPARE(find<QComboBox>("cmbCalc2Drawee")->itemText(1), QStringLiteral("Юридическое лицо"));
    QVERIFY(!find<QCheckBox>("chkCalc1Order")->isChecked());
}

void TestMainWindow::focusOrderOfScreen1()
{
    QStringList order;
    QWidget *w = find<QWidget>("edtCalc1Amount");
    for (int i = 0; i < 6; ++i) {
        order << w->objectName();
        // The focus chain is a ring through all widgets of the window, so those that Tab would not
        // reach, and those on hidden pages, are stepped over. The loop ends because the amount
        // field itself meets both conditions.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window.get()));
    }
    QCOMPARE(order, QStringList({"edtCalc1Amount", "cmbCalc1Court", "chkCalc1Order", "Button1",
                                 "cmbCalc1Instance", "cmbCalc1Drawee"}));
}

// The label is read straight after each key, with no event processing by the test in between, so
// the new fee has to be in place by the time the key has been handled. The figures fit 4 percent
// with a floor of 400: 2000 gives 80, shown as 400.00, and 20000 gives 800.00.
void TestMainWindow::typingRecomputesOnEveryKey()
{
    QStringList shown;
    QLineEdit *field = find<QLineEdit>("edtCalc1Amount");
    field->setFocus();
    for (const char *key : {"2", "0", "0", "0", "0"}) {
        QTest::keyClicks(field, QString::fromLatin1(key));
        shown << text("lblCalc1Fee");
    }
    QCOMPARE(shown, QStringList({"400.00", "400.00", "400.00", "400.00", "800.00"}));
}

namespace {
// Names every widget of a window that paints, in the order they paint.
class TPaintLog : public QObject {
public:
    // One entry for each paint event, so a widget painted twice is listed twice.
    QStringList Painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Unnamed widgets are logged by class name, so a repaint of one cannot pass unnoticed.
        if (event->type() == QEvent::Paint)
            Painted << (watched->objectName().isEmpty() ? QString::fromLatin1(watched->metaObject()->className())
                                                        : watched->objectName());
        // Returning false lets the event go on to the widget; true would stop the painting that is
        // being observed.
        return false;
    }
};
} // namespace

void TestMainWindow::keyRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("typed");
    QTest::newRow("screen 1") << 1 << "edtCalc1Amount" << "lblCalc1Fee" << "1500";
    QTest::newRow("screen 2, first amount") << 2 << "edtCalc2Amount1" << "lblCalc2Fee1" << "1500";
    QTest::newRow("screen 2, changed amount") << 2 << "edtCalc2Amount2" << "lblCalc2Fee2" << "1500";
    QTest::newRow("screen 3") << 3 << "edtCalc3Amount" << "lblCalc3Fee" << "150000";
}

// A key repaints the field and the figures and lines it changed, never the
// panels, pages or window behind them.
void TestMainWindow::keyRepaintsOnlyWhatChanged()
{
    QFETCH(int, screen);
    QFETCH(QString, field);
    QFETCH(QString, fee);
    QFETCH(QString, typed);
    // Every page shown before, so that the one typed into has been hidden and shown again.
    showEveryScreen();
    window->LeftPanelButtonClick(screen);
    auto *edit = find<QLineEdit>(field);
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    // Delivers the repaints still pending from the page switch and the typing before the log is
    // attached, so that they are not blamed on the one key under test.
    QCoreApplication::processEvents();
    TPaintLog log;
    for (QWidget *w : window->findChildren<QWidget *>())
        w->installEventFilter(&log);
    // findChildren returns descendants only, so the window itself needs its own call.
    window->installEventFilter(&log);
    QTest::keyClick(edit, '0');
    // Qt posts repaints to the event loop instead of painting during the key press; without this
    // call the log could still be empty when it is checked.
    QCoreApplication::processEvents();
    QVERIFY2(log.Painted.contains(field), qPrintable(log.Painted.join(u' ')));
    QVERIFY2(log.Painted.contains(fee), qPrintable(log.Painted.join(u' ')));
    // Not reached yet on screen 2, whose figures lie on the page itself: Qt paints
    // the page and the panels behind them again (the reason is still open).
    QEXPECT_FAIL("screen 2, first amount", "screen 2 still repaints the panels behind its figures", Abort);
    QEXPECT_FAIL("screen 2, changed amount", "screen 2 still repaints the panels behind its figures", Abort);
    // Qt paints a parent before its children, so a repainted panel or page stands ahead of the
    // figures in the log. That matters for the marks above: each covers just the next check, which
    // is the first name here, and Abort then ends the row. Once screen 2 stops repainting its
    // panels, that check passes and Qt Test reports an unexpected pass, which is the signal to
    // remove the marks.
    for (const QString &name : std::as_const(log.Painted))
        QVERIFY2(name == field || name.startsWith(QLatin1String("lblCalc")), qPrintable(log.Painted.join(u' ')));
}

void TestMainWindow::typedLetterIsDroppedAndResultStays()
{
    type("edtCalc1Amount", QStringLiteral("150000"));
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("4200.00"));
    type("edtCalc1Amount", QStringLiteral("z"));
    QCOMPARE(find<QLineEdit>("edtCalc1Amount")->text(), QStringLiteral("150000"));
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("4200.00"));
    window->LeftPanelButtonClick(3);
    // The Cyrillic letter goes through the non-ASCII branch of type. The fee is half a percent of
    // the million above the first one, 5000.00.
    type("edtCalc3Amount", QStringLiteral("2000000Ж"));
    QCOMPARE(find<QLineEdit>("edtCalc3Amount")->text(), QStringLiteral("2000000"));
    QCOMPARE(text("lblCalc3Fee"), QStringLiteral("5000.00"));
}

void TestMainWindow::filterRewritesTheField()
{
    QLineEdit *field = find<QLineEdit>("edtCalc1Amount");
    // Setting the text from code raises the same change signal as typing, so the filter runs here
    // too. The leading word is skipped, and the second point ends the amount together with all
    // that follows it.
    field->setText(QStringLiteral("сумма 20000.5.7 руб"));
    QCOMPARE(field->text(), QStringLiteral("20000.5"));
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("800.01"));
    // The same rule at its edge: the first point is kept, the second one ends the amount, and the
    // 5 behind it is lost. A lone point then counts as an amount small enough for the floor of
    // 400.00.
    field->setText(QStringLiteral("..5"));
    QCOMPARE(field->text(), QStringLiteral("."));
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("400.00"));
}

// The numbers are list positions: court 1 is arbitration, instance 1 is appeal and 2 supervisory,
// payer 1 is a company. The amount field stays empty, so the first-instance rows show the floors,
// 400 and 2000, and the court order halves 400 to 200.
void TestMainWindow::screen1Choices_data()
{
    QTest::addColumn<int>("court");
    QTest::addColumn<int>("instance");
    QTest::addColumn<int>("payer");
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("fee");
    QTest::newRow("defaults") << 0 << 0 << 0 << false << "400.00";
    QTest::newRow("court order") << 0 << 0 << 0 << true << "200.00";
    QTest::newRow("arbitration") << 1 << 0 << 0 << false << "2000.00";
    QTest::newRow("appeal, individual") << 0 << 1 << 0 << false << "150.00";
    QTest::newRow("appeal, company") << 0 << 1 << 1 << false << "3000.00";
    QTest::newRow("supervisory, company") << 0 << 2 << 1 << false << "6000.00";
    QTest::newRow("supervisory, arbitration") << 1 << 2 << 0 << false << "3000.00";
}

void TestMainWindow::screen1Choices()
{
    QFETCH(int, court);
    QFETCH(int, instance);
    QFETCH(int, payer);
    QFETCH(bool, order);
    QFETCH(QString, fee);
    // Leave the court last so that every case ends with a change notification.
    find<QComboBox>("cmbCalc1Instance")->setCurrentIndex(instance);
    find<QComboBox>("cmbCalc1Drawee")->setCurrentIndex(payer);
    find<QCheckBox>("chkCalc1Order")->setChecked(order);
    // A combo box does not signal when it is given the index it already has. For court 0 the
    // detour goes 0, 1, 0 and so forces a recomputation; without it the row "defaults" would still
    // find the layout's "0" in the label.
    find<QComboBox>("cmbCalc1Court")->setCurrentIndex(1 - court);
    find<QComboBox>("cmbCalc1Court")->setCurrentIndex(court);
    QCOMPARE(text("lblCalc1Fee"), fee);
    QCOMPARE(copied("Button1"), fee);
}

// The one table of the screens' choices matches each list's items as the
// person reads them, on both screens that have them, and the buttons beside a
// sum read the same choice as the screen does.
void TestMainWindow::choicesFollowTheLists()
{
    // The tables go by the item's text, not by its position, so reordering the entries of a list
    // without changing the index mapping to match makes the test fail.
    const QHash<QString, TCourtKind> courts{{QStringLiteral("Общей юрисдикции"), TCourtKind::General},
                                            {QStringLiteral("Арбитражный"), TCourtKind::Arbitration}};
    const QHash<QString, TInstanceKind> instances{
        {QStringLiteral("Первая"), TInstanceKind::First},
        {QStringLiteral("Апелляция или кассация"), TInstanceKind::AppealOrCassation},
        {QStringLiteral("Надзорная"), TInstanceKind::Supervisory}};
    const QHash<QString, bool> payers{{QStringLiteral("Физическое лицо"), false},
                                      {QStringLiteral("Юридическое лицо"), true}};
    window->LeftPanelButtonClick(2);
    for (const int screen : {1, 2}) {
        const QString prefix = QStringLiteral("Calc") + QString::number(screen);
        auto *court = window->findChild<QComboBox *>(QStringLiteral("cmb") + prefix + QStringLiteral("Court"));
        auto *instance = window->findChild<QComboBox *>(QStringLiteral("cmb") + prefix + QStringLiteral("Instance"));
        auto *payer = window->findChild<QComboBox *>(QStringLiteral("cmb") + prefix + QStringLiteral("Drawee"));
        QVERIFY(court && instance && payer);
        // Equal counts catch an entry added to or removed from the list; the loops below then
        // check the text of each one.
        QCOMPARE(court->count(), int(courts.size()));
        QCOMPARE(instance->count(), int(instances.size()));
        QCOMPARE(payer->count(), int(payers.size()));
        for (int i = 0; i < court->count(); ++i) {
            QVERIFY2(courts.contains(court->itemText(i)), qPrintable(court->itemText(i)));
            // Checked twice on purpose: first the bare mapping from an index, then the choice read
            // back from the live window, which also shows that the right list of the right screen
            // is read.
            QCOMPARE(ChoiceFromIndices(i, 0, 0, false).Court, courts.value(court->itemText(i)));
            court->setCurrentIndex(i);
            QCOMPARE(ScreenChoice(window.get(), screen).Court, courts.value(court->itemText(i)));
        }
        for (int i = 0; i < instance->count(); ++i) {
            QVERIFY2(instances.contains(instance->itemText(i)), qPrintable(instance->itemText(i)));
            QCOMPARE(ChoiceFromIndices(0, i, 0, false).Instance, instances.value(instance->itemText(i)));
            instance->setCurrentIndex(i);
            QCOMPARE(ScreenChoice(window.get(), screen).Instance, instances.value(instance->itemText(i)));
        }
        for (int i = 0; i < payer->count(); ++i) {
            QVERIFY2(payers.contains(payer->itemText(i)), qPrintable(payer->itemText(i)));
            QCOMPARE(ChoiceFromIndices(0, 0, i, false).IsCompany, payers.value(payer->itemText(i)));
            payer->setCurrentIndex(i);
            QCOMPARE(ScreenChoice(window.get(), screen).IsCompany, payers.value(payer->itemText(i)));
        }
    }
    // Nothing selected, as the original schedule counts it.
    const TDutyChoice none = ChoiceFromIndices(-1, -1, -1, false);
    // An index of -1 is what a combo box reports when nothing is selected. The court and the
    // instance do not fall back to their first entries here, general and first, but to arbitration
    // and None.
    QCOMPARE(none.Court, TCourtKind::Arbitration);
    QCOMPARE(none.Instance, TInstanceKind::None);
    QVERIFY(!none.IsCompany);
}

void TestMainWindow::screen1Amounts_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fee");
    QTest::newRow("lone point") << "." << "400.00";
    QTest::newRow("trailing point") << "15000." << "600.00";
    // 800 plus 3 percent of 0.50 is 800.015, which binary floating point cannot hold exactly; the
    // expected result falls on the lower side, 800.01. The next row, 5200.005, falls on the upper
    // side.
    QTest::newRow("half kopeck below") << "20000.5" << "800.01";
    QTest::newRow("half kopeck above") << "200000.5" << "5200.01";
    // 13200 plus half a percent of 25 is 13200.125, which binary holds exactly, so this row pins
    // down the rounding of a true half: upwards, to 13200.13.
    QTest::newRow("exact half kopeck") << "1000025" << "13200.13";
    // The smallest amount that reaches the cap: 13200 plus half a percent of 9360000, which is
    // 46800, makes 60000.
    QTest::newRow("cap") << "10360000" << "60000.00";
    QTest::newRow("past the cap") << "99999999999" << "60000.00";
    // A number of 400 nines is beyond the range of a double, about 1.8e308, yet it has to give the
    // cap and not the error box that 5000 digits bring.
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << "60000.00";
}

void TestMainWindow::screen1Amounts()
{
    QFETCH(QString, amount);
    QFETCH(QString, fee);
    type("edtCalc1Amount", amount);
    QCOMPARE(text("lblCalc1Fee"), fee);
}

// The halving applies to the unrounded fee: 13200.125 / 2 = 6600.0625, shown as 6600.06. The
// second click must bring back the full fee, so nothing halved may be kept.
void TestMainWindow::checkBoxClickRecomputes()
{
    type("edtCalc1Amount", QStringLiteral("1000025"));
    QTest::mouseClick(find<QCheckBox>("chkCalc1Order"), Qt::LeftButton);
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("6600.06"));
    QTest::mouseClick(find<QCheckBox>("chkCalc1Order"), Qt::LeftButton);
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("13200.13"));
}

void TestMainWindow::commaLocaleSeparator()
{
    // The window is already open with the point, so the test also shows that the separator is
    // looked up when a sum is formatted. The amount is still typed with a point; only the shown
    // and the copied sum use the comma.
    SetDecimalSeparator(QLatin1Char(','));
    type("edtCalc1Amount", QStringLiteral("100000.5"));
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("3200,01"));
    QCOMPARE(copied("Button1"), QStringLiteral("3200,01"));
}

// The line states the second fee minus the first, with the sign turned into words: 5200 - 3200 is
// 2000 to pay, the reverse is 2000 to refund. The button copies the bare sum without a sign, and
// 0.00 when the fees are equal.
void TestMainWindow::screen2_data()
{
    QTest::addColumn<int>("court");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("fee1");
    QTest::addColumn<QString>("fee2");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("copy");
    QTest::newRow("more to pay") << 0 << "100000" << "200000" << "3200.00" << "5200.00"
                                 << "К доплате: 2000.00" << "2000.00";
    QTest::newRow("refund") << 0 << "200000" << "100000" << "5200.00" << "3200.00"
                            << "К возврату: 2000.00" << "2000.00";
    QTest::newRow("equal") << 0 << "5000" << "5000" << "400.00" << "400.00"
                           << "Размер госпошлины не изменился" << "0.00";
    QTest::newRow("arbitration") << 1 << "50000" << "150000" << "2000.00" << "5500.00"
                                 << "К доплате: 3500.00" << "3500.00";
    // The result must agree with the two fees as shown: 60000.00 - 5200.01 = 54799.99. The
    // unrounded difference would be 54799.995.
    QTest::newRow("exact difference") << 0 << "200000.5" << "20000000" << "5200.01" << "60000.00"
                                      << "К доплате: 54799.99" << "54799.99";
}

void TestMainWindow::screen2()
{
    QFETCH(int, court);
    QFETCH(QString, first);
    QFETCH(QString, second);
    window->LeftPanelButtonClick(2);
    find<QComboBox>("cmbCalc2Court")->setCurrentIndex(court);
    type("edtCalc2Amount1", first);
    type("edtCalc2Amount2", second);
    // QTEST fetches the expected value from the named column of the current row, which is why
    // these columns have no QFETCH.
    QTEST(text("lblCalc2Fee1"), "fee1");
    QTEST(text("lblCalc2Fee2"), "fee2");
    QTEST(text("lblCalc2Result"), "line");
    QTEST(copied("Button2"), "copy");
}

void TestMainWindow::screen2IgnoresTheCourtOrder()
{
    showEveryScreen();
    find<QCheckBox>("chkCalc1Order")->setChecked(true);
    // There and back again, because only a changed index recomputes the screen. If the ticked box
    // of screen 1 counted here, the fee would be 200.00 instead of 400.00.
    find<QComboBox>("cmbCalc2Instance")->setCurrentIndex(1);
    find<QComboBox>("cmbCalc2Instance")->setCurrentIndex(0);
    QCOMPARE(text("lblCalc2Fee1"), QStringLiteral("400.00"));
    QCOMPARE(text("lblCalc2Result"), QStringLiteral("Размер госпошлины не изменился"));
    QCOMPARE(copied("Button2"), QStringLiteral("0.00"));
}

// Above a million the fee is that of screen 1 less 13200: for 2000000 it is 18200 - 13200 = 5000,
// and the cap becomes 60000 - 13200 = 46800. Up to and including a million nothing is due.
void TestMainWindow::screen3_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fee");
    QTest::newRow("below a million") << "500000" << "0.00";
    QTest::newRow("a million") << "1000000" << "0.00";
    QTest::newRow("exact half kopeck") << "1000025" << "0.13";
    QTest::newRow("two millions") << "2000000" << "5000.00";
    QTest::newRow("cap") << "10360000" << "46800.00";
    QTest::newRow("past the cap") << "20000000" << "46800.00";
}

void TestMainWindow::screen3()
{
    QFETCH(QString, amount);
    QFETCH(QString, fee);
    window->LeftPanelButtonClick(3);
    type("edtCalc3Amount", amount);
    QCOMPARE(text("lblCalc3Fee"), fee);
    QCOMPARE(copied("Button3"), fee);
}

// Before any input the buttons copy the layout's bare "0". On screen 2 the result line still holds
// its prompt at this point, and that prompt must not reach the clipboard.
void TestMainWindow::copyBeforeAnyRecomputation()
{
    showEveryScreen();
    QCOMPARE(copied("Button1"), QStringLiteral("0"));
    QCOMPARE(copied("Button2"), QStringLiteral("0"));
    QCOMPARE(copied("Button3"), QStringLiteral("0"));
}

void TestMainWindow::hugeAmountShowsOneErrorAndKeepsTheWindowWorking_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    const QString digits(5000, QLatin1Char('7'));
    QTest::newRow("clean digits") << digits << digits;
    // The filter rewrites the field first, so the error comes from the nested run.
    QTest::newRow("digits behind a letter") << QStringLiteral("x") + digits << digits;
}

void TestMainWindow::hugeAmountShowsOneErrorAndKeepsTheWindowWorking()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    // A valid fee of 3200.00 is put on screen first, so that it can be seen to survive the failed
    // conversion.
    type("edtCalc1Amount", QStringLiteral("100000"));
    QLineEdit *field = find<QLineEdit>("edtCalc1Amount");
    field->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    field->paste();
    // Exactly one box, also in the row where the rewritten text starts a second run inside the
    // first: the outer run must not report the same amount again.
    QCOMPARE(errorBoxes.size(), 1);
    // Taking the box out of the list leaves it empty, so the check at the end sees only errors
    // raised by the typing that follows.
    QCOMPARE(errorBoxes.takeFirst(),
             QStringLiteral("'") + kept + QStringLiteral("' is not a valid floating point value."));
    QCOMPARE(field->text(), kept);
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("3200.00"));

    // With the digits selected, the first key replaces them all. Typed behind them, it would only
    // make the number longer.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("20000"));
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("800.00"));
    QVERIFY(errorBoxes.isEmpty());
}

void TestMainWindow::pastedNoiseGivesTheFilteredAmount_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fee");
    // After the leading noise is skipped, the amount ends at the first character that does not
    // fit, so the space after the 1 cuts off the rest: grouped thousands are not joined. The next
    // row skips digits of other scripts in the same way and starts at the ASCII ones.
    QTest::newRow("signs and spaces") << QStringLiteral(" -+ 1 500 000,50 ₽") << "1" << "400.00";
    QTest::newRow("unicode digits") << QString::fromUtf8("٣٤٥ ۱۲ 25000") << "25000" << "950.00";
    QTest::newRow("control characters") << QStringLiteral("\t\n\r\x01") + QStringLiteral("20000.5") << "20000.5" << "800.01";
    // The field ends up empty but has changed on the way, so the fee is the computed floor 400.00
    // and not the layout's "0".
    QTest::newRow("a megabyte of letters") << QString(1 << 20, QLatin1Char('q')) << "" << "400.00";
    QTest::newRow("a megabyte, amount at its start") << QStringLiteral("2000000.") + QString(1 << 20, QLatin1Char('.'))
                                                     << "2000000." << "18200.00";
}

void TestMainWindow::pastedNoiseGivesTheFilteredAmount()
{
    QFETCH(QString, pasted);
    QLineEdit *field = find<QLineEdit>("edtCalc1Amount");
    field->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    field->paste();
    QTEST(field->text(), "amount");
    QTEST(text("lblCalc1Fee"), "fee");
}

void TestMainWindow::pageSwitchingKeepsInputs()
{
    type("edtCalc1Amount", QStringLiteral("20000"));
    // The payer is changed as well, so that a list reset to its first entry would be noticed. It
    // does not affect the fee at first instance: 4 percent of 20000 stays 800.00.
    find<QComboBox>("cmbCalc1Drawee")->setCurrentIndex(1);
    for (int page : {2, 3, 4, 1}) {
        window->LeftPanelButtonClick(page);
        QCOMPARE(window->ActivePage(), find<QWidget>(qPrintable(QStringLiteral("tbiCalc%1").arg(page))));
    }
    QCOMPARE(find<QLineEdit>("edtCalc1Amount")->text(), QStringLiteral("20000"));
    QCOMPARE(find<QComboBox>("cmbCalc1Drawee")->currentIndex(), 1);
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("800.00"));
    // Switching pages recomputes nothing.
    QCOMPARE(text("lblCalc2Result"), QStringLiteral("Введите значения для выполнения расчета"));
}

void TestMainWindow::pageNumbersWithoutPageShowNone()
{
    for (int number : {0, 5, -1}) {
        // Page 2 is shown again before each number, so every round starts with a page that has to
        // be hidden, not with the blank area left by the round before.
        window->LeftPanelButtonClick(2);
        window->LeftPanelButtonClick(number);
        QVERIFY2(window->ActivePage() == nullptr, qPrintable(QString::number(number)));
        QVERIFY(!find<QWidget>("tbiCalc2")->isVisible());
    }
    // Having no page is not a dead end: a valid number afterwards must show its page and contents
    // again.
    window->LeftPanelButtonClick(4);
    QCOMPARE(window->ActivePage(), find<QWidget>("tbiCalc4"));
    QVERIFY(find<QWidget>("memoLaw")->isVisible());
}

void TestMainWindow::fontPass()
{
    const QString family = QStringLiteral("Lucida Grande");
    showEveryScreen();
    for (QLabel *label : find<QWidget>("pnlClient")->findChildren<QLabel *>()) {
        if (label->objectName().isEmpty())
            continue; // created at run time by other units, not the layout
        // QFont::family returns the name that was asked for, not that of the font found for it, so
        // this holds on systems without Lucida Grande too.
        QVERIFY2(label->font().family() == family, qPrintable(label->objectName()));
    }
    for (const char *name : {"lblCalc2Fee1", "lblCalc2Fee2", "lblCalc2Fee"})
        QCOMPARE(find<QLabel>(name)->font().family(), family);
    // Sizes stay the layout's: 16 bold for the results, the style's 13 elsewhere.
    QCOMPARE(find<QLabel>("lblCalc1Fee")->font().pixelSize(), 16);
    QVERIFY(find<QLabel>("lblCalc1Fee")->font().bold());
    QCOMPARE(find<QLabel>("Label1")->font().pixelSize(), 13);
    for (const char *name : {"cmbCalc1Court", "cmbCalc1Instance", "cmbCalc1Drawee", "cmbCalc2Court",
                             "cmbCalc2Instance", "cmbCalc2Drawee"}) {
        // The entries carry a font of their own in the item data, apart from that of the closed
        // box, so each one is checked.
        QComboBox *combo = find<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i)
            QCOMPARE(combo->itemData(i, Qt::FontRole).value<QFont>().family(), family);
    }
    QCOMPARE(find<QLineEdit>("edtCalc1Amount")->font().family(), family);
    QCOMPARE(find<QPushButton>("btnAbout")->font().family(), family);
}

void TestMainWindow::navigationPanelShowsEachPage()
{
    auto *panel = find<QWidget>("pnlLeft")->findChild<TZelvLeftPanel *>();
    QVERIFY(panel);
    // The panel ends at 471, 10 above the bottom panel that starts at 481.
    QCOMPARE(panel->geometry(), QRect(0, 0, 200, 471));
    QCOMPARE(panel->GetSelectedIndex(), 1);
    type("edtCalc1Amount", QStringLiteral("100000"));
    // The window opens on page 1, so this order makes each click a real change of page and ends
    // where the amount was typed.
    for (int number : {3, 2, 4, 1}) {
        QWidget *button = nullptr;
        // The panel's buttons are told apart by their Tag, 100 plus the page number, so page 3 has
        // the button tagged 103. The click goes to the button itself and so covers the path from
        // the panel to the window, which LeftPanelButtonClick skips.
        for (QWidget *w : panel->findChildren<QWidget *>())
            if (w->property("Tag").toInt() == 100 + number)
                button = w;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window->ActivePage(), find<QWidget>(qPrintable(QStringLiteral("tbiCalc%1").arg(number))));
        QCOMPARE(panel->GetSelectedIndex(), number);
    }
    QCOMPARE(find<QLineEdit>("edtCalc1Amount")->text(), QStringLiteral("100000"));
    QCOMPARE(text("lblCalc1Fee"), QStringLiteral("3200.00"));
}

// The macro supplies main with a QApplication, which widgets need. The moc output is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
