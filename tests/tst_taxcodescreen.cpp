// The fourth screen: the read-only text of the chapter and the link below it.
#include "OpenerRecorder.h"

#include "app/uMain.h"
#include "controls/URLLabel.h"
#include "controls/ErrorBox.h"

#include "BuildSettings.h"

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <memory>

// Drives the main window's tax code screen through its widgets and checks the text, geometry,
// fonts and mouse handling the user meets there. Qt Test runs the one-time setup first, then
// builds a fresh window before each test and data row and destroys it afterwards, so no test
// inherits a selection or focus from another. The tests reach widgets by object name through small
// lookup helpers, and compare link clicks with the calls an opener recorder has collected. Error
// box texts gather in one shared list, which must still be empty after each test.
class TestTaxCodeScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void memoHoldsTheWholeText();
    void memoIsReadOnly_data();
    void memoIsReadOnly();
    void longLinesAreNotWrapped();
    void linkBelowTheText();
    void fontsOfTextAndLink();
    void linkClickOpensTheTaxSite();
    void editionNoteBesideTheLink();
    void clickOnTheEditionNoteOpensTheTaxSite();

private:
    QPlainTextEdit *memo() { return window->findChild<QPlainTextEdit *>(QStringLiteral("memoLaw")); }
    // Found by type inside the bottom panel, so a link label elsewhere in the window cannot be
    // picked up; null when the panel or the label is missing.
    TURLLabel *link()
    {
        QWidget *panel = window->findChild<QWidget *>(QStringLiteral("pnlLawBottom"));
        return panel ? panel->findChild<TURLLabel *>() : nullptr;
    }
    QLabel *editionNote() { return window->findChild<QLabel *>(QStringLiteral("lblLawEdition")); }

    QTemporaryDir home;
    std::unique_ptr<TfrmMain> window;
    QStringList errorBoxes;
};

void TestTaxCodeScreen::initTestCase()
{
    // HOME must point at the temporary directory before the application is initialised and any
    // window exists, so that whatever resolves the home directory from then on lands there.
    qputenv("HOME", home.path().toLocal8Bit());
    InitApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    SetErrorBoxSink([this](const QString &text) { errorBoxes << text; });
}

void TestTaxCodeScreen::init()
{
    window = std::make_unique<TfrmMain>();
    // The global only borrows the window; the unique_ptr stays the owner.
    frmMain = window.get();
    window->show();
    window->LeftPanelButtonClick(4);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestTaxCodeScreen::cleanup()
{
    // Cleared before the window is destroyed, so the global never holds a dangling pointer.
    frmMain = nullptr;
    window.reset();
    QVERIFY(errorBoxes.isEmpty());
}

void TestTaxCodeScreen::memoHoldsTheWholeText()
{
    QTextDocument *doc = memo()->document();
    QCOMPARE(doc->blockCount(), 846);
    QCOMPARE(doc->firstBlock().text(), QStringLiteral("Глава 25.3. ГОСУДАРСТВЕННАЯ ПОШЛИНА"));
    const QString last = doc->lastBlock().text();
    // A trailing newline in the text would add an empty last block and fail here. Passing also
    // proves the string is not empty, which the call to back() below relies on.
    QVERIFY2(last.startsWith(QStringLiteral("12) ")), qPrintable(last.left(40)));
    QVERIFY(last.back().isLetter());
    QCOMPARE(memo()->geometry(), QRect(0, 0, 713, 497));
}

void TestTaxCodeScreen::memoIsReadOnly_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("typing") << "type";
    QTest::newRow("deleting") << "delete";
    QTest::newRow("pasting") << "paste";
    QTest::newRow("cutting") << "cut";
}

