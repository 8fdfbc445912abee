// The blocks with the duty under the law in force from 09.09.2024 on the real
// main window: they follow every key and every choice, like the original
// figures beside them, and their copy buttons give the ready sentence.
#include "MainWindowHarness.h"
#include "platform/FloatFormat.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>


namespace {

// "_" in expected texts stands for the no-break space inside numbers.
QString Nb(const char *text)
{
    // Figures are compared whole, so an ordinary space in an expected number would fail. Writing
    // "4_000" makes the invisible character visible in the source; a real underscore can't be
    // expected this way.
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x00A0));
}

} // namespace

// The window and the helpers find, text and copied come from the harness. Qt Test calls init() and
// cleanup() around each data row, so a row starts on a newly opened window and leaves no typed
// amounts or choices to the next.
class TestCurrentDuty : public QObject, private TMainWindowHarness {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void blocksLieInTheFreePartOfEachPage();
    void todaysFigureIsTheLargestOfItsScreen_data();
    void todaysFigureIsTheLargestOfItsScreen();
    void everyKeyRecomputesBothFigures();
    void choicesRecompute_data();
    void choicesRecompute();
    void copyGivesTheSentence();
    void screen2_data();
    void screen2();
    void screen3_data();
    void screen3();
    void hugeAmounts_data();
    void hugeAmounts();
    void amountsAsPeopleWriteThem_data();
    void amountsAsPeopleWriteThem();
    void screenReaderHearsCaptionAndFigure_data();
    void screenReaderHearsCaptionAndFigure();
    void courtOrderPastItsLimitIsSaid_data();
    void courtOrderPastItsLimitIsSaid();

private:
    // Replaces the field's content the way a user does, through the clipboard. Unlike setText,
    // QLineEdit::paste also sends textEdited. The clipboard's former content is lost.
    void paste(const char *edit, const QString &text)
    {
        QLineEdit *field = find<QLineEdit>(edit);
        field->setFocus();
        field->selectAll();
        QGuiApplication::clipboard()->setText(text);
        field->paste();
    }
    // Adds the keys to what the field already holds, without selecting it first as paste() does,
    // so it is meant for a field that is still empty. The keys arrive one by one, and the window
    // recomputes on the way.
    void type(const char *edit, const QString &keys)
    {
        QLineEdit *field = find<QLineEdit>(edit);
        field->setFocus();
        QTest::keyClicks(field, keys);
    }
};

void TestCurrentDuty::initTestCase()
{
    QVERIFY(StartHarness());
}

