// The filings window through its real widgets, opened from the real main
// window: search, the statement and its sum on every key, relief, refund, the
// copied sentence, what cannot be added, errors, settings; and the main window
// left as it was by the button that opens it.

#include "FilingsWindowHarness.h"

#include "controls/SaveFileDialog.h"
#include "settings/ZelvSettings.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QToolButton>
#include <QXmlStreamReader>

namespace {

// Turns no-break spaces into plain ones, so that expected texts can be written with ordinary
// spaces: «11 500» on screen may hold U+00A0 between the digit groups, and a direct comparison
// would fail. The text is taken by value because replace() changes it in place.
QString Plain(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

// Every widget geometry and the Tab stops a layout file of the main window gives.
struct TLayoutFile {
    // Keyed by the widget's object name. The layout files are read into one table, so a name met
    // again replaces the earlier rectangle.
    QHash<QString, QRect> Geometry;
    QStringList TabStops;
};

// Reads one layout file and adds to what the layout already holds. A file that cannot be opened
// adds nothing and reports nothing, so the callers check that the result holds what they expect
// before relying on it.
void ReadLayoutFile(const char *name, TLayoutFile &layout)
{
    QFile file(QStringLiteral(PROJECT_SOURCE_DIR_PATH "/resources/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&file);
    // The stack of widgets open at this point of the XML. Its last name owns a geometry property;
    // a closing widget tag takes it off, so that later properties go to the parent again.
    QStringList widgets;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget")
            widgets << xml.attributes().value(QLatin1String("name")).toString();
        else if (xml.isEndElement() && xml.name() == u"widget")
            widgets.removeLast();
        else if (xml.isStartElement() && xml.name() == u"property"
                 && xml.attributes().value(QLatin1String("name")) == u"geometry" && !widgets.isEmpty()) {
            // Filled in the order the child elements stand in the file, x, y, width, height; the
            // elements' names are not looked at.
            int values[4] = {};
            int index = 0;
            // Runs to the closing rect tag. The atEnd() test ends the loop on a broken or cut-off
            // file, where that tag would not come.
            while (!(xml.isEndElement() && xml.name() == u"rect") && !xml.atEnd()) {
                xml.readNext();
                // readElementText() leaves the reader on the child's end tag, so the next
                // readNext() goes on to its sibling. The index test keeps a fifth element from
                // writing past the array.
                if (xml.isStartElement() && xml.name() != u"rect" && index < 4)
                    values[index++] = xml.readElementText().toInt();
            }
            layout.Geometry.insert(widgets.last(), QRect(values[0], values[1], values[2], values[3]));
        } else if (xml.isStartElement() && xml.name() == u"tabstop") {
            // Appended in file order, which is the Tab order that mainWindowKeepsItsTabOrder()
            // compares with.
            layout.TabStops << xml.readElementText();
        }
    }
}

// The frame with screen 1, and the screens built when first shown.
TLayoutFile ReadLayoutFiles(std::initializer_list<const char *> names)
{
    TLayoutFile layout;
    for (const char *name : names)
        ReadLayoutFile(name, layout);
    return layout;
}

} // namespace

// Drives the window as a person does, with keys, clicks and combo boxes, and reads the result back
// from its labels and rows. The harness supplies the main window, the pointer to the filings
// window, the list of error boxes and the helpers that find widgets and type. A test opens the
// filings window itself with OpenFilings(), because init() brings up only the main window; until
// then filings is null. QObject stands first among the bases, as moc requires.
class TestFilingsWindow : public QObject, TFilingsWindowHarness {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. If the harness does not start, Qt Test runs none of the test
    // functions.
    void initTestCase() { QVERIFY(StartHarness()); }
    void init();
    void cleanup();

    void opensFromTheButtonAndTheShortcutOnce();
    void searchHasTheFocusAndHighlightsTheFirstMatch_data();
    void searchHasTheFocusAndHighlightsTheFirstMatch();
    void enterAndDoubleClickAdd();
    void notComputedFilingsCannotBeAdded_data();
    void notComputedFilingsCannotBeAdded();
    void everyKeyRecomputesTheSum();
    void incompleteDemandLeavesTheOthersTheirDuties_data();
    void incompleteDemandLeavesTheOthersTheirDuties();
    void commaKeyAndFilterInAmountFields();
    void courtOrderPastItsLimitIsSaid();
    void demandsAreRemovedByButtonAndDelete();
    void statementsOfTheFactSheet_data();
    void statementsOfTheFactSheet();
    void reliefOnlyWhereTheCourtHasIt();
    void noLatinIdInAnyShownText();
    void courtChangeKeepsTheDemandsItHas();
    void refundToTheKopeck_data();
    void refundToTheKopeck();
    void copiedSentenceHoldsTheSum();
    void everyControlHasAnAccessibleName();
    void screenReaderHearsTheFigures();
    void courtPayerAndSizeAreRemembered();
    void damagedSettingsGiveTheDefaults_data();
    void damagedSettingsGiveTheDefaults();
    void failedWriteShowsOneBoxAndKeepsTheChoice();
    void failedPdfShowsOneBoxAndKeepsTheStatement();
    void pdfDialogSpeaksRussianInTheLastFolderAndNeverOverwrites();
    void mainWindowKeepsItsGeometry();
    void mainWindowKeepsItsTabOrder();

private:
    // The settings file lies in the harness's home folder, where tests write it, damage it or put
    // a folder in its place.
    QString settingsPath() const { return home.path() + QStringLiteral("/.zelvsettings"); }
    // The sum as shown, with plain spaces, or «—» while it cannot be computed.
    QString sum() { return Plain(in<QLabel>("lblSum")->text()); }
    // Selects an entry by the enum value stored with it, so tests do not depend on the order of
    // entries.
    void choose(const char *combo, int data);
    // As the system delivers one: press, release, double click, release.
    static void doubleClick(QListWidget *list, QListWidgetItem *item)
    {
        // visualItemRect() gives viewport coordinates, so the events below go to the viewport and
        // not to the list itself.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
};

// Runs before every test function and every data row, so each starts without settings and with a
// new main window.
void TestFilingsWindow::init()
{
    QFile::remove(settingsPath());
    // QFile::remove() does not take away a folder, and failedWriteShowsOneBoxAndKeepsTheChoice()
    // leaves one at this path. Without this line the next test would find it there.
    QDir(settingsPath()).removeRecursively();
    OpenWindow();
    // Focus checks and key shortcuts depend on the active window, and activation comes from the
    // window system some time after show.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    filings = nullptr;
}

void TestFilingsWindow::cleanup()
{
    // The filings window is a child of the main window and goes with it, so the pointer is dropped
    // before CloseWindow() can leave it dangling.
    filings = nullptr;
    // The text CloseWindow() returns must be empty; otherwise the test just run fails here, with
    // that text as its message.
    const QString unexpected = CloseWindow();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void TestFilingsWindow::choose(const char *combo, int data)
{
    auto *box = in<QComboBox>(combo);
    // findData() gives -1 for a value the box does not have, and the box is then left with nothing
    // selected, so callers name values that the present court offers. Choosing the value already
    // selected changes no index and sends no change signal.
    box->setCurrentIndex(box->findData(data));
}

// Follows one window through opening by button, a second press, hiding, and the shortcut; at each
// step the main window must have just one TfrmFilings child.
void TestFilingsWindow::opensFromTheButtonAndTheShortcutOnce()
{
    // Not built before it is asked for.
    QVERIFY(!OpenedFilingsWindow(window.get()));
    QVERIFY(window->findChildren<TfrmFilings *>().isEmpty());
    QVERIFY(OpenFilings());
    QVERIFY(filings->isVisible());
    // Being a child of the main window ties its lifetime to that window, while staying non-modal
    // leaves both usable side by side.
    QCOMPARE(filings->parentWidget(), window.get());
    QVERIFY(!filings->isModal());
    QCOMPARE(filings->styleSheet(), window->styleSheet());

    // The shortcut from another screen, and another press: the same window, in front.
    Type(in<QLineEdit>("edtSearch"), QStringLiteral("развод"));
    QTest::mouseClick(find<QPushButton>("btnFilings"), Qt::LeftButton);
    QCOMPARE(window->findChildren<TfrmFilings *>().size(), 1);
    // Compares pointers: a window closed and built again would pass the count above but not this.
    QCOMPARE(OpenedFilingsWindow(window.get()), filings);
    // The same window: what was typed is still there.
    QCOMPARE(in<QLineEdit>("edtSearch")->text(), QStringLiteral("развод"));
    filings->hide();
    window->activateWindow();
    // Activation is asynchronous, so the test waits; a shortcut sent before the main window is
    // active could go astray.
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    // Moves away from the screen that holds the button, to show that the shortcut does not need
    // that screen.
    window->LeftPanelButtonClick(4);
    QTest::keySequence(window.get(), QKeySequence::Find);
    QCOMPARE(window->findChildren<TfrmFilings *>().size(), 1);
    QVERIFY(filings->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), filings);
    // The expected text comes from QKeySequence itself, because the standard Find keys and their
    // spelling differ between platforms.
    QVERIFY(find<QPushButton>("btnFilings")->toolTip().contains(QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText)));
}

// Fills the table for the search in the window. An empty first goes with 0 matches and means that
// nothing may be highlighted or added.
void TestFilingsWindow::searchHasTheFocusAndHighlightsTheFirstMatch_data()
{
    QTest::addColumn<int>("court");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("first");   // the start of the highlighted filing's text
    QTest::addColumn<int>("matches");
    const int general = int(TCourtKind::General), arbitration = int(TCourtKind::Arbitration);
    QTest::newRow("word") << general << "развод" << "Иск о расторжении брака" << 1;
    QTest::newRow("capitals") << general << "РАСТОРЖЕНИИ" << "Иск о расторжении брака" << 1;
    QTest::newRow("ё as е") << general << "освобождён" << "Иск о взыскании алиментов" << 1;
    QTest::newRow("sub-point") << arbitration << "пп. 17" << "Обеспечительные меры" << 1;
    QTest::newRow("sub-point, no space") << arbitration << "пп.8" << "Заявление о признании должника банкротом" << 1;
    QTest::newRow("article") << arbitration << "333.21" << "Имущественный иск" << 21;
    QTest::newRow("other article") << arbitration << "333.19" << "" << 0;
    QTest::newRow("ending differs") << arbitration << "обеспечение" << "Обеспечительные меры" << 1;
    // Word order in the query does not matter, and the highlight goes to the first match in list
    // order.
    QTest::newRow("two words") << general << "жалоба кассационная" << "Апелляционная жалоба" << 3;
    QTest::newRow("nothing") << general << "пароход" << "" << 0;
}

void TestFilingsWindow::searchHasTheFocusAndHighlightsTheFirstMatch()
{
    QFETCH(int, court);
    QFETCH(QString, query);
    QFETCH(QString, first);
    QFETCH(int, matches);
    QVERIFY(OpenFilings());
    // Checked before the test touches anything: the search has the focus as soon as the window
    // opens.
    QCOMPARE(QApplication::focusWidget(), in<QWidget>("edtSearch"));
    choose("cmbCourt", court);
    auto *field = in<QLineEdit>("edtSearch");
    // Choosing the court must not decide where the typing goes, so the focus is set again before
    // the query is typed.
    field->setFocus();
    Type(field, query);
    auto *list = in<QListWidget>("lstFilings");
    int shown = 0;
    // The filter hides entries and leaves them in the list, so count() stays the same and the ones
    // still shown are counted by hand.
    for (int i = 0; i < list->count(); ++i)
        shown += list->item(i)->isHidden() ? 0 : 1;
    QCOMPARE(shown, matches);
    QListWidgetItem *current = list->currentItem();
    if (first.isEmpty()) {
        // With no match the list may keep a current item, as long as it is hidden; the disabled
        // button shows that it cannot be added.
        QVERIFY(!current || current->isHidden());
        QVERIFY(!in<QPushButton>("btnAdd")->isEnabled());
    } else {
        QVERIFY(current && !current->isHidden());
        QVERIFY2(current->text().startsWith(first), qPrintable(current->text()));
        QVERIFY(current->isSelected());
        // The highlight moves in the list while the focus stays in the search, so the person can
        // go on typing.
        QCOMPARE(QApplication::focusWidget(), field);
    }
}

void TestFilingsWindow::enterAndDoubleClickAdd()
{
    QVERIFY(OpenFilings());
    // Enter in the search adds the highlighted filing, and a filing with a
    // price takes the focus to its amount.
    TStatementRow *claim = Add(QStringLiteral("подлежащий оценке"));
    QVERIFY(claim);
    QCOMPARE(QString::fromLatin1(claim->Filing().Id), QStringLiteral("claim"));
    // A filing with a price needs its amount next, so the focus is already there and the person
    // types on without the mouse.
    QCOMPARE(QApplication::focusWidget(), claim->AmountField());

    // A double click adds the item clicked; a filing without a price leaves the focus in the search.
    Search(QStringLiteral("развод"));
    auto *list = in<QListWidget>("lstFilings");
    doubleClick(list, list->currentItem());
    QCOMPARE(filings->Rows().size(), 2);
    // New demands go to the end of the statement, so last() is the one just added.
    QCOMPARE(QString::fromLatin1(filings->Rows().last()->Filing().Id), QStringLiteral("divorce"));
    QCOMPARE(QApplication::focusWidget(), in<QWidget>("edtSearch"));

    // Enter with the list focused adds too; Down in the search moves the highlight.
    Search(QStringLiteral("жалоба"));
    // The key goes to the search field, yet the list's highlight moves down from the first match
    // to the cassation appeal.
    QTest::keyClick(in<QLineEdit>("edtSearch"), Qt::Key_Down);
    QVERIFY(list->currentItem()->text().startsWith(QStringLiteral("Кассационная жалоба")));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(QString::fromLatin1(filings->Rows().last()->Filing().Id), QStringLiteral("cassation"));
    QCOMPARE(filings->Rows().size(), 3);
}

// The rows cover two reasons for refusal: a duty the program does not compute, and a filing that
// this kind of payer cannot make. The words column must be found in the entry's own text.
void TestFilingsWindow::notComputedFilingsCannotBeAdded_data()
{
    QTest::addColumn<int>("court");
    QTest::addColumn<int>("payer");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("words"); // in the list's entry
    const int general = int(TCourtKind::General);
    const int individual = int(TPayerKind::Individual), organisation = int(TPayerKind::Organisation);
    QTest::newRow("not established") << general << individual << "обеспечительные"
                                     << "пошлина программой не рассчитывается: её размер в действующей редакции не "
                                        "удалось сверить с текстом закона. Пошлина уплачивается — уточните размер по "
                                        "ст. 333.19 НК РФ";
    QTest::newRow("group of sub-points") << general << individual << "пп. 17" << "не рассчитывается";
    QTest::newRow("divorce of an organisation") << general << organisation << "развод" << "не бывает";
    QTest::newRow("alimony of an organisation") << general << organisation << "алиментов" << "не бывает";
}

void TestFilingsWindow::notComputedFilingsCannotBeAdded()
{
    QFETCH(int, court);
    QFETCH(int, payer);
    QFETCH(QString, query);
    QFETCH(QString, words);
    QVERIFY(OpenFilings());
    choose("cmbCourt", court);
    choose("cmbPayer", payer);
    Search(query);
    QListWidgetItem *current = in<QListWidget>("lstFilings")->currentItem();
    QVERIFY(current && !current->isHidden());
    QVERIFY2(Plain(current->text()).contains(words), qPrintable(current->text()));
    // Even a filing that is not computed must name its article, so that the person knows where to
    // look the duty up.
    QVERIFY(current->text().contains(QStringLiteral("ст.")));
    QVERIFY(!in<QPushButton>("btnAdd")->isEnabled());
    // Enter and a double click are tried as well, since a disabled button alone would not show
    // that these two ways are closed.
    QTest::keyClick(in<QLineEdit>("edtSearch"), Qt::Key_Return);
    doubleClick(in<QListWidget>("lstFilings"), current);
    QVERIFY(filings->Rows().isEmpty());
    QCOMPARE(sum(), QStringLiteral("—"));
    QVERIFY(!in<QLabel>("lblListNote")->text().isEmpty());
}

// F3 typed key by key: the sum on screen after every key.
void TestFilingsWindow::everyKeyRecomputesTheSum()
{
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("неимущественного")));
    // The statement's fixed part: this demand costs 3 000 throughout, so later changes of the sum
    // come from the claim.
    QCOMPARE(sum(), QStringLiteral("3 000"));
    TStatementRow *claim = Add(QStringLiteral("подлежащий оценке"));
    QVERIFY(claim);
    // A claim without its price: no sum, and the row says what is missing.
    QCOMPARE(sum(), QStringLiteral("—"));
    QVERIFY(!claim->HowText().isEmpty());
    // Without a sum there is nothing to copy; the button comes back further down, once the amount
    // is complete.
    QVERIFY(!in<QPushButton>("btnCopy")->isEnabled());
    // Up to 100 000 the claim pays the first bracket's 4 000; at 250 000, 8 500.
    const QString keys = QStringLiteral("250000");
    // The keys give 2, 25, 250, 2 500, 25 000 and 250 000. The first five stay in the first
    // bracket, so the sum is 3 000 + 4 000 = 7 000; the last makes it 3 000 + 8 500 = 11 500.
    const QStringList sums{"7 000", "7 000", "7 000", "7 000", "7 000", "11 500"};
    for (int i = 0; i < keys.size(); ++i) {
        // A key at a time, with the sum read straight after it: the figure has to follow at once,
        // with no timer or leaving of the field.
        QTest::keyClick(claim->AmountField(), keys.at(i).toLatin1());
        QCOMPARE(sum(), sums.at(i));
    }
    QVERIFY2(Plain(in<QLabel>("lblTotal")->text()).endsWith(QStringLiteral(": 3 000 + 8 500 = 11 500")),
             qPrintable(in<QLabel>("lblTotal")->text()));
    // Takes 250 000 back to 25 000, so the sum must fall again: it follows deletion as well as
    // typing.
    QTest::keyClick(claim->AmountField(), Qt::Key_Backspace);
    QCOMPARE(sum(), QStringLiteral("7 000"));
    QVERIFY(in<QPushButton>("btnCopy")->isEnabled());
}