// Runs once for each row. Everything is selected first, so a single edit that got through would
// replace or remove the whole text, and the final comparison would show it.
void TestTaxCodeScreen::memoIsReadOnly()
{
    QFETCH(QString, action);
    QPlainTextEdit *edit = memo();
    const QString before = edit->toPlainText();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (action == QLatin1String("type")) {
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (action == QLatin1String("delete")) {
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else if (action == QLatin1String("paste")) {
        // The clipboard is filled first; with nothing to paste, unchanged text would prove
        // nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("вставка"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Called directly as well, to cover the slot and not just the keyboard shortcut; the cut
        // branch does the same.
        edit->paste();
    } else {
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        edit->cut();
    }
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->toPlainText(), before);
    // Selecting stays possible.
    QVERIFY(edit->textCursor().hasSelection());
}

void TestTaxCodeScreen::longLinesAreNotWrapped()
{
    QPlainTextEdit *edit = memo();
    QCOMPARE(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    QTextDocument *doc = edit->document();
    int longest = 0;
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
        longest = std::max(longest, int(b.text().size()));
        // At most one rather than exactly one, since a block that has not been laid out yet
        // reports zero lines.
        QVERIFY(b.layout()->lineCount() <= 1);
    }
    // Without a really long line, the check in the loop would pass even for a memo that wraps.
    QVERIFY(longest > 900);
    // The long lines are read by scrolling sideways.
    QVERIFY(edit->horizontalScrollBar()->maximum() > 0);
    QVERIFY(edit->verticalScrollBar()->maximum() > 0);
}

void TestTaxCodeScreen::linkBelowTheText()
{
    TURLLabel *label = link();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Посмотреть полную версию НК"));
    QCOMPARE(label->URL(), QStringLiteral(GOSPOSHLINA_TAX_SITE));
    // The strip starts at 497, exactly where the memo's height ends, and has the same width of
    // 713.
    QCOMPARE(label->parentWidget()->geometry(), QRect(0, 497, 713, 35));
    // The label fills the strip after a left margin of 10: 10 + 703 = 713. The clickable area is
    // thus much wider than the words.
    QCOMPARE(label->geometry(), QRect(10, 0, 703, 35));
    QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    QVERIFY(label->alignment() & (Qt::AlignLeading | Qt::AlignLeft));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TestTaxCodeScreen::fontsOfTextAndLink()
{
    QCOMPARE(memo()->font().family(), QStringLiteral("Lucida Grande"));
    // The font pass does not reach the link: its family stays the style's.
    QCOMPARE(link()->font().family(), QApplication::font().family());
    QCOMPARE(link()->font().pixelSize(), QApplication::font().pixelSize());
    QVERIFY(link()->font().underline());
}

void TestTaxCodeScreen::linkClickOpensTheTaxSite()
{
    OpenerRecorder opener;
    QVERIFY(opener.IsReady());
    // Far right of the text, still inside the label.
    QTest::mouseClick(link(), Qt::LeftButton, {}, QPoint(link()->width() - 5, link()->height() / 2));
    QCOMPARE(opener.Calls(), QList<QStringList>({{QStringLiteral(GOSPOSHLINA_TAX_SITE)}}));
}

void TestTaxCodeScreen::editionNoteBesideTheLink()
{
    QLabel *note = editionNote();
    QVERIFY(note);
    QCOMPARE(note->text(), QStringLiteral("Редакция первой половины 2015 г.; ставки с 09.09.2024 — на экранах расчёта"));
    QVERIFY(note->isVisible());
    QWidget *panel = note->parentWidget();
    QCOMPARE(panel, link()->parentWidget());
    // At the right end, inside the strip, wide enough for its words.
    QCOMPARE(note->geometry().right(), panel->width() - 1 - 10);
    QCOMPARE(note->geometry().top(), 0);
    QCOMPARE(note->height(), panel->height());
    // A narrower label would cut the text off.
    QVERIFY(note->contentsRect().width() >= note->fontMetrics().horizontalAdvance(note->text()));
    // Clear of the link's text, which starts at the label's left edge.
    const int linkTextRight = link()->x() + link()->contentsRect().left()
                              + link()->fontMetrics().horizontalAdvance(link()->text());
    QVERIFY2(note->x() > linkTextRight + 10, qPrintable(QStringLiteral("note starts at %1, link text ends at %2")
                                                              .arg(note->x())
                                                              .arg(linkTextRight)));
}

void TestTaxCodeScreen::clickOnTheEditionNoteOpensTheTaxSite()
{
    QLabel *note = editionNote();
    QVERIFY(note);
    // This attribute makes childAt() and mouse delivery pass over the note to the link beneath it.
    QVERIFY(note->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QPoint centre = note->mapTo(window.get(), note->rect().center());
    // The window finds the link under the note, as a real click does.
    QCOMPARE(window->childAt(centre), static_cast<QWidget *>(link()));
    OpenerRecorder opener;
    QVERIFY(opener.IsReady());
    // Sent to the native window, not to a widget, so Qt itself picks the receiver from the
    // position. Clicking the label directly would bypass the overlap being tested.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centre);
    QCOMPARE(opener.Calls(), QList<QStringList>({{QStringLiteral(GOSPOSHLINA_TAX_SITE)}}));
}

QTEST_MAIN(TestTaxCodeScreen)
#include "tst_taxcodescreen.moc"