void TestCurrentDuty::init()
{
    // Set before the window opens, because expected texts such as "5700.00" and "1500000.50" are
    // written with a point.
    SetDecimalSeparator(QLatin1Char('.'));
    OpenWindow();
    // Focus, mouse clicks and geometry are dependable once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestCurrentDuty::cleanup()
{
    // Whatever the harness reports on closing fails the row, even if its own checks passed.
    const QString unexpected = CloseWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

// Every control added for the current law lies inside its page and overlaps
// no control that was there before.
void TestCurrentDuty::blocksLieInTheFreePartOfEachPage()
{
    showEveryScreen();
    const char *pages[] = {"scbCalc1Content", "tbiCalc2", "ScrollBox1Content"};
    // In the same order as pages: the first index is the screen, less one.
    const char *added[][3] = {{"pnlCalc1Now", "lblCalc1How", "lblCalc1Edition"},
                              {"pnlCalc2Now", "lblCalc2How", "lblCalc2Edition"},
                              {"pnlCalc3Now", "lblCalc3How", "lblCalc3Edition"}};
    for (int screen = 0; screen < 3; ++screen) {
        QWidget *page = find<QWidget>(pages[screen]);
        QList<QWidget *> original;
        // Direct children alone, because geometry() is relative to the parent and rectangles can
        // be compared within one parent. Hidden children take no visible room and are left out.
        for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!QList<QByteArray>{added[screen][0], added[screen][1], added[screen][2]}.contains(
                    child->objectName().toLatin1())
                && child->isVisibleTo(page))
                original << child;
        // Guards against a vacuous pass: if the page had been found without its controls, there
        // would be nothing to overlap.
        QVERIFY(original.size() >= 4);
        for (const char *name : added[screen]) {
            QWidget *widget = find<QWidget>(name);
            // The comparison below holds only if the added widget shares its parent with the
            // others.
            QCOMPARE(widget->parentWidget(), page);
            // The rectangle covers x from 0 to 712 and y from 0 to 531. A widget 13 wide at x =
            // 700 just fits, one 14 wide does not.
            QVERIFY2(QRect(QPoint(0, 0), QSize(713, 532)).contains(widget->geometry()), name);
            // Rectangles that merely touch don't intersect, so controls may stand edge to edge.
            for (QWidget *other : original)
                QVERIFY2(!widget->geometry().intersects(other->geometry()),
                         qPrintable(QStringLiteral("%1 overlaps %2")
                                        .arg(QLatin1String(name), other->objectName())));
        }
    }
}

// The answer of each screen is today's figure: no text of the page is larger,
// and the note beside the old figures is readable and says whom they are for.
void TestCurrentDuty::todaysFigureIsTheLargestOfItsScreen_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("note");
    QTest::newRow("screen 1") << "tbiCalc1" << "lblCalc1Now" << "lblCalc1Edition";
    // On screen 2 the answer is the line with "К доплате" or "К возврату", and not lblCalc2Now,
    // which holds the bare difference and stays hidden.
    QTest::newRow("screen 2") << "tbiCalc2" << "lblCalc2NowResult" << "lblCalc2Edition";
    QTest::newRow("screen 3") << "tbiCalc3" << "lblCalc3Now" << "lblCalc3Edition";
}

void TestCurrentDuty::todaysFigureIsTheLargestOfItsScreen()
{
    QFETCH(QString, page);
    QFETCH(QString, figure);
    QFETCH(QString, note);
    showEveryScreen();
    auto *answer = find<QLabel>(figure);
    // QFontInfo tells the size of the font really in use, in pixels, even where the style asked
    // for points or for a font that isn't installed.
    const int largest = QFontInfo(answer->font()).pixelSize();
    for (QLabel *label : find(page)->findChildren<QLabel *>()) {
        // The answer itself would fail the strict comparison, and hidden labels don't compete for
        // the eye.
        if (label == answer || !label->isVisibleTo(window.get()))
            continue;
        QVERIFY2(QFontInfo(label->font()).pixelSize() < largest,
                 qPrintable(label->objectName() + QStringLiteral(" is as large as ") + figure));
    }
    auto *edition = find<QLabel>(note);
    QVERIFY(QFontInfo(edition->font()).pixelSize() >= 13);
    QVERIFY2(edition->text().contains(QStringLiteral("исков, направленных в суд до 09.09.2024")),
             qPrintable(edition->text()));
    // Dark enough to read on the page: no light grey.
    QVERIFY(edition->palette().color(QPalette::WindowText).lightness() < 110);
    // The figure must sit directly in its block's own frame, whose name ends in "Now" on all three
    // screens.
    const QWidget *frame = answer->parentWidget();
    QVERIFY(frame->objectName().endsWith(QLatin1String("Now")));
}