// Fills the table for statements in which one claim still has no amount. The incomplete claim
// stands last in one row and first in another, because its place must not matter to the duties of
// the rest.
void TestFilingsWindow::incompleteDemandLeavesTheOthersTheirDuties_data()
{
    QTest::addColumn<int>("payer");
    QTest::addColumn<QStringList>("demands"); // query=amount; no amount: the claim is incomplete
    // One duty for each demand, in the same order. «—» marks the incomplete claim, and each row of
    // the table has exactly one.
    QTest::addColumn<QStringList>("duties");
    const int ind = int(TPayerKind::Individual), org = int(TPayerKind::Organisation);
    QTest::newRow("claim just added, last")
        << ind << QStringList{"неимущественного", "развод", "подлежащий оценке"} << QStringList{"3 000", "5 000", "—"};
    QTest::newRow("claim just added, first")
        << org << QStringList{"подлежащий оценке", "неимущественного"} << QStringList{"—", "20 000"};
    // The complete claim pays on its own price, not on a sum it cannot have yet.
    QTest::newRow("one of two claims summed")
        << ind << QStringList{"подлежащий оценке=250000", "подлежащий оценке"} << QStringList{"8 500", "—"};
}

void TestFilingsWindow::incompleteDemandLeavesTheOthersTheirDuties()
{
    QFETCH(int, payer);
    QFETCH(QStringList, demands);
    QFETCH(QStringList, duties);
    QVERIFY(OpenFilings());
    choose("cmbPayer", payer);
    for (const QString &demand : demands) {
        const QStringList parts = demand.split(QLatin1Char('='));
        // value(1) gives an empty string when the demand has no "=amount" part, where at(1) would
        // be out of range. «развод» is thus added without an amount.
        QVERIFY2(Add(parts.at(0), parts.value(1)), qPrintable(demand));
    }
    // One missing amount takes away the whole statement's sum, though the other rows keep their
    // own duties.
    QCOMPARE(sum(), QStringLiteral("—"));
    QVERIFY(!in<QPushButton>("btnCopy")->isEnabled());
    const QList<TStatementRow *> &rows = filings->Rows();
    QCOMPARE(rows.size(), duties.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(Plain(rows[i]->DutyText()), duties[i]);
        // The total names the incomplete demand by its number counted from 1: for index 2 it must
        // end with «№ 3.».
        if (duties[i] == QStringLiteral("—")) {
            QCOMPARE(rows[i]->HowText(), QStringLiteral("Укажите сумму требования."));
            QVERIFY2(in<QLabel>("lblTotal")->text().endsWith(QStringLiteral("№ ") + QString::number(i + 1) + '.'),
                     qPrintable(in<QLabel>("lblTotal")->text()));
        } else {
            // The explanation of a computed demand must end with the same figure as its duty, so
            // the two cannot drift apart.
            QVERIFY2(Plain(rows[i]->HowText()).endsWith(duties[i]), qPrintable(rows[i]->HowText()));
        }
    }
}

