// The real error box on the paths a user takes: a paste into the amount field,
// further keys in it, a save in the settings dialog opened with the main
// window's button. A watcher reads every box while it is up and closes it
// with its OK button, as the user would.
#include "app/uMain.h"
#include "controls/ErrorBox.h"
#include "platform/SysErrors.h"
#include "settingsdialog/uSettings.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A window whose handler takes none of its signal's arguments and fails.
class FailingPanel : public QWidget {
public:
    using QWidget::QWidget;
    int calls = 0;
    void Changed()
    {
        ++calls;
        throw CannotOpenFileError(QStringLiteral("/panel"), QStringLiteral("gone"));
    }
};

struct SeenBox {
    QString text;
    QWidget *inFrontOf = nullptr;
    QSize size;
    bool scrolls = false;
    bool wrapsWithinWidth = false;
    bool wholeTextVisible = false;
    bool selectable = false;
    bool ownerVisible = false;
};

// Polls for an error box, records what the user sees, and presses OK.
class BoxWatcher : public QObject {
public:
    BoxWatcher() { poll(); }
    QList<SeenBox> boxes;
    // Runs once, inside the loop of the first box, before it is closed.
    std::function<void()> whileFirstIsUp;

private:
    // Each look schedules the next one first, so that a box opened while one
    // is being looked at (a fault shown twice) is seen and closed as well.
    void poll() { QTimer::singleShot(5, this, [this] { look(); }); }
    void look()
    {
        poll();
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("ErrorBox") || !box->isVisible() || seenBoxes.contains(box))
            return;
        seenBoxes << box;
        auto *message = box->findChild<QTextEdit *>(QStringLiteral("ErrorText"));
        SeenBox seen;
        seen.text = message ? message->toPlainText() : QString();
        seen.inFrontOf = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        seen.ownerVisible = seen.inFrontOf && seen.inFrontOf->isVisible();
        seen.size = box->frameGeometry().size();
        if (message) {
            QScrollBar *bar = message->verticalScrollBar();
            seen.scrolls = bar->isVisible() && bar->maximum() > 0;
            seen.wrapsWithinWidth = message->document()->size().width() <= message->viewport()->width() + 1
                && !message->horizontalScrollBar()->isVisible();
            seen.wholeTextVisible = message->document()->size().height() <= message->viewport()->height() + 1;
            seen.selectable = message->textInteractionFlags().testFlag(Qt::TextSelectableByMouse)
                && message->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard);
        }
        boxes << seen;
        if (whileFirstIsUp)
            std::exchange(whileFirstIsUp, nullptr)();
        auto *buttons = box->findChild<QDialogButtonBox *>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    QList<QPointer<QDialog>> seenBoxes;
};

QString settingsPath()
{
    return QDir::homePath() + QStringLiteral("/.zelvsettings");
}

} // namespace

class TestErrorBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pastedUnreadableAmountGivesOneBox_data();
    void pastedUnreadableAmountGivesOneBox();
    void longMessageIsShownWholeInASaneBox();
    void settingsSaveErrorShowsWhileTheDialogIsOpen();
    void errorsOfAModalWindowOpenedByAHandlerAreNotHeldBack();
    void faultsRaisedWhileABoxIsUpAreShownOnce();
    void failedWriteOfARememberedAmountGivesOneBox();
    void guardedSlotsTurnAHandlersErrorIntoOneBox();
    void faultsWithoutAMessageOfTheirOwnSpeakRussian();

private:
    QLineEdit *field(const char *name) { return window->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    void pasteInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keySequence(edit, QKeySequence::SelectAll);
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(edit, QKeySequence::Paste);
    }

    QTemporaryDir home;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<BoxWatcher> watcher;
};

void TestErrorBox::initTestCase()
{
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toLocal8Bit());
    InitApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    SetErrorBoxSink({}); // the real box
}

void TestErrorBox::init()
{
    QFile::remove(settingsPath());
    QDir().rmdir(settingsPath());
    window = std::make_unique<TfrmMain>();
    frmMain = window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    watcher = std::make_unique<BoxWatcher>();
}

void TestErrorBox::cleanup()
{
    watcher.reset();
    frmMain = nullptr;
    window.reset();
    QDir().rmdir(settingsPath());
}

void TestErrorBox::pastedUnreadableAmountGivesOneBox_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    const QString digits(5000, QLatin1Char('7'));
    QTest::newRow("digits") << digits << digits;
    // The filter rewrites the field first: the error comes from the nested run.
    QTest::newRow("digits behind a letter") << QStringLiteral("x") + digits << digits;
}