void TestCurrentDuty::everyKeyRecomputesBothFigures()
{
    // Entry i belongs to the amount after i + 1 keys: 2, 25, 250, 2500, 25000, 250000. Today's
    // figure stays at 4 000 up to 100 000 and then grows: 4 000 + 3 % × 150 000 = 8 500.
    const QStringList now{"4_000", "4_000", "4_000", "4_000", "4_000", "8_500"};
    const QStringList before{"400.00", "400.00", "400.00", "400.00", "950.00", "5700.00"};
    QLineEdit *field = find<QLineEdit>("edtCalc1Amount");
    field->setFocus();
    const QString keys = QStringLiteral("250000");
    for (int i = 0; i < keys.size(); ++i) {
        // Checked after each key and not once at the end, so a recomputation that came late or on
        // leaving the field would fail.
        QTest::keyClick(field, keys[i].toLatin1());
        QCOMPARE(text("lblCalc1Fee"), before[i]);
        QCOMPARE(text("lblCalc1Now"), Nb(now[i].toUtf8().constData()));
    }
    // The explanations must show the same numbers as the figures: for the old rates 5 200 + 1 % ×
    // 50 000 = 5 700.
    QCOMPARE(text("lblCalc1NowHow"), Nb("пп._1 п._1 ст._333.19 НК РФ: 4_000 + 3_% × (250_000 − 100_000) = 8_500"));
    QCOMPARE(text("lblCalc1How"),
             Nb("пп._1 п._1 ст._333.19 НК РФ (ред. до 09.09.2024): 5_200 + 1_% × (250_000 − 200_000) = 5_700"));
    // A letter is filtered away and both figures stay.
    QTest::keyClick(field, 'x');
    // The field's text is compared too, as a letter that got in could leave the figures unchanged.
    QCOMPARE(field->text(), QStringLiteral("250000"));
    QCOMPARE(text("lblCalc1Now"), Nb("8_500"));
}

void TestCurrentDuty::choicesRecompute_data()
{
    // Indices into the combo boxes, as the row names tell: court 1 is arbitration, instance 1
    // appeal or cassation, 2 supervisory, payer 1 an organisation. The amount is 250 000 in all
    // rows.
    QTest::addColumn<int>("court");
    QTest::addColumn<int>("instance");
    QTest::addColumn<int>("payer");
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("now");
    QTest::newRow("arbitration") << 1 << 0 << 0 << false << "8000.00" << "17_500";
    // Half of what the claim costs, by both schedules: 5 700 / 2 = 2 850 and 8 500 / 2 = 4 250.
    QTest::newRow("court order") << 0 << 0 << 0 << true << "2850.00" << "4_250";
    QTest::newRow("arbitration court order, minimum") << 1 << 0 << 1 << true << "8000.00" << "8_750";
    // One choice of instance covers both appeal and cassation, which cost different sums under the
    // new rates, so the figure names the two.
    QTest::newRow("appeal or cassation, individual") << 0 << 1 << 0 << false << "150.00" << "3_000 или 5_000";
    QTest::newRow("appeal or cassation, organisation") << 0 << 1 << 1 << false << "3000.00" << "15_000 или 20_000";
    QTest::newRow("arbitration appeal or cassation") << 1 << 1 << 0 << false << "3000.00" << "10_000 или 20_000";
    QTest::newRow("supervisory, organisation") << 0 << 2 << 1 << false << "6000.00" << "25_000";
    // The box for a court order is ticked here as well, and the figure is still the full 30 000.
    QTest::newRow("arbitration supervisory") << 1 << 2 << 0 << true << "3000.00" << "30_000";
}

void TestCurrentDuty::choicesRecompute()
{
    QFETCH(int, court);
    QFETCH(int, instance);
    QFETCH(int, payer);
    QFETCH(bool, order);
    QFETCH(QString, fee);
    QFETCH(QString, now);
    // The amount goes in first and the choices after it, so the figures can be right only if the
    // choices themselves recompute them. courtOrderPastItsLimitIsSaid() goes the other way round.
    type("edtCalc1Amount", QStringLiteral("250000"));
    find<QComboBox>("cmbCalc1Court")->setCurrentIndex(court);
    find<QComboBox>("cmbCalc1Instance")->setCurrentIndex(instance);
    find<QComboBox>("cmbCalc1Drawee")->setCurrentIndex(payer);
    // The click is aimed at the left edge of the box, where its square is; a click in the middle
    // of a wide control might miss the part that reacts.
    if (order)
        QTest::mouseClick(find<QCheckBox>("chkCalc1Order"), Qt::LeftButton, {}, QPoint(8, 9));
    // Shows that the click landed, and that the box is clear where no order is asked for.
    QCOMPARE(find<QCheckBox>("chkCalc1Order")->isChecked(), order);
    QCOMPARE(text("lblCalc1Fee"), fee);
    QCOMPARE(text("lblCalc1Now"), Nb(now.toUtf8().constData()));
    QVERIFY(!text("lblCalc1NowHow").isEmpty());
    QVERIFY(!text("lblCalc1How").isEmpty());
}