// Checks what the amount fields accept by key and by clipboard, first in a claim's row and then in
// the refund's field, which must follow the same rules.
void TestFilingsWindow::commaKeyAndFilterInAmountFields()
{
    QVERIFY(OpenFilings());
    TStatementRow *claim = Add(QStringLiteral("подлежащий оценке"));
    QVERIFY(claim);
    QLineEdit *amount = claim->AmountField();
    Type(amount, QStringLiteral("100000"));
    // The comma key must come out as a point, and the letter typed after the 5 must be dropped.
    QTest::keyClick(amount, Qt::Key_Comma, Qt::NoModifier);
    Type(amount, QStringLiteral("5x"));
    QCOMPARE(amount->text(), QStringLiteral("100000.5"));
    // Half a ruble past the end of the first bracket is too little to move a duty shown in whole
    // rubles.
    QCOMPARE(sum(), QStringLiteral("4 000"));
    // A second comma goes in as typed and the filter keeps the amount before it.
    QTest::keyClick(amount, Qt::Key_Comma, Qt::NoModifier);
    QCOMPARE(amount->text(), QStringLiteral("100000.5"));
    // Pasted text is filtered as on the screens.
    amount->selectAll();
    // With a word in front, the text is not read as one amount, and the filter keeps just 1. The
    // later pastes, a bare amount and one followed by «руб.», are read whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("цена 1 200 000 руб."));
    QTest::keySequence(amount, QKeySequence::Paste);
    QCOMPARE(amount->text(), QStringLiteral("1"));
    // An amount as people write it is read whole, pasted or typed.
    amount->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("2 000 000,00"));
    QTest::keySequence(amount, QKeySequence::Paste);
    // The spaces between the groups go and the comma becomes a point; the two zeros after it stay
    // as they were written.
    QCOMPARE(amount->text(), QStringLiteral("2000000.00"));
    // 25 000 + 1 % × (2 000 000 − 1 000 000).
    QCOMPARE(sum(), QStringLiteral("35 000"));

    auto *paid = in<QLineEdit>("edtRefundPaid");
    // The duty paid starts as the sum computed above.
    QCOMPARE(paid->text(), QStringLiteral("35000"));
    // The refund at the stage chosen by default is 70 %: 35 000 × 0.7 = 24 500.
    QCOMPARE(Plain(in<QLabel>("lblRefund")->text()), QStringLiteral("24 500,00"));
    // Clearing the field before typing replaces the figure carried over from the statement, so
    // that it is not typed onto.
    paid->selectAll();
    QTest::keyClick(paid, Qt::Key_Backspace);
    Type(paid, QStringLiteral("100"));
    QTest::keyClick(paid, Qt::Key_Comma, Qt::NoModifier);
    Type(paid, QStringLiteral("01"));
    QCOMPARE(paid->text(), QStringLiteral("100.01"));
    // 70 % of 100.01 is 70.007, shown as 70,00: the part of a kopeck falls away.
    QCOMPARE(Plain(in<QLabel>("lblRefund")->text()), QStringLiteral("70,00"));
    paid->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("30\u00a0000,00 руб."));
    QTest::keySequence(paid, QKeySequence::Paste);
    QCOMPARE(paid->text(), QStringLiteral("30000.00"));
    QCOMPARE(Plain(in<QLabel>("lblRefund")->text()), QStringLiteral("21 000,00"));
}