void TestErrorBox::pastedUnreadableAmountGivesOneBox()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QLineEdit *edit = field("edtCalc1Amount");
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("100000"));
    pasteInto(edit, pasted);
    QCOMPARE(watcher->boxes.size(), 1);
    const QString expected = QStringLiteral("'") + kept + QStringLiteral("' is not a valid floating point value.");
    QCOMPARE(watcher->boxes.at(0).text, expected);
    QCOMPARE(watcher->boxes.at(0).inFrontOf, window.get());
    // Nothing held back for later.
    QTest::qWait(50);
    QCOMPARE(watcher->boxes.size(), 1);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblCalc1Fee"))->text(), QStringLiteral("3200.00"));

    // Each further key that leaves the amount unreadable is one more fault, one more box.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(watcher->boxes.size(), 2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(watcher->boxes.size(), 3);
    QCOMPARE(watcher->boxes.at(2).text, expected);

    // A readable amount ends it; leaving the field raises nothing more.
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keyClicks(edit, QStringLiteral("20000"));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblCalc1Fee"))->text(), QStringLiteral("800.00"));
    window->findChild<QComboBox *>(QStringLiteral("cmbCalc1Court"))->setFocus();
    QTest::qWait(20);
    QCOMPARE(watcher->boxes.size(), 3);
}

void TestErrorBox::longMessageIsShownWholeInASaneBox()
{
    const QString digits(5000, QLatin1Char('1'));
    pasteInto(field("edtCalc1Amount"), digits);
    QCOMPARE(watcher->boxes.size(), 1);
    const SeenBox &box = watcher->boxes.at(0);
    // The text exactly, all 5000 digits, wrapped to the box and scrolled.
    QCOMPARE(box.text, QStringLiteral("'") + digits + QStringLiteral("' is not a valid floating point value."));
    QVERIFY(box.wrapsWithinWidth);
    QVERIFY(box.scrolls);
    QVERIFY(box.selectable);
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(box.size.width() <= 640 && box.size.height() <= screen.height() * 3 / 4,
             qPrintable(QStringLiteral("%1x%2").arg(box.size.width()).arg(box.size.height())));
}

void TestErrorBox::settingsSaveErrorShowsWhileTheDialogIsOpen()
{
    QList<bool> closedAfterSave;
    int boxesWhileOpen = -1;
    QWidget *dialogSeen = nullptr;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmSettings *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogSeen = dialog;
        auto *save = dialog->findChild<QPushButton *>(QStringLiteral("btnOK"));
        // A folder where the file should be: the save cannot replace it.
        QVERIFY(QDir().mkdir(settingsPath()));
        QTest::mouseClick(save, Qt::LeftButton);
        boxesWhileOpen = int(watcher->boxes.size());
        closedAfterSave << !dialog->isVisible();
        QVERIFY(QDir().rmdir(settingsPath()));
        QTest::mouseClick(save, Qt::LeftButton);
        closedAfterSave << !dialog->isVisible();
    });
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSettings")), Qt::LeftButton);

    QCOMPARE(boxesWhileOpen, 1);
    QCOMPARE(closedAfterSave, QList<bool>({false, true}));
    const SeenBox &box = watcher->boxes.at(0);
    QCOMPARE(box.inFrontOf, dialogSeen);
    QVERIFY(box.ownerVisible);
    QVERIFY2(box.text.startsWith(QStringLiteral("Cannot create file \"") + settingsPath() + QStringLiteral("\". ")),
             qPrintable(box.text));
    QVERIFY(box.wholeTextVisible);
    QVERIFY(!box.scrolls);
    // The successful save left nothing to report after the dialog closed.
    QTest::qWait(50);
    QCOMPARE(watcher->boxes.size(), 1);
    QVERIFY(QFile::exists(settingsPath()));
}

// A handler that opens a modal window and waits for it; a fault inside that
// window's loop is its own user action and is shown there and then.
void TestErrorBox::errorsOfAModalWindowOpenedByAHandlerAreNotHeldBack()
{
    int boxesInside = -1;
    QWidget *modalSeen = nullptr;
    RunGuarded(window.get(), [&] {
        QDialog modal(window.get());
        modalSeen = &modal;
        QTimer::singleShot(0, &modal, [&] {
            RunGuarded(&modal, [] { throw StreamWriteError(); });
            boxesInside = int(watcher->boxes.size());
            modal.accept();
        });
        modal.exec();
        throw CannotOpenFileError(QStringLiteral("/x"), QStringLiteral("gone"));
    });
    QCOMPARE(boxesInside, 1);
    QCOMPARE(watcher->boxes.size(), 2);
    QCOMPARE(watcher->boxes.at(0).text, QStringLiteral("Stream write error."));
    QCOMPARE(watcher->boxes.at(0).inFrontOf, modalSeen);
    QCOMPARE(watcher->boxes.at(1).text, QStringLiteral("Cannot open file \"/x\". gone."));
    QCOMPARE(watcher->boxes.at(1).inFrontOf, window.get());
}

