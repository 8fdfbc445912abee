// The keyboard on the main window, in the ru_RU locale: Tab through each
// screen reaches only controls the user can see, and the comma key enters the
// decimal point of an amount.
#include "MainWindowHarness.h"
#include "controls/ZelvLeftPanel.h"
#include "controls/ErrorBox.h"
#include "platform/FloatFormat.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QtTest>


class TestKeyboard : public QObject, private TMainWindowHarness {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void amountFieldHasTheFocusAtStart();

    void tabGoesRoundEachScreen_data();
    void tabGoesRoundEachScreen();
    void navigationMovesTheFocusToTheNewPage();

    void commaKeyEntersThePoint_data();
    void commaKeyEntersThePoint();
    void commaKeyInEveryAmountField_data();
    void commaKeyInEveryAmountField();
    void commaWhereThePointIsTaken_data();
    void commaWhereThePointIsTaken();
    void pastedCommasAreReadAsWritten_data();
    void pastedCommasAreReadAsWritten();

private:
    void clickNavigation(int number)
    {
        auto *panel = find<QWidget>(QStringLiteral("pnlLeft"))->findChild<TZelvLeftPanel *>();
        for (QWidget *w : panel->findChildren<QWidget *>())
            if (w->property("Tag").toInt() == 100 + number) {
                QTest::mouseClick(w, Qt::LeftButton);
                return;
            }
        QFAIL("no navigation button");
    }
    // Keys as the Russian layout sends them: Latin digits, and a comma whose
    // key code depends on the key that made it.
    void typeAmount(QLineEdit *edit, const QString &keys, Qt::Key commaKey = Qt::Key_Comma,
                    Qt::KeyboardModifiers commaModifiers = Qt::ShiftModifier)
    {
        for (QChar ch : keys) {
            if (ch == QLatin1Char(','))
                QTest::sendKeyEvent(QTest::Click, edit, commaKey, QStringLiteral(","), commaModifiers);
            else
                QTest::keyClick(edit, char(ch.unicode()));
        }
    }
};

void TestKeyboard::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QVERIFY(StartHarness());
}

void TestKeyboard::init()
{
    OpenWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestKeyboard::cleanup()
{
    const QString unexpected = CloseWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

// The window opens with the keyboard in the amount field, the first place of
// screen 1's focus order: digits typed at once go there.
void TestKeyboard::amountFieldHasTheFocusAtStart()
{
    QCOMPARE(QApplication::focusWidget(), find(QStringLiteral("edtCalc1Amount")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("250000"));
    QCOMPARE(find<QLineEdit>(QStringLiteral("edtCalc1Amount"))->text(), QStringLiteral("250000"));
}

void TestKeyboard::tabGoesRoundEachScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QStringList>("order");
    const QStringList leftColumn{"btnSettings", "btnAbout"};
    QTest::newRow("1") << 1
                       << QStringList{"edtCalc1Amount", "cmbCalc1Court", "chkCalc1Order", "Button1",
                                      "cmbCalc1Instance", "cmbCalc1Drawee", "btnCalc1CopyNow", "btnCalc1NowPay", "btnFilings",
                                      "btnCalc1Price", "btnBatch"}
                              + leftColumn;
    QTest::newRow("2") << 2
                       << QStringList{"edtCalc2Amount1", "edtCalc2Amount2", "btnCalc2Price", "cmbCalc2Court", "Button2",
                                      "cmbCalc2Instance", "cmbCalc2Drawee", "btnCalc2CopyNow", "btnCalc2NowPay"} + leftColumn;
    QTest::newRow("3") << 3 << QStringList{"edtCalc3Amount", "btnCalc3Price", "Button3", "btnCalc3CopyNow", "btnCalc3NowPay"} + leftColumn;
    QTest::newRow("4") << 4 << QStringList{"memoLaw"} + leftColumn;
}

// From the screen's first control, Tab goes round the screen and the left
// column and comes back; Shift+Tab goes the same way back. Every stop is a
// control the user sees.
void TestKeyboard::tabGoesRoundEachScreen()
{
    QFETCH(int, screen);
    QFETCH(QStringList, order);
    clickNavigation(screen);
    QWidget *first = find(order.first());
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), first);

    // A stop the user cannot see shows up in the list as "hidden:" and its name.
    const auto walk = [&](Qt::KeyboardModifiers modifiers) {
        QStringList stops;
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                stops << QStringLiteral("nothing");
            else if (!focus->isVisible() || focus->window() != window.get())
                stops << QStringLiteral("hidden:") + focus->objectName();
            else
                stops << focus->objectName();
        }
        return stops;
    };
    QStringList forward = order.mid(1);
    forward << order.first();
    QCOMPARE(walk(Qt::NoModifier), forward);
    QStringList backward = order;
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(walk(Qt::ShiftModifier), backward);
}