// Above 500 000 a court of general jurisdiction issues no court order: the
// order's row says so under its figure, with the claim's duty instead.
void TestFilingsWindow::courtOrderPastItsLimitIsSaid()
{
    QVERIFY(OpenFilings());
    TStatementRow *order = Add(QStringLiteral("судебного приказа"), QStringLiteral("600000"));
    QVERIFY(order);
    // Half of the claim's 17 000. The figure for the order stays in the sum even though the row
    // warns that an order will not be issued.
    QCOMPARE(sum(), QStringLiteral("8 500"));
    const QString limit = QStringLiteral("Судебный приказ выдаётся только по требованиям до 500 000 руб. "
                                         "(ч. 1 ст. 121 ГПК РФ). При цене 600 000 подаётся иск: пошлина 17 000 руб. "
                                         "(пп. 1 п. 1 ст. 333.19 НК РФ).");
    // The warning stands last and on a line of its own, after the usual explanation.
    QVERIFY2(Plain(order->HowText()).endsWith(QLatin1Char('\n') + limit), qPrintable(order->HowText()));
    // 600 000 becomes 60 000, below the limit. The duty is then half of 4 000, and the warning
    // must go away with its cause.
    QTest::keyClick(order->AmountField(), Qt::Key_Backspace);
    QCOMPARE(sum(), QStringLiteral("2 000"));
    QVERIFY2(!order->HowText().contains(QStringLiteral("121 ГПК")), qPrintable(order->HowText()));
}

void TestFilingsWindow::demandsAreRemovedByButtonAndDelete()
{
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("неимущественного")));
    QVERIFY(Add(QStringLiteral("развод")));
    QVERIFY(Add(QStringLiteral("неимущественного")));
    // 3 000 + 5 000 + 3 000. The same filing may be added twice and is counted twice.
    QCOMPARE(sum(), QStringLiteral("11 000"));

    // Delete on a demand's row takes it out; the focus goes to the next one.
    TStatementRow *divorce = filings->Rows().at(1);
    divorce->setFocus();
    QTest::keyClick(divorce, Qt::Key_Delete);
    QCOMPARE(filings->Rows().size(), 2);
    QCOMPARE(sum(), QStringLiteral("6 000"));
    // After the removal index 1 is the former third demand, so the focus has moved to the one that
    // followed.
    QCOMPARE(QApplication::focusWidget(), filings->Rows().at(1));

    // Delete in an amount field edits the amount, as anywhere.
    TStatementRow *claim = Add(QStringLiteral("подлежащий оценке"), QStringLiteral("2500000"));
    QVERIFY(claim);
    // With the cursor at the start, Delete takes out the 2 and leaves 500000. The key reaches the
    // field and not the row, so the number of demands stays 3.
    claim->AmountField()->setCursorPosition(0);
    QTest::keyClick(claim->AmountField(), Qt::Key_Delete);
    QCOMPARE(claim->AmountField()->text(), QStringLiteral("500000"));
    QCOMPARE(filings->Rows().size(), 3);

    // The row's button.
    QTest::mouseClick(filings->Rows().first()->findChild<QToolButton *>(QStringLiteral("btnDemandRemove")),
                      Qt::LeftButton);
    QCOMPARE(filings->Rows().size(), 2);
    QCOMPARE(sum(), QStringLiteral("18 000")); // 15 000 + 3 000
    // first() is asked again for every click, because the row taken before is no longer in the
    // statement.
    QTest::mouseClick(filings->Rows().first()->findChild<QToolButton *>(QStringLiteral("btnDemandRemove")),
                      Qt::LeftButton);
    QTest::mouseClick(filings->Rows().first()->findChild<QToolButton *>(QStringLiteral("btnDemandRemove")),
                      Qt::LeftButton);
    QVERIFY(filings->Rows().isEmpty());
    QCOMPARE(sum(), QStringLiteral("—"));
    QVERIFY(in<QLabel>("lblEmpty")->isVisible());
    // With no rows left there is nowhere among them for the focus to go, so it returns to the
    // search, ready for the next filing.
    QCOMPARE(QApplication::focusWidget(), in<QWidget>("edtSearch"));
}