void TestCurrentDuty::copyGivesTheSentence()
{
    // Chosen so that the result has kopecks: 3 % × 50 030 = 1 500,90, with 4 000 it is 5 500,90,
    // and half of that 2 750,45. The sentence shows the exact sum and then the rounded one.
    type("edtCalc1Amount", QStringLiteral("150030"));
    QTest::mouseClick(find<QCheckBox>("chkCalc1Order"), Qt::LeftButton, {}, QPoint(8, 9));
    const QString sentence = Nb("Государственная пошлина в размере 2_750 руб. рассчитана по пп._2 п._1 ст._333.19 НК РФ: "
                                "50_% × (4_000 + 3_% × (150_030 − 100_000)) = 2_750,45 → 2_750.");
    QCOMPARE(copied("btnCalc1CopyNow"), sentence);
    // Its tooltip says which figure it copies, then the sentence; the other button's says its own.
    QCOMPARE(find<QPushButton>("btnCalc1CopyNow")->toolTip(),
             QStringLiteral("Скопировать расчёт по ставкам с 09.09.2024:\n") + sentence);
    QCOMPARE(find<QPushButton>("Button1")->toolTip(),
             QStringLiteral("Скопировать размер госпошлины по ставкам до 09.09.2024"));
    // The old button is announced by its whole tooltip. The new one has a shorter name of its own,
    // without the long sentence that its tooltip carries.
    QCOMPARE(find<QPushButton>("Button1")->accessibleName(), find<QPushButton>("Button1")->toolTip());
    QCOMPARE(find<QPushButton>("btnCalc1CopyNow")->accessibleName(),
             QStringLiteral("Скопировать расчёт госпошлины по ставкам с 09.09.2024"));
    // The original copy button still copies the bare figure.
    QCOMPARE(copied("Button1"), QStringLiteral("2100.30"));
}

void TestCurrentDuty::screen2_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("shown"); // before, after, result line, bare difference
    QTest::addColumn<QString>("copy");
    // 150 000 gives 4 000 + 3 % × 50 000 = 5 500 and 250 000 gives 8 500, so 3 000 is still to be
    // paid.
    QTest::newRow("raised") << "150000" << "250000"
                            << QStringList{Nb("5_500"), Nb("8_500"), Nb("К доплате: 3_000"), Nb("3_000")}
                            << Nb("Государственная пошлина к доплате составляет 3_000 руб. (пп._1 п._1 ст._333.19 НК РФ: "
                                  "5_500 при цене иска 150_000, 8_500 при цене иска 250_000; 8_500 − 5_500 = 3_000).");
    // The same amounts the other way round. The difference stays positive, with the larger sum
    // first in the subtraction; the direction is told by the words.
    QTest::newRow("lowered") << "250000" << "150000"
                             << QStringList{Nb("8_500"), Nb("5_500"), Nb("К возврату: 3_000"), Nb("3_000")}
                             << Nb("Государственная пошлина к возврату составляет 3_000 руб. (пп._1 п._1 ст._333.19 НК РФ: "
                                   "8_500 при цене иска 250_000, 5_500 при цене иска 150_000; 8_500 − 5_500 = 3_000).");
    // Both amounts lie below 100 000, where the duty is the same 4 000. The bare difference is
    // then "0", while the line and the sentence say that nothing changed.
    QTest::newRow("same sum to pay") << "100" << "99999"
                                     << QStringList{Nb("4_000"), Nb("4_000"), "Размер госпошлины не изменился", "0"}
                                     << Nb("Размер государственной пошлины не изменился (пп._1 п._1 ст._333.19 НК РФ: "
                                           "4_000 при цене иска 100, 4_000 при цене иска 99_999).");
}