// The field that had the focus is on a hidden page after a navigation click;
// the focus goes to the new page's first field, so that keys never reach a
// field the user cannot see.
void TestKeyboard::navigationMovesTheFocusToTheNewPage()
{
    QLineEdit *amount1 = find<QLineEdit>(QStringLiteral("edtCalc1Amount"));
    QTest::mouseClick(amount1, Qt::LeftButton);
    clickNavigation(2);
    QCOMPARE(QApplication::focusWidget(), find(QStringLiteral("edtCalc2Amount1")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100000"));
    QCOMPARE(amount1->text(), QString());
    QCOMPARE(find<QLabel>(QStringLiteral("lblCalc2Fee1"))->text(), QStringLiteral("3200,00"));
}

void TestKeyboard::commaKeyEntersThePoint_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("comma of the Russian layout (Shift+/)") << int(Qt::Key_Comma) << int(Qt::ShiftModifier);
    QTest::newRow("keypad decimal key giving a comma") << int(Qt::Key_Period) << int(Qt::KeypadModifier);
    QTest::newRow("keypad separator key") << int(Qt::Key_Comma) << int(Qt::KeypadModifier);
    QTest::newRow("comma of a Latin layout") << int(Qt::Key_Comma) << int(Qt::NoModifier);
}

void TestKeyboard::commaKeyEntersThePoint()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QLineEdit *edit = find<QLineEdit>(QStringLiteral("edtCalc1Amount"));
    QTest::mouseClick(edit, Qt::LeftButton);
    typeAmount(edit, QStringLiteral("100000,5"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), QStringLiteral("100000.5"));
    QCOMPARE(find<QLabel>(QStringLiteral("lblCalc1Fee"))->text(), QStringLiteral("3200,01"));
    QCOMPARE(edit->cursorPosition(), 8);
}

void TestKeyboard::commaKeyInEveryAmountField_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("fee");
    QTest::newRow("screen 1") << 1 << "edtCalc1Amount" << "lblCalc1Fee" << "800,01";
    QTest::newRow("screen 2, first amount") << 2 << "edtCalc2Amount1" << "lblCalc2Fee1" << "800,01";
    QTest::newRow("screen 2, changed amount") << 2 << "edtCalc2Amount2" << "lblCalc2Fee2" << "800,01";
    QTest::newRow("screen 3") << 3 << "edtCalc3Amount" << "lblCalc3Fee" << "0,13";
}

void TestKeyboard::commaKeyInEveryAmountField()
{
    QFETCH(int, screen);
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, fee);
    clickNavigation(screen);
    QLineEdit *edit = find<QLineEdit>(field);
    QTest::mouseClick(edit, Qt::LeftButton);
    typeAmount(edit, screen == 3 ? QStringLiteral("1000025,0") : QStringLiteral("20000,5"));
    QCOMPARE(edit->text(), screen == 3 ? QStringLiteral("1000025.0") : QStringLiteral("20000.5"));
    QCOMPARE(find<QLabel>(label)->text(), fee);
}

void TestKeyboard::commaWhereThePointIsTaken_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("after");
    // A second separator is typed as a comma, and the filter stops the amount there, as before.
    QTest::newRow("point at the end") << "100.5" << 5 << false << "100.5";
    QTest::newRow("point behind the caret") << "100.5" << 1 << false << "1";
    // The point is in the text the key replaces: the comma enters the point.
    QTest::newRow("whole text selected") << "100.5" << 0 << true << ".";
    QTest::newRow("no point yet, caret inside") << "1000" << 1 << false << "1.000";
}

void TestKeyboard::commaWhereThePointIsTaken()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(bool, selectAll);
    QLineEdit *edit = find<QLineEdit>(QStringLiteral("edtCalc1Amount"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, before);
    edit->setCursorPosition(caret);
    if (selectAll)
        QTest::keySequence(edit, QKeySequence::SelectAll);
    typeAmount(edit, QStringLiteral(","));
    QTEST(edit->text(), "after");
}

void TestKeyboard::pastedCommasAreReadAsWritten_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("amount");
    QTest::newRow("decimal comma") << "100000,5" << "100000.5";
    // Commas between groups are not how amounts are written here: the run is kept.
    QTest::newRow("grouped with commas") << "1,000,025.00" << "1";
    QTest::newRow("grouped with spaces") << "1 000 025,00" << "1000025.00";
}

void TestKeyboard::pastedCommasAreReadAsWritten()
{
    QFETCH(QString, pasted);
    QLineEdit *edit = find<QLineEdit>(QStringLiteral("edtCalc1Amount"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keySequence(edit, QKeySequence::Paste);
    QTEST(edit->text(), "amount");
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