// Examples of the fact sheet through the window, as a user enters them.
void TestFilingsWindow::statementsOfTheFactSheet_data()
{
    QTest::addColumn<int>("court");
    QTest::addColumn<int>("payer");
    QTest::addColumn<int>("relief");
    // A demand without "=amount" is a filing that needs no price.
    QTest::addColumn<QStringList>("demands"); // query=amount
    QTest::addColumn<QString>("sum");
    const int general = int(TCourtKind::General), arbitration = int(TCourtKind::Arbitration);
    const int ind = int(TPayerKind::Individual), org = int(TPayerKind::Organisation);
    const int none = int(TReliefKind::None), consumer = int(TReliefKind::Consumer),
              disabled = int(TReliefKind::Disabled);
    QTest::newRow("F2") << general << org << none << QStringList{"неимущественного"} << "20 000";
    // 5 000 for the divorce and 25 000 + 1 % × 200 000 = 27 000 for the claim.
    QTest::newRow("F4") << general << ind << none << QStringList{"развод", "подлежащий оценке=1200000"} << "32 000";
    QTest::newRow("F6") << general << ind << none << QStringList{"приказа=333304"} << "5 416";
    QTest::newRow("F7") << arbitration << org << none << QStringList{"приказа=120000"} << "8 000";
    // The prices are added before the duty is taken: 10 000 + 5 % × (1 000 000 − 100 000) = 55
    // 000. Taken claim by claim it would be 20 000 + 40 000 = 60 000.
    QTest::newRow("F11") << arbitration << org << none
                         << QStringList{"подлежащий оценке=300000", "подлежащий оценке=700000"} << "55 000";
    // The claim pays 10 000 + 5 % × 400 000 = 30 000, and the two non-property demands pay 50 000
    // each: they are counted one by one, not merged.
    QTest::newRow("F12") << arbitration << org << none
                         << QStringList{"подлежащий оценке=500000", "неимущественного", "неимущественного"}
                         << "130 000";
    QTest::newRow("F13") << general << ind << disabled << QStringList{"подлежащий оценке=800000"} << "0";
    // The duty of 30 000 is lowered by the 25 000 due on a price of 1 000 000. The row above,
    // below that price, comes to 0 for the same reason.
    QTest::newRow("F14") << general << ind << disabled << QStringList{"подлежащий оценке=1500000"} << "5 000";
    QTest::newRow("F15") << arbitration << ind << disabled << QStringList{"подлежащий оценке=2500000"} << "45 000";
    // 25 000 + 1 % × 234 567.89 = 27 345.68; less 25 000 that is 2 345.68, and rounding to whole
    // rubles gives 2 346.
    QTest::newRow("F16") << general << ind << consumer << QStringList{"подлежащий оценке=1234567.89"} << "2 346";
    QTest::newRow("F18") << general << ind << none << QStringList{"верховный"} << "7 000";
    QTest::newRow("F19") << arbitration << ind << none << QStringList{"разумный срок"} << "300";
}

void TestFilingsWindow::statementsOfTheFactSheet()
{
    QFETCH(int, court);
    QFETCH(int, payer);
    QFETCH(int, relief);
    QFETCH(QStringList, demands);
    QFETCH(QString, sum);
    QVERIFY(OpenFilings());
    choose("cmbCourt", court);
    choose("cmbPayer", payer);
    // Chosen after the court, because the reliefs on offer depend on it:
    // reliefOnlyWhereTheCourtHasIt() shows the list changing.
    choose("cmbRelief", relief);
    for (const QString &demand : demands) {
        const QStringList parts = demand.split(QLatin1Char('='));
        QVERIFY2(Add(parts.at(0), parts.value(1)), qPrintable(demand));
    }
    // this-> is needed: the column fetched above is also called sum and hides the method.
    QCOMPARE(this->sum(), sum);
    for (TStatementRow *row : filings->Rows())
        QVERIFY2(row->HowText().contains(QStringLiteral("ст.")), qPrintable(row->HowText()));
}

// Chooses a relief and then moves to a court without it. The entry must leave the list and the
// choice must fall back to none, so that no relief stays in force unseen.
void TestFilingsWindow::reliefOnlyWhereTheCourtHasIt()
{
    QVERIFY(OpenFilings());
    auto *relief = in<QComboBox>("cmbRelief");
    QVERIFY(relief->findData(int(TReliefKind::Consumer)) >= 0);
    choose("cmbRelief", int(TReliefKind::Consumer));
    choose("cmbCourt", int(TCourtKind::Arbitration));
    QCOMPARE(relief->findData(int(TReliefKind::Consumer)), -1);
    QCOMPARE(relief->currentData().toInt(), int(TReliefKind::None));
    // The list is not simply emptied: a relief that both courts have is still offered.
    QVERIFY(relief->findData(int(TReliefKind::Disabled)) >= 0);
}

// Every filing of every court, under every relief, for either payer and
// after the payer is switched: nothing the window shows holds a Latin word,
// so none of the console's ids («consumer», «divorce», «claim») reaches it.
void TestFilingsWindow::noLatinIdInAnyShownText()
{
    QVERIFY(OpenFilings());
    // The ids are lower-case words; the window's «Enter» names a key.
    const QRegularExpression latin(QStringLiteral("\\b[a-z][a-z-]+\\b"));
    QStringList found;
    // Collects the Latin words shown at this moment, with the step at which they appeared. List
    // entries are items and not widgets, so findChildren() does not reach them and they are gone
    // through separately.
    const auto look = [&](const QString &when) {
        for (QLabel *label : filings->findChildren<QLabel *>())
            if (label->isVisibleTo(filings) && latin.match(label->text()).hasMatch())
                found << when + QStringLiteral(": ") + label->objectName() + QStringLiteral(" «") + label->text() + QStringLiteral("»");
        auto *list = in<QListWidget>("lstFilings");
        for (int i = 0; i < list->count(); ++i)
            if (latin.match(list->item(i)->text()).hasMatch())
                found << when + QStringLiteral(": list «") + list->item(i)->text() + QStringLiteral("»");
    };
    auto *relief = in<QComboBox>("cmbRelief");
    auto *list = in<QListWidget>("lstFilings");
    int added = 0;
    for (const int court : {int(TCourtKind::General), int(TCourtKind::Arbitration)}) {
        choose("cmbCourt", court);
        // Both counts are read from the widgets inside the loops, because a change of court
        // changes what the relief box holds and what the list offers.
        for (int r = 0; r < relief->count(); ++r) {
            relief->setCurrentIndex(r);
            for (const int payer : {int(TPayerKind::Individual), int(TPayerKind::Organisation)}) {
                choose("cmbPayer", payer);
                for (int i = 0; i < list->count(); ++i) {
                    // Sets the row directly with no search typed, so no filing is missed because a
                    // query does not find it.
                    list->setCurrentRow(i);
                    const QString when = relief->currentText() + QStringLiteral(", ") + list->item(i)->text().section(QLatin1Char('\n'), 0, 0);
                    look(when);
                    if (!in<QPushButton>("btnAdd")->isEnabled())
                        continue;
                    QTest::mouseClick(in<QPushButton>("btnAdd"), Qt::LeftButton);
                    // One demand at a time: the row added in the previous round must be gone, or
                    // front() would not be the one just added.
                    QCOMPARE(filings->Rows().size(), 1);
                    TStatementRow *row = filings->Rows().front();
                    ++added;
                    look(when);
                    if (row->AmountField()->isVisibleTo(row)) {
                        // Above the 500 000 limit of a court order, so that the warning under an
                        // order is looked at as well.
                        row->AmountField()->setText(QStringLiteral("600000"));
                        look(when + QStringLiteral(", 600 000"));
                    }
                    // The other payer: an organisation has no divorce nor alimony.
                    choose("cmbPayer", payer == int(TPayerKind::Individual) ? int(TPayerKind::Organisation)
                                                                           : int(TPayerKind::Individual));
                    look(when + QStringLiteral(", other payer"));
                    // Switched back before the row is removed, so that the next filing is tried
                    // under the payer this loop stands for.
                    choose("cmbPayer", payer);
                    filings->RemoveRow(row);
                    // Runs deletions put off with deleteLater(). The test does not return to the
                    // event loop between rounds, so without this the labels of removed rows could
                    // still be found by the next look().
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    QVERIFY(filings->Rows().isEmpty());
                }
            }
        }
    }
    // Keeps the test from passing on empty lists or with filings that could not be added, where
    // nothing would have been looked at.
    QVERIFY(added > 40);
    // Shows the first ten findings at most: one bad label would otherwise be repeated for very
    // many combinations.
    QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 10).join(QLatin1Char('\n'))));
}