// Handlers that run while a box is up (the box took the focus from a field)
// raise the same fault again: it is not shown twice. Another fault waits for
// the box to close and is shown after it, once.
void TestErrorBox::faultsRaisedWhileABoxIsUpAreShownOnce()
{
    watcher->whileFirstIsUp = [this] {
        for (int i = 0; i < 2; ++i) {
            RunGuarded(window.get(), [] { throw StreamWriteError(); });
            RunGuarded(window.get(), [] { throw CannotOpenFileError(QStringLiteral("/y"), QStringLiteral("gone")); });
        }
    };
    RunGuarded(window.get(), [] { throw StreamWriteError(); });
    QCOMPARE(watcher->boxes.size(), 2);
    QCOMPARE(watcher->boxes.at(0).text, QStringLiteral("Stream write error."));
    QCOMPARE(watcher->boxes.at(1).text, QStringLiteral("Cannot open file \"/y\". gone."));
    QCOMPARE(watcher->boxes.at(1).inFrontOf, window.get());
}

// The write runs beside the GUI thread; its failure comes back to it and is
// shown once, in front of the main window, while typing goes on.
void TestErrorBox::failedWriteOfARememberedAmountGivesOneBox()
{
    {
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[FeeCalculator]\nStorePrice=1\n");
    }
    window = std::make_unique<TfrmMain>();
    frmMain = window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QLineEdit *edit = field("edtCalc1Amount");
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("100000"));
    window->FlushRememberedAmounts();
    QVERIFY(QFile::remove(settingsPath()));
    QVERIFY(QDir().mkdir(settingsPath()));
    QTest::keyClick(edit, Qt::Key_5);
    QTRY_COMPARE(watcher->boxes.size(), 1);
    QVERIFY2(watcher->boxes.at(0).text.startsWith(QStringLiteral("Cannot create file \"") + settingsPath()),
             qPrintable(watcher->boxes.at(0).text));
    QCOMPARE(watcher->boxes.at(0).inFrontOf, window.get());
    QVERIFY(watcher->boxes.at(0).ownerVisible);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblCalc1Fee"))->text(), QStringLiteral("13200.02"));
    QTest::qWait(50);
    QCOMPARE(watcher->boxes.size(), 1);
}

// A signal connected through Guarded: the handler gets the arguments it takes,
// its error becomes one box in front of its window, and the code that emitted
// the signal goes on.
void TestErrorBox::guardedSlotsTurnAHandlersErrorIntoOneBox()
{
    auto *panel = new FailingPanel(window.get());
    auto *combo = new QComboBox(panel);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QList<int> indices;
    QObject::connect(combo, &QComboBox::currentIndexChanged, panel, Guarded(panel, &FailingPanel::Changed));
    QObject::connect(combo, &QComboBox::currentIndexChanged, panel, Guarded(panel, [&indices](int index) {
                         indices << index;
                         if (index == 2)
                             throw StreamWriteError();
                     }));
    combo->setCurrentIndex(2);
    QCOMPARE(combo->currentIndex(), 2); // setCurrentIndex returned: nothing crossed the emitter
    QCOMPARE(panel->calls, 1);
    QCOMPARE(indices, QList<int>{2});
    QCOMPARE(watcher->boxes.size(), 2);
    QCOMPARE(watcher->boxes.at(0).text, QStringLiteral("Cannot open file \"/panel\". gone."));
    QCOMPARE(watcher->boxes.at(0).inFrontOf, window.get());
    QCOMPARE(watcher->boxes.at(1).text, QStringLiteral("Stream write error."));
    combo->setCurrentIndex(1);
    QCOMPARE(indices, (QList<int>{2, 1}));
    QCOMPARE(watcher->boxes.size(), 3); // the member handler fails again; the lambda does not
}

// A fault that brings no message of its own is named in Russian, as the rest
// of the window, and so are the box's buttons: the toolkit's words are loaded.
void TestErrorBox::faultsWithoutAMessageOfTheirOwnSpeakRussian()
{
    RunGuarded(window.get(), [] { throw std::bad_alloc(); });
    RunGuarded(window.get(), [] { throw 42; });
    QCOMPARE(watcher->boxes.size(), 2);
    QCOMPARE(watcher->boxes.at(0).text, QStringLiteral("Недостаточно памяти."));
    QCOMPARE(watcher->boxes.at(1).text, QStringLiteral("Неизвестная ошибка."));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

QTEST_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