void TestCurrentDuty::screen2()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, shown);
    QFETCH(QString, copy);
    // The page is brought up first, since a field on a hidden page can't hold the keyboard focus.
    window->LeftPanelButtonClick(2);
    type("edtCalc2Amount1", before);
    type("edtCalc2Amount2", after);
    // The inner parentheses keep the commas between the braces from being read as separate macro
    // arguments.
    QCOMPARE((QStringList{text("lblCalc2Now1"), text("lblCalc2Now2"), text("lblCalc2NowResult"), text("lblCalc2Now")}),
             shown);
    // The label keeps the bare difference as text but isn't shown, so it must be read and not
    // looked for on the screen.
    QVERIFY(!find<QLabel>("lblCalc2Now")->isVisibleTo(window.get()));
    QVERIFY(text("lblCalc2How").startsWith(QStringLiteral("пп.")));
    QCOMPARE(copied("btnCalc2CopyNow"), copy);
    // A choice recomputes the block: the arbitration scale.
    find<QComboBox>("cmbCalc2Court")->setCurrentIndex(1);
    // Done after the copy, because the arbitration scale changes the texts compared above. The
    // article cited turns from 333.19 to 333.21.
    QVERIFY(text("lblCalc2NowHow").contains(QStringLiteral("333.21")));
}

void TestCurrentDuty::screen3_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("now");
    // Up to and including 1 000 000 nothing is due, and the explanation must still be there.
    QTest::newRow("exempt") << "1000000" << "0.00" << "0";
    // 1 500 000 costs 25 000 + 1 % × 500 000 = 30 000 in full; with 25 000 taken off, 5 000
    // remain.
    QTest::newRow("reduced") << "1500000" << "2500.00" << "5_000";
    // 50 roubles above the exempt million: 1 % of them is 0,50, which rounds up to a whole rouble.
    // The old figure keeps its kopecks.
    QTest::newRow("tie rounds up") << "1000050" << "0.25" << "1";
    // The cap of 900 000, seen in hugeAmounts_data(), less the same 25 000 gives 875 000.
    QTest::newRow("capped") << "600000000" << "46800.00" << "875_000";
}

void TestCurrentDuty::screen3()
{
    QFETCH(QString, amount);
    QFETCH(QString, fee);
    QFETCH(QString, now);
    window->LeftPanelButtonClick(3);
    type("edtCalc3Amount", amount);
    QCOMPARE(text("lblCalc3Fee"), fee);
    QCOMPARE(text("lblCalc3Now"), Nb(now.toUtf8().constData()));
    // The line and the copied sentence must both name the article of the relief, in the exempt row
    // too, where the figure is 0.
    QVERIFY(text("lblCalc3NowHow").contains(QStringLiteral("333.36")));
    QVERIFY(copied("btnCalc3CopyNow").contains(QStringLiteral("333.36")));
}

void TestCurrentDuty::hugeAmounts_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("error");
    // A number of 400 digits is beyond the range of a double, yet it must give the capped duty
    // without an error box.
    QTest::newRow("400 nines") << QString(400, QLatin1Char('9')) << "900_000" << false;
    // Past the original schedule's reading: its one error box, and both blocks keep what they showed.
    QTest::newRow("5000 digits") << QString(5000, QLatin1Char('7')) << "4_000" << true;
}

void TestCurrentDuty::hugeAmounts()
{
    QFETCH(QString, pasted);
    QFETCH(QString, now);
    QFETCH(bool, error);
    // Gives the window a known state first. 4 000 differs from the 0 of a new window, so the row
    // with the error shows that the old figure was kept and not reset.
    type("edtCalc1Amount", QStringLiteral("100000"));
    QLineEdit *field = find<QLineEdit>("edtCalc1Amount");
    // Selected so that the paste replaces the 100000 instead of being added to its end.
    field->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    field->paste();
    QCOMPARE(errorBoxes.size(), error ? 1 : 0);
    // The expected box has been counted; the list is emptied so that it isn't still there when
    // cleanup() closes the window.
    errorBoxes.clear();
    QCOMPARE(text("lblCalc1Now"), Nb(now.toUtf8().constData()));
    QVERIFY(!text("lblCalc1NowHow").isEmpty());
}