// Puts one demand that both courts have beside one that only the first has, then switches the
// court under them.
void TestFilingsWindow::courtChangeKeepsTheDemandsItHas()
{
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("подлежащий оценке"), QStringLiteral("250000")));
    QVERIFY(Add(QStringLiteral("развод")));
    choose("cmbCourt", int(TCourtKind::Arbitration));
    // The claim stays with its price; arbitration courts have no divorce.
    QCOMPARE(filings->Rows().size(), 1);
    QCOMPARE(filings->Rows().first()->AmountField()->text(), QStringLiteral("250000"));
    QCOMPARE(sum(), QStringLiteral("17 500")); // 10 000 + 5 % × (250 000 − 100 000)
    // The demand taken out must be named in the note; it does not vanish without a word.
    QVERIFY(in<QLabel>("lblNote")->text().contains(QStringLiteral("расторжении брака")));
}

// The stages give back 70 %, 50 % and 30 %: 12 345 × 0.7 = 8 641.50, 15 000 × 0.5 = 7 500 and 8
// 501 × 0.3 = 2 550.30. In the last row 0.05 × 0.3 = 0.015 is cut to 0.01 and not rounded up.
void TestFilingsWindow::refundToTheKopeck_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("refund");
    QTest::newRow("F20") << 0 << "12345" << "8 641,50";
    QTest::newRow("F21") << 1 << "15000" << "7 500,00";
    QTest::newRow("F22") << 2 << "8501" << "2 550,30";
    QTest::newRow("part of a kopeck cut") << 2 << "0.05" << "0,01";
}

void TestFilingsWindow::refundToTheKopeck()
{
    QFETCH(int, stage);
    QFETCH(QString, paid);
    QFETCH(QString, refund);
    QVERIFY(OpenFilings());
    // The stage column is the position in the box and not a stored value, so the order of the
    // stages matters here.
    in<QComboBox>("cmbRefundStage")->setCurrentIndex(stage);
    Type(in<QLineEdit>("edtRefundPaid"), paid);
    QCOMPARE(Plain(in<QLabel>("lblRefund")->text()), refund);
    QVERIFY(in<QLabel>("lblRefundHow")->text().contains(QStringLiteral("333.40")));
}

void TestFilingsWindow::copiedSentenceHoldsTheSum()
{
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("подлежащий оценке"), QStringLiteral("250000")));
    QVERIFY(Add(QStringLiteral("неимущественного")));
    // A known text goes in first, so that the check below proves the button wrote to the clipboard
    // and is not reading something left from before.
    QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
    QTest::mouseClick(in<QPushButton>("btnCopy"), Qt::LeftButton);
    const QString copied = Plain(QGuiApplication::clipboard()->text());
    QVERIFY2(copied.startsWith(QStringLiteral("Государственная пошлина в размере 11 500 руб.")), qPrintable(copied));
    // The sentence must name the provision of each demand and not just the sum: the claim's
    // sub-point 1 and the non-property demand's sub-point 3.
    QVERIFY(copied.contains(QStringLiteral("пп. 1 п. 1 ст. 333.19")));
    QVERIFY(copied.contains(QStringLiteral("пп. 3 п. 1 ст. 333.19")));
    // The shortcut copies the same.
    QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
    // The key goes to the search field, which has copying of its own, so this also shows that the
    // window's shortcut works while a text field has the focus.
    QTest::keyClick(in<QLineEdit>("edtSearch"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Plain(QGuiApplication::clipboard()->text()), copied);
}

// Adds demands of different kinds first, since a control that is not on screen would not be
// checked.
void TestFilingsWindow::everyControlHasAnAccessibleName()
{
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("подлежащий оценке"), QStringLiteral("1")));
    choose("cmbCourt", int(TCourtKind::Arbitration));
    QVERIFY(Add(QStringLiteral("банкрот"))); // the bankruptcy petition
    QVERIFY(Add(QStringLiteral("обособленный"))); // a dispute: its fitting filing
    QStringList unnamed;
    for (QWidget *widget : filings->findChildren<QWidget *>()) {
        // Takes only what the keyboard or mouse can focus and what is not hidden inside the
        // window. Labels, which take no focus, are checked in screenReaderHearsTheFigures().
        if (!widget->isVisibleTo(filings) || widget->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        // A widget without an accessible interface counts as unnamed. Names are gathered and
        // reported together, so one run shows the whole list.
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    QVERIFY(!find<QPushButton>("btnFilings")->accessibleName().isEmpty());
}

// What a screen reader says for a result label is its accessible name, read
// here through the interface the reader uses: the caption with the figure
// shown now, following every key.
void TestFilingsWindow::screenReaderHearsTheFigures()
{
    // Gives an empty string when the widget has no interface, so the comparison fails with a
    // message and does not crash on a null pointer.
    const auto spoken = [](QWidget *widget) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        return face ? Plain(face->text(QAccessible::Name)) : QString();
    };
    QVERIFY(OpenFilings());
    // The screen shows «—» here, which a reader could skip or name as a sign, so the spoken text
    // says in words that nothing is computed.
    QCOMPARE(spoken(in<QLabel>("lblSum")), QStringLiteral("К уплате: не рассчитано"));
    QVERIFY(Add(QStringLiteral("неимущественного")));
    TStatementRow *claim = Add(QStringLiteral("подлежащий оценке"));
    QVERIFY(claim);
    auto *claimDuty = claim->findChild<QLabel *>(QStringLiteral("lblDemandDuty"));
    QCOMPARE(spoken(in<QLabel>("lblSum")), QStringLiteral("К уплате: не рассчитано"));
    QCOMPARE(spoken(claimDuty), QStringLiteral("Пошлина по требованию: не рассчитано"));
    QVERIFY(spoken(claim->findChild<QLabel *>(QStringLiteral("lblDemandHow"))).startsWith(QStringLiteral("Как рассчитано требование: ")));
    Type(claim->AmountField(), QStringLiteral("250000"));
    QCOMPARE(spoken(in<QLabel>("lblSum")), QStringLiteral("К уплате: 11 500 руб."));
    QCOMPARE(spoken(claimDuty), QStringLiteral("Пошлина по требованию: 8 500 руб."));
    QVERIFY(spoken(in<QLabel>("lblTotal")).endsWith(QStringLiteral(": 3 000 + 8 500 = 11 500")));
    QTest::keyClick(claim->AmountField(), Qt::Key_Backspace);
    // The name must follow a falling figure too: 25 000 is left in the field, so 3 000 + 4 000 is
    // spoken.
    QCOMPARE(spoken(in<QLabel>("lblSum")), QStringLiteral("К уплате: 7 000 руб."));

    // The duty paid follows the sum above until the person writes their own.
    in<QComboBox>("cmbRefundStage")->setCurrentIndex(0);
    // The duty paid was taken over from the sum: 7 000 × 0.7 = 4 900.
    QCOMPARE(spoken(in<QLabel>("lblRefund")), QStringLiteral("К возврату: 4 900,00 руб."));
    in<QLineEdit>("edtRefundPaid")->selectAll();
    // From here the refund goes by the typed figure, 12 345 × 0.7 = 8 641.50, and no longer by the
    // statement's 7 000.
    Type(in<QLineEdit>("edtRefundPaid"), QStringLiteral("12345"));
    QCOMPARE(spoken(in<QLabel>("lblRefund")), QStringLiteral("К возврату: 8 641,50 руб."));
    QVERIFY(spoken(in<QLabel>("lblRefundHow")).contains(QStringLiteral("333.40")));
}