// Pasted as people write amounts, the amount is read whole, on every screen,
// and the field shows it in the filter's form.
void TestCurrentDuty::amountsAsPeopleWriteThem_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    // What the field holds after the paste: digits without spaces or currency, and a point for the
    // decimal comma.
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("now");
    QTest::newRow("250 000") << 1 << "edtCalc1Amount" << "250 000" << "250000" << "lblCalc1Now" << "8_500";
    QTest::newRow("no-break space, rouble sign")
        << 1 << "edtCalc1Amount" << QStringLiteral("250\u00a0000 ₽") << "250000" << "lblCalc1Now" << "8_500";
    // The text ends in a full stop that belongs to "руб." and must not be taken for a decimal
    // point; the comma is the one that separates the kopecks.
    QTest::newRow("kopecks and руб.") << 1 << "edtCalc1Amount" << "250 000,00 руб." << "250000.00" << "lblCalc1Now"
                                      << "8_500";
    // 25 000 + 1 % × (1 500 000,50 − 1 000 000) = 30 000,005 → 30 000.
    QTest::newRow("1 500 000,50") << 1 << "edtCalc1Amount" << "1 500 000,50" << "1500000.50" << "lblCalc1Now"
                                  << "30_000";
    // A thin space, U+2009, groups the digits here, on the second field of the screen.
    QTest::newRow("thin spaces, screen 2")
        << 2 << "edtCalc2Amount2" << QStringLiteral("250\u2009000,00") << "250000.00" << "lblCalc2Now2" << "8_500";
    QTest::newRow("screen 3") << 3 << "edtCalc3Amount" << "1 500 000 р." << "1500000" << "lblCalc3Now" << "5_000";
}

void TestCurrentDuty::amountsAsPeopleWriteThem()
{
    QFETCH(int, screen);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, figure);
    QFETCH(QString, now);
    window->LeftPanelButtonClick(screen);
    // The row pastes into the second of the two amounts, so the first is typed beforehand and the
    // block has both to work with.
    if (screen == 2)
        type("edtCalc2Amount1", QStringLiteral("150000"));
    paste(qPrintable(field), pasted);
    // QTEST compares with the column "kept" of the current row directly, which is why there is no
    // QFETCH for it.
    QTEST(find<QLineEdit>(qPrintable(field))->text(), "kept");
    QCOMPARE(text(qPrintable(figure)), Nb(now.toUtf8().constData()));
}

// Above 500 000 a court of general jurisdiction issues no court order: the
// line beside today's figure says so and gives the claim's duty instead.
void TestCurrentDuty::courtOrderPastItsLimitIsSaid_data()
{
    QTest::addColumn<int>("court");
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("warning");
    // The figure stays the court order's, half of 17 000, and the warning gives the whole 17 000
    // that the claim would cost. The amount is pasted with a space, so the limit is checked on the
    // amount as read.
    QTest::newRow("600 000") << 0 << true << "600 000" << "8_500"
                             << "Судебный приказ выдаётся только по требованиям до 500_000 руб. (ч._1 ст._121 ГПК РФ). "
                                "При цене 600_000 подаётся иск: пошлина 17_000 руб. (пп._1 п._1 ст._333.19 НК РФ).";
    // The limit itself is still allowed: exactly 500 000 gives no warning. The two rows after it
    // are above the limit, but one has no court order and the other is in arbitration, where the
    // line stays empty.
    QTest::newRow("at the limit") << 0 << true << "500000" << "7_500" << "";
    QTest::newRow("no court order") << 0 << false << "600000" << "17_000" << "";
    QTest::newRow("arbitration") << 1 << true << "600000" << "17_500" << "";
}

void TestCurrentDuty::courtOrderPastItsLimitIsSaid()
{
    QFETCH(int, court);
    QFETCH(bool, order);
    QFETCH(QString, amount);
    QFETCH(QString, now);
    QFETCH(QString, warning);
    // Court and order are set while the field is still empty, so the paste must take up choices
    // made before it.
    find<QComboBox>("cmbCalc1Court")->setCurrentIndex(court);
    find<QCheckBox>("chkCalc1Order")->setChecked(order);
    paste("edtCalc1Amount", amount);
    QCOMPARE(text("lblCalc1Now"), Nb(now.toUtf8().constData()));
    QCOMPARE(text("lblCalc1NowWarning"), Nb(warning.toUtf8().constData()));
    // Unticking the box takes the line away.
    find<QCheckBox>("chkCalc1Order")->setChecked(false);
    // The rows without a warning check here that unticking doesn't bring one up.
    QCOMPARE(text("lblCalc1NowWarning"), QString());
}

// Every result label of screens 1 to 3 is heard by caption and figure, and
// the name follows the figure as it changes.
void TestCurrentDuty::screenReaderHearsCaptionAndFigure_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("start");
    // Numbers in these texts have ordinary spaces, as heard() replaces the no-break ones, so Nb()
    // isn't used.
    QTest::addColumn<QString>("after"); // once the amounts are typed
    QTest::newRow("today's figure") << 1 << "lblCalc1Now" << "К уплате по ставкам с 09.09.2024: 0 руб."
                                    << "К уплате по ставкам с 09.09.2024: 8 500 руб.";
    QTest::newRow("old figure") << 1 << "lblCalc1Fee" << "Размер госпошлины по ставкам до 09.09.2024: 0 руб."
                                << "Размер госпошлины по ставкам до 09.09.2024: 5700.00 руб.";
    // With no calculation yet the label is empty, and the name is then the caption alone, without
    // a colon.
    QTest::newRow("today's line") << 1 << "lblCalc1NowHow" << "Как рассчитано по ставкам с 09.09.2024"
                                  << "Как рассчитано по ставкам с 09.09.2024: пп. 1 п. 1 ст. 333.19 НК РФ: 4 000 + 3 % × "
                                     "(250 000 − 100 000) = 8 500";
    // Before any amount the label holds a request to enter values, and that is read out in the
    // place of the figure.
    QTest::newRow("screen 2, today's result") << 2 << "lblCalc2NowResult"
                                              << "Итог по ставкам с 09.09.2024: Введите значения для выполнения расчета"
                                              << "Итог по ставкам с 09.09.2024: К доплате: 3 000";
    QTest::newRow("screen 2, first old figure") << 2 << "lblCalc2Fee1"
                                                << "По ставкам до 09.09.2024, по первоначальному требованию: 0 руб."
                                                << "По ставкам до 09.09.2024, по первоначальному требованию: 4200.00 руб.";
    QTest::newRow("screen 2, changed today") << 2 << "lblCalc2Now2"
                                             << "По ставкам с 09.09.2024, по измененному требованию: 0 руб."
                                             << "По ставкам с 09.09.2024, по измененному требованию: 8 500 руб.";
    QTest::newRow("screen 3") << 3 << "lblCalc3Now" << "К уплате по ставкам с 09.09.2024: 0 руб."
                              << "К уплате по ставкам с 09.09.2024: 5 000 руб.";
}

void TestCurrentDuty::screenReaderHearsCaptionAndFigure()
{
    QFETCH(int, screen);
    QFETCH(QString, label);
    // Asks the accessibility interface anew at each call, so the second check sees the current
    // name and not one kept from the first. Without an interface it gives an empty text, which
    // matches no row.
    const auto heard = [&] {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(find<QLabel>(label));
        return face ? face->text(QAccessible::Name).replace(QChar(0x00A0), QLatin1Char(' ')) : QString();
    };
    window->LeftPanelButtonClick(screen);
    // Must come before the typing below, since it checks the name on the untouched window.
    QTEST(heard(), "start");
    if (screen == 1) {
        type("edtCalc1Amount", QStringLiteral("250000"));
    } else if (screen == 2) {
        // Both amounts are filled, as the result line compares the two.
        type("edtCalc2Amount1", QStringLiteral("150000"));
        type("edtCalc2Amount2", QStringLiteral("250000"));
    } else {
        type("edtCalc3Amount", QStringLiteral("1500000"));
    }
    QTEST(heard(), "after");
}

// Widgets and the clipboard need a QApplication, and with it a platform plugin, unlike the test of
// the command line.
QTEST_MAIN(TestCurrentDuty)
#include "tst_currentduty.moc"