void TestFilingsWindow::courtPayerAndSizeAreRemembered()
{
    QFile other(settingsPath());
    QVERIFY(other.open(QIODevice::WriteOnly));
    // Sections that belong to others, one of them unknown to this window. Saving the filings
    // settings must leave both in place, as checked below.
    other.write("[FeeCalculator]\nDefaultCourt=1\nStorePrice=1\nAmount1=777\n\n[Mine]\nkey=value\n\n");
    other.close();

    QVERIFY(OpenFilings());
    choose("cmbCourt", int(TCourtKind::Arbitration));
    choose("cmbPayer", int(TPayerKind::Organisation));
    filings->resize(780, 540);
    filings->close(); // the size settles: written on closing at the latest

    // A separate settings object reads back what was stored, so the check does not rest on what
    // the window holds in memory.
    TZelvSettings stored;
    // The choices are stored as words, not numbers. The empty default makes a key that was not
    // written fail the comparison.
    QCOMPARE(stored.ReadString(QStringLiteral("Filings"), QStringLiteral("Court"), {}), QStringLiteral("arbitration"));
    QCOMPARE(stored.ReadString(QStringLiteral("Filings"), QStringLiteral("Payer"), {}), QStringLiteral("organisation"));
    QCOMPARE(stored.ReadInteger(QStringLiteral("Filings"), QStringLiteral("Width"), 0), 780);
    QCOMPARE(stored.ReadInteger(QStringLiteral("Filings"), QStringLiteral("Height"), 0), 540);
    // Every other section as it was.
    QCOMPARE(stored.ReadString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), {}), QStringLiteral("777"));
    QCOMPARE(stored.ReadString(QStringLiteral("Mine"), QStringLiteral("key"), {}), QStringLiteral("value"));

    // A new run: the window opens as it was left.
    CloseWindow();
    // A new main window stands for the next run of the program; the same settings file is left in
    // place between the two.
    OpenWindow();
    QVERIFY(OpenFilings());
    QCOMPARE(filings->Court(), TCourtKind::Arbitration);
    QCOMPARE(filings->Payer(), TPayerKind::Organisation);
    QCOMPARE(filings->size(), QSize(780, 540));
}

// Each row is the body of a [Filings] section. Bad words, numbers where words belong, sizes out of
// range and empty values must all lead to the same defaults.
void TestFilingsWindow::damagedSettingsGiveTheDefaults_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::newRow("unknown words") << QByteArray("Court=supreme\nPayer=alien\nWidth=wide\nHeight=-5\n");
    QTest::newRow("numbers for words, huge size") << QByteArray("Court=1\nPayer=1\nWidth=99999\nHeight=99999\n");
    QTest::newRow("too small") << QByteArray("Width=10\nHeight=10\n");
    QTest::newRow("empty") << QByteArray("Court=\nPayer=\nWidth=\nHeight=\n");
}

void TestFilingsWindow::damagedSettingsGiveTheDefaults()
{
    QFETCH(QByteArray, section);
    // The size the window takes with no settings at all.
    QVERIFY(OpenFilings());
    // Measured and not written as a number, so that the test does not fix what the default size
    // is.
    const QSize defaultSize = filings->size();
    CloseWindow();
    // A new main window is needed: the filings window is kept once it is built, so the old one
    // would not be built from the damaged file.
    OpenWindow();
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Opening for writing alone truncates the file, so the damaged section replaces whatever the
    // first opening may have stored.
    file.write("[Filings]\n" + section + "\n");
    file.close();
    QVERIFY(OpenFilings());
    QCOMPARE(filings->Court(), TCourtKind::General);
    QCOMPARE(filings->Payer(), TPayerKind::Individual);
    QCOMPARE(filings->size(), defaultSize);
}

void TestFilingsWindow::failedWriteShowsOneBoxAndKeepsTheChoice()
{
    // A folder where the file should be: read as no file, never replaced.
    QVERIFY(QDir().mkdir(settingsPath()));
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("неимущественного")));
    // Opening and adding must raise no box: the settings that cannot be read count as absent.
    QVERIFY(errorBoxes.isEmpty());
    choose("cmbPayer", int(TPayerKind::Organisation));
    // One choice, one failed write, one box. The text must name the path, so that the person can
    // see which file is meant.
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes.first().contains(settingsPath()), qPrintable(errorBoxes.first()));
    errorBoxes.clear();
    // The choice stands and the statement follows it.
    QCOMPARE(filings->Payer(), TPayerKind::Organisation);
    // The non-property demand at the organisation's rate: the new payer is in force although it
    // could not be saved.
    QCOMPARE(sum(), QStringLiteral("20 000"));
    QCOMPARE(filings->Rows().size(), 1);
}

void TestFilingsWindow::failedPdfShowsOneBoxAndKeepsTheStatement()
{
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("подлежащий оценке"), QStringLiteral("250000")));
    QVERIFY(Add(QStringLiteral("неимущественного")));
    // A file in a folder that does not exist.
    const QString path = home.path() + QStringLiteral("/no such folder/sheet.pdf");
    int asked = 0;
    // Replaces the function that asks for a file name, so no dialog opens. It captures local
    // variables by reference, and is replaced again before the test ends.
    filings->ChoosePdfFile = [&] {
        ++asked;
        return path;
    };
    QTest::mouseClick(in<QPushButton>("btnPdf"), Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes.first().contains(path), qPrintable(errorBoxes.first()));
    errorBoxes.clear();
    // The failure must leave the work alone: the same demands, the typed amount and the sum.
    QCOMPARE(filings->Rows().size(), 2);
    QCOMPARE(filings->Rows().first()->AmountField()->text(), QStringLiteral("250000"));
    QCOMPARE(sum(), QStringLiteral("11 500"));

    // Cancelled: nothing written, nothing said.
    filings->ChoosePdfFile = [] { return QString(); };
    // An empty name stands for a cancelled dialog. The list of boxes was cleared above, so any box
    // now comes from this click.
    QTest::mouseClick(in<QPushButton>("btnPdf"), Qt::LeftButton);
    QVERIFY(errorBoxes.isEmpty());
}

// Every control of the main window where its layout file puts it, and the new
// button clear of them all, in space nothing else draws on.
void TestFilingsWindow::mainWindowKeepsItsGeometry()
{
    const TLayoutFile layout = ReadLayoutFiles({"uMain.ui", "uCalc2.ui", "uCalc3.ui", "uLaw.ui"});
    // A layout file that cannot be read adds nothing, so without this check the comparison below
    // could pass with nothing to compare.
    QVERIFY(layout.Geometry.size() > 50);
    // The later screens are built when first shown, so each is visited once; otherwise findChild()
    // would not find their widgets.
    for (const int screen : {2, 3, 4})
        window->LeftPanelButtonClick(screen);
    QStringList moved;
    for (auto it = layout.Geometry.cbegin(); it != layout.Geometry.cend(); ++it) {
        // findChild() looks among children only, so the main window itself is taken by name.
        QWidget *widget = it.key() == QStringLiteral("frmMain") ? window.get() : window->findChild<QWidget *>(it.key());
        if (!widget)
            continue; // non-widget entries
        // The position of a top-level window is chosen by the window system, so only its size is
        // compared, with the corner set to 0, 0.
        const QRect actual = it.key() == QStringLiteral("frmMain") ? QRect(QPoint(0, 0), window->size()) : widget->geometry();
        if (actual != it.value())
            moved << it.key();
    }
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral(", "))));

    auto *button = find<QPushButton>("btnFilings");
    auto *screen = find<QWidget>("scbCalc1Content");
    // Geometry is given in the parent's coordinates, so the check that the button fits inside the
    // screen holds only if the screen is its parent.
    QCOMPARE(button->parentWidget(), screen);
    QVERIFY(screen->rect().contains(button->geometry()));
    for (QWidget *sibling : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (sibling != button && sibling->isVisible())
            QVERIFY2(!sibling->geometry().intersects(button->geometry()), qPrintable(sibling->objectName()));

    // Outside the button the window draws the very same pixels without it.
    window->LeftPanelButtonClick(1);
    // Back on screen 1, where the button is. Drawn is checked as well, because a button that
    // paints nothing would also change no pixels outside itself.
    const TAddedControlPixels pixels = PixelsOfAddedControl(button);
    QCOMPARE(pixels.ChangedOutside, 0);
    QVERIFY(pixels.Drawn);
}

// The Tab stops of the frame and screen 1 in their layout file's order, the
// new button right after screen 1's last control.
void TestFilingsWindow::mainWindowKeepsItsTabOrder()
{
    QStringList expected = ReadLayoutFiles({"uMain.ui"}).TabStops;
    // If the name were missing, indexOf() would give -1 and the new button would be inserted at
    // the front of the list.
    QVERIFY(expected.contains(QStringLiteral("btnCalc1CopyNow")));
    expected.insert(expected.indexOf(QStringLiteral("btnCalc1CopyNow")) + 1, QStringLiteral("btnFilings"));
    QStringList chain;
    QWidget *widget = window.get();
    // Goes once round the focus chain, starting after the main window and ending when it comes
    // back to it. Widgets that are not in the expected list are passed over, as the chain also
    // holds those that take no Tab stop.
    do {
        widget = widget->nextInFocusChain();
        if (expected.contains(widget->objectName()))
            chain << widget->objectName();
    } while (widget != window.get());
    // The chain is a ring: start where the layout file's list starts.
    const qsizetype start = chain.indexOf(expected.first());
    QVERIFY(start >= 0);
    // Turns the ring without changing its order: C, A, B with A expected first becomes A, B, C.
    chain = chain.mid(start) + chain.mid(0, start);
    QCOMPARE(chain, expected);

    // The screens built later take their places among them, and change none.
    for (const int screen : {2, 3, 4})
        window->LeftPanelButtonClick(screen);
    QStringList later;
    // The second walk looks for the same names after the other screens are built, so their own
    // widgets may stand in between but may not reorder these.
    for (QWidget *w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain())
        if (expected.contains(w->objectName()))
            later << w->objectName();
    later = later.mid(later.indexOf(expected.first())) + later.mid(0, later.indexOf(expected.first()));
    QCOMPARE(later, expected);
}

// The real save dialog: its buttons in Russian, opened in the folder of the
// last save, proposing a name with the sum and the day that is not the last
// file's, so that a second save never overwrites the first unasked.
void TestFilingsWindow::pdfDialogSpeaksRussianInTheLastFolderAndNeverOverwrites()
{
    QVERIFY(OpenFilings());
    QVERIFY(Add(QStringLiteral("неимущественного")));
    // The same figure must turn up in the proposed file name, there written without a space as
    // 3000.
    QCOMPARE(sum(), QStringLiteral("3 000"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The file named here does not exist; what the dialog takes from it is the folder.
    RememberSaveFolder(folder.filePath(QStringLiteral("прошлый.pdf")));
    // What each dialog showed, copied while it was open, because the dialog is gone by the time
    // the checks run.
    struct TSeen {
        QStringList buttons;
        QString directory;
        QString name;
    };
    QList<TSeen> seen;
    // Runs from a timer while the dialog is open, records what it shows and then accepts it. If no
    // file dialog is in front it records nothing, and the count after the loop fails.
    const auto answer = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        TSeen now;
        // The ampersand marks the keyboard mnemonic and is not part of the word shown, so it is
        // taken out.
        for (QPushButton *button : dialog->findChild<QDialogButtonBox *>()->findChildren<QPushButton *>())
            now.buttons << button->text().remove(QLatin1Char('&'));
        now.directory = dialog->directory().absolutePath();
        now.name = dialog->selectedFiles().value(0);
        seen << now;
        // As the person does: the «Сохранить» button.
        QTest::keyClick(dialog, Qt::Key_Return);
    };
    for (int i = 0; i < 2; ++i) {
        // Set before the click, because the click does not return until the modal dialog is
        // closed; the timer fires inside the dialog's own event loop.
        QTimer::singleShot(50, filings, answer);
        QTest::mouseClick(in<QPushButton>("btnPdf"), Qt::LeftButton);
    }
    // Must come before seen[0] and seen[1] are read, which would be out of range if a dialog had
    // not been answered.
    QCOMPARE(seen.size(), 2);
    QVERIFY2(seen[0].buttons.contains(QStringLiteral("Сохранить")) && seen[0].buttons.contains(QStringLiteral("Отмена")),
             qPrintable(seen[0].buttons.join(QLatin1Char(','))));
    QCOMPARE(seen[0].directory, QDir(folder.path()).absolutePath());
    const QString day = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString first = folder.filePath(QStringLiteral("Расчёт госпошлины, 3000 руб., ") + day + QStringLiteral(".pdf"));
    QCOMPARE(seen[0].name, first);
    QVERIFY(QFile::exists(first));
    // The second proposal must step aside to « (2)», since the first file now exists under the
    // plain name.
    QCOMPARE(seen[1].name, folder.filePath(QStringLiteral("Расчёт госпошлины, 3000 руб., ") + day + QStringLiteral(" (2).pdf")));
    QVERIFY(QFile::exists(seen[1].name));
}

// Supplies main() with the application object that widgets need. The .moc file below belongs to
// the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestFilingsWindow)
#include "tst_filingswindow.moc"
