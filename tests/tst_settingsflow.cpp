// The main window and the settings file together: stored defaults applied at
// start-up, amounts remembered on every recomputation and written beside the
// GUI thread, and the file never losing what another writer saved in between.
#include "app/uMain.h"
#include "controls/ErrorBox.h"
#include "platform/IniFileWrites.h"
#include "settings/ZelvSettings.h"
#include "settingsdialog/uSettings.h"

#include "FifoRescue.h"

#include <QPushButton>
#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
const QByteArray Bom("\xEF\xBB\xBF");
}
using FileEdit = std::function<bool(const QString &path)>;
Q_DECLARE_METATYPE(FileEdit)

class TestSettingsFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstRunWritesNothing();
    void storedDefaultsAreApplied();
    void startUpWritesNothingAndKeepsBothScreen2Amounts();
    void typingWritesTheAmount();
    void anotherWritersSaveSurvivesTheNextFlush();
    void rememberingTurnedOffElsewhereGoesOnForThisRun();
    void choiceOnScreen2RewritesBothAmounts();
    void clearedAmountStaysEmptyAtNextStart();
    void outOfRangeIndicesNarrowTo16Bits_data();
    void outOfRangeIndicesNarrowTo16Bits();
    void failedFlushShowsOneErrorAndIsRetried();
    void dialogSaveBetweenTypedAmounts();
    void dialogCancelLeavesTheFile();
    void modalWindowsAreGoneAfterClosing();
    void everyWindowShowsTheLogo();
    void fifoAtTheSettingsPath();
    void keystrokeReadsTheFileOnlyWhenChanged_data();
    void keystrokeReadsTheFileOnlyWhenChanged();
    void keysWhileAWriteWaitsGoIntoOneWrite();
    void pendingWriteIsFinishedWhenTheWindowGoes_data();
    void pendingWriteIsFinishedWhenTheWindowGoes();
    void storeReadBeforeAWriteDoesNotUndoIt_data();
    void storeReadBeforeAWriteDoesNotUndoIt();
    void storeSavedWhileAWriteWaitsKeepsBoth_data();
    void storeSavedWhileAWriteWaitsKeepsBoth();

private:
    QString path() const { return home->path() + QStringLiteral("/.zelvsettings"); }
    void writeFile(const QByteArray &bytes)
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The file once the window's amounts written so far are in it.
    QByteArray readFile() const
    {
        // Amounts are written by another thread, so without the flush this would race with the
        // last key's write. A test that wants the file as it is before a pending write opens it
        // with its own QFile instead.
        if (window)
            window->FlushRememberedAmounts();
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The old window is destroyed before the next is made, so its last amounts are in the file
    // that the new one reads. Assigning over it directly would construct the second while the
    // first still lived.
    void start()
    {
        window.reset();
        window = std::make_unique<TfrmMain>();
        frmMain = window.get();
        window->show();
    }
    // Screens 2 to 4 come into being when first shown: shows each of them
    // once, then screen 1 again.
    void showEveryScreen()
    {
        for (int screen : {2, 3, 4, 1})
            window->LeftPanelButtonClick(screen);
    }
    // Ends the program if the control is missing. Controls of screens 2 to 4 exist only after that
    // screen was first shown, so show it before asking for one.
    template <class T> T *find(const char *name)
    {
        T *control = window->findChild<T *>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    // Sends the keys one by one, and each change recomputes the screen. They are added to the text
    // already there: 1000 and then 2 gives 10002.
    void type(const char *edit, const QString &keys)
    {
        QLineEdit *field = find<QLineEdit>(edit);
        field->setFocus();
        QTest::keyClicks(field, keys);
    }

    // Declared before window, so it is destroyed after it: the window may still write into the
    // folder while it goes.
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<TfrmMain> window;
    QStringList errorBoxes;
};

void TestSettingsFlow::initTestCase()
{
    InitApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    SetErrorBoxSink([this](const QString &text) { errorBoxes << text; });
}

void TestSettingsFlow::init()
{
    home = std::make_unique<QTemporaryDir>();
    QVERIFY(home->isValid());
    qputenv("HOME", home->path().toLocal8Bit());
    errorBoxes.clear();
}

// The global is cleared before the window it points to goes. Destroying the window finishes its
// pending write, so errorBoxes is examined last. A test that provokes an error has to take its
// message out, or it fails here.
void TestSettingsFlow::cleanup()
{
    frmMain = nullptr;
    window.reset();
    QVERIFY2(errorBoxes.isEmpty(), qPrintable(errorBoxes.join(QLatin1Char('\n'))));
}

// With no settings file StorePrice is false, so neither a typed amount, nor opening the screens,
// nor a choice may create one.
void TestSettingsFlow::firstRunWritesNothing()
{
    start();
    QCOMPARE(find<QComboBox>("cmbCalc1Court")->currentIndex(), 0);
    QVERIFY(!find<QCheckBox>("chkCalc1Order")->isChecked());
    QVERIFY(find<QLineEdit>("edtCalc1Amount")->text().isEmpty());
    type("edtCalc1Amount", QStringLiteral("250000"));
    showEveryScreen();
    find<QComboBox>("cmbCalc2Instance")->setCurrentIndex(1);
    QVERIFY(!QFile::exists(path()));
    QVERIFY(!window->StorePrice);
}

void TestSettingsFlow::storedDefaultsAreApplied()
{
    writeFile(Bom + "[FeeCalculator]\nDefaultCourt=1\nDefaultInstance=2\nDefaultDrawee=1\nDefaultOrder=1\nStorePrice=0\n\n");
    start();
    showEveryScreen();
    for (const char *name : {"cmbCalc1Court", "cmbCalc2Court"})
        QCOMPARE(find<QComboBox>(name)->currentIndex(), 1);
    for (const char *name : {"cmbCalc1Instance", "cmbCalc2Instance"})
        QCOMPARE(find<QComboBox>(name)->currentIndex(), 2);
    for (const char *name : {"cmbCalc1Drawee", "cmbCalc2Drawee"})
        QCOMPARE(find<QComboBox>(name)->currentIndex(), 1);
    QVERIFY(find<QCheckBox>("chkCalc1Order")->isChecked());
    // The changes recomputed their screens: supervisory review in arbitration.
    QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), QStringLiteral("3000.00"));
    QCOMPARE(find<QLabel>("lblCalc2Result")->text(), QStringLiteral("Размер госпошлины не изменился"));
    QCOMPARE(find<QLabel>("lblCalc3Fee")->text(), QStringLiteral("0"));
}

// The stored text has lower-case names, spaces around a sign and an amount with a letter, so a
// rewrite would show. A recomputation on screen 2 writes both of its amounts; one that wrote after
// Amount21 was restored and before Amount22 was would empty the second.
void TestSettingsFlow::startUpWritesNothingAndKeepsBothScreen2Amounts()
{
    const QByteArray stored = Bom + "[feecalculator]\nstoreprice = 1\nAmount21=100000\nAmount22=200000\nAmount1=12a\n\n";
    writeFile(stored);
    start();
    showEveryScreen();
    QCOMPARE(find<QLineEdit>("edtCalc2Amount1")->text(), QStringLiteral("100000"));
    QCOMPARE(find<QLineEdit>("edtCalc2Amount2")->text(), QStringLiteral("200000"));
    QCOMPARE(find<QLabel>("lblCalc2Result")->text(), QStringLiteral("К доплате: 2000.00"));
    // A restored text goes through the filter like a typed one.
    QCOMPARE(find<QLineEdit>("edtCalc1Amount")->text(), QStringLiteral("12"));
    QCOMPARE(readFile(), stored);
}

// Six keys make six recomputations, and the file ends with the last amount. Its new key goes to
// the end of the section.
void TestSettingsFlow::typingWritesTheAmount()
{
    writeFile(Bom + "[FeeCalculator]\nDefaultCourt=0\nDefaultInstance=0\nDefaultDrawee=1\nDefaultOrder=0\nStorePrice=1\n\n");
    start();
    type("edtCalc1Amount", QStringLiteral("250000"));
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nDefaultCourt=0\nDefaultInstance=0\nDefaultDrawee=1\n"
                               "DefaultOrder=0\nStorePrice=1\nAmount1=250000\n\n");
    QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), QStringLiteral("5700.00"));
}

void TestSettingsFlow::anotherWritersSaveSurvivesTheNextFlush()
{
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\n\n");
    start();
    type("edtCalc1Amount", QStringLiteral("1000"));
    window->LeftPanelButtonClick(2);
    type("edtCalc2Amount1", QStringLiteral("5"));
    type("edtCalc2Amount2", QStringLiteral("7"));
    {
        // What the settings dialog does on save: a fresh store over the file as it is.
        TZelvSettings dialogStore;
        dialogStore.WriteInteger(QStringLiteral("FeeCalculator"), QStringLiteral("DefaultCourt"), 1);
        dialogStore.UpdateFile();
    }
    type("edtCalc1Amount", QStringLiteral("2"));
    window->FlushRememberedAmounts();
    // Read back by key and not as bytes, since the window's pending write and the store's may
    // reach the file in either order, which changes the order of the keys.
    TZelvSettings after;
    const QString s = QStringLiteral("FeeCalculator");
    QCOMPARE(after.ReadInteger(s, QStringLiteral("DefaultCourt"), 0), 1);
    QCOMPARE(after.ReadString(s, QStringLiteral("Amount1"), QString()), QStringLiteral("10002"));
    QCOMPARE(after.ReadString(s, QStringLiteral("Amount21"), QString()), QStringLiteral("5"));
    QCOMPARE(after.ReadString(s, QStringLiteral("Amount22"), QString()), QStringLiteral("7"));
    // The window's own choices stay as they were at start-up.
    QCOMPARE(find<QComboBox>("cmbCalc1Court")->currentIndex(), 0);
}

// The window reads StorePrice at start-up and keeps to it. So Amount3 is still written after
// another store turned remembering off, while StorePrice=0 in the file is left alone. The next
// start reads the 0 and does not show the stored amount.
void TestSettingsFlow::rememberingTurnedOffElsewhereGoesOnForThisRun()
{
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\n\n");
    start();
    {
        TZelvSettings dialogStore;
        dialogStore.WriteBool(QStringLiteral("FeeCalculator"), QStringLiteral("StorePrice"), false);
        dialogStore.UpdateFile();
    }
    window->LeftPanelButtonClick(3);
    type("edtCalc3Amount", QStringLiteral("2000000"));
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=0\nAmount3=2000000\n\n");
    start();
    window->LeftPanelButtonClick(3);
    QVERIFY(find<QLineEdit>("edtCalc3Amount")->text().isEmpty());
    QVERIFY(!window->StorePrice);
}

// Changing the instance touches no amount, yet the recomputation writes both fields again.
// Amount21 comes back as 300 and Amount22 as 2, the texts in the window, over the x and y put in
// the file.
void TestSettingsFlow::choiceOnScreen2RewritesBothAmounts()
{
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\nAmount21=1\nAmount22=2\n\n");
    start();
    window->LeftPanelButtonClick(2);
    find<QLineEdit>("edtCalc2Amount1")->setText(QStringLiteral("300"));
    // The pending write of 300 must be done first, or it could land on top of the file written
    // next and spoil the set-up.
    window->FlushRememberedAmounts();
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\nAmount21=x\nAmount22=y\n\n");
    find<QComboBox>("cmbCalc2Instance")->setCurrentIndex(2);
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nAmount21=300\nAmount22=2\n\n");
}

// An emptied field is stored as a key with no value, not removed and not left at 500. The next
// start then shows an empty field and a duty of 0.
void TestSettingsFlow::clearedAmountStaysEmptyAtNextStart()
{
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\nAmount1=500\n\n");
    start();
    QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), QStringLiteral("400.00"));
    find<QLineEdit>("edtCalc1Amount")->clear();
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nAmount1=\n\n");
    start();
    QVERIFY(find<QLineEdit>("edtCalc1Amount")->text().isEmpty());
    QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), QStringLiteral("0"));
}

// The window keeps the low 16 bits as a signed number: 65537 - 65536 = 1, 65535 - 65536 = -1.
// After that a negative index clears the box, and one past the end, such as 7, leaves the first
// item. The settings dialog does not narrow, so 65537 shows as item 0 there.
void TestSettingsFlow::outOfRangeIndicesNarrowTo16Bits_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fee");
    QTest::newRow("65537 narrows to 1") << QByteArray("65537") << 1 << "150.00";
    QTest::newRow("65535 narrows to -1") << QByteArray("65535") << -1 << "0.00";
    QTest::newRow("-1 clears") << QByteArray("-1") << -1 << "0.00";
    QTest::newRow("past the last keeps the first") << QByteArray("7") << 0 << "0";
    QTest::newRow("not a number reads 0") << QByteArray("two") << 0 << "0";
}

void TestSettingsFlow::outOfRangeIndicesNarrowTo16Bits()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, index);
    QFETCH(QString, fee);
    writeFile(Bom + "[FeeCalculator]\nDefaultInstance=" + stored + "\n\n");
    start();
    showEveryScreen();
    QCOMPARE(find<QComboBox>("cmbCalc1Instance")->currentIndex(), index);
    QCOMPARE(find<QComboBox>("cmbCalc2Instance")->currentIndex(), index);
    QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), fee);
}

void TestSettingsFlow::failedFlushShowsOneErrorAndIsRetried()
{
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\n\n");
    start();
    type("edtCalc1Amount", QStringLiteral("20000"));
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nAmount1=20000\n\n");

    // A folder where the file should be: the write cannot replace it.
    QVERIFY(QFile::remove(path()));
    QVERIFY(QDir().mkdir(path()));
    type("edtCalc1Amount", QStringLiteral("0"));
    // The key itself went through: its duty is shown whatever the disk does.
    QCOMPARE(find<QLineEdit>("edtCalc1Amount")->text(), QStringLiteral("200000"));
    QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), QStringLiteral("5200.00"));
    // The failure comes back to the GUI thread by itself, once.
    QTRY_COMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes.takeFirst().startsWith(QStringLiteral("Cannot create file \"") + path() + QStringLiteral("\". ")),
             "the store's error reaches the box");
    // Time for a second message to arrive, if the failure were reported again. The flush after it
    // meets the same folder and must stay silent too.
    QTest::qWait(50);
    window->FlushRememberedAmounts();
    QVERIFY(errorBoxes.isEmpty());

    // The settings file went when the folder took its place, so the file written now holds the
    // amounts alone, with no StorePrice. The window goes on remembering because it read that
    // setting at start-up.
    QVERIFY(QDir().rmdir(path()));
    window->LeftPanelButtonClick(3);
    type("edtCalc3Amount", QStringLiteral("1"));
    // The amount whose write failed reaches the file with the next one.
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nAmount1=200000\nAmount3=1\n\n");
    QVERIFY(errorBoxes.isEmpty());
}

// Runs `act` on the modal window once it is up, from inside its event loop.
template <class Window, class Action>
static void whenShown(Action act)
{
    // The click that opens a modal window does not return until the window closes, so the action
    // is queued first and runs inside that window's event loop. It has to close the window itself,
    // or the test would wait forever. It is copied because whenShown has returned by then.
    QTimer::singleShot(0, [act] {
        auto *modal = qobject_cast<Window *>(QApplication::activeModalWidget());
        QVERIFY(modal);
        act(modal);
    });
}

// The window writes its amounts, the dialog its keys, then the window again. The dialog's save
// keeps the amounts, and the last key, which makes 3000 of 300, keeps the dialog's DefaultCourt.
void TestSettingsFlow::dialogSaveBetweenTypedAmounts()
{
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\n\n");
    start();
    type("edtCalc1Amount", QStringLiteral("300"));
    window->LeftPanelButtonClick(2);
    type("edtCalc2Amount1", QStringLiteral("40"));
    type("edtCalc2Amount2", QStringLiteral("50"));
    // A click comes long after the last key's write.
    window->FlushRememberedAmounts();
    whenShown<TfrmSettings>([](TfrmSettings *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("cmbCourt"))->setCurrentIndex(1);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    QTest::mouseClick(find<QPushButton>("btnSettings"), Qt::LeftButton);
    type("edtCalc1Amount", QStringLiteral("0"));
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nAmount1=3000\nAmount21=40\nAmount22=50\n"
                               "DefaultCourt=1\nDefaultInstance=0\nDefaultDrawee=0\nDefaultOrder=0\n\n");
    // The open screens keep their choices until the next start.
    QCOMPARE(find<QComboBox>("cmbCalc1Court")->currentIndex(), 0);
    // 400.00 is the duty under the court chosen at start-up. Arbitration gives 2000.00 for a small
    // amount, as in keystrokeReadsTheFileOnlyWhenChanged, so the saved DefaultCourt=1 did not
    // reach the open screen.
    QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), QStringLiteral("400.00"));
}

// The file has no byte-order mark, CRLF line ends and a comment, so a rewrite would show. Every
// control is changed before Escape, so a save by mistake would differ too.
void TestSettingsFlow::dialogCancelLeavesTheFile()
{
    const QByteArray stored = "[FeeCalculator]\r\n; hand-written\r\nstoreprice = 0\r\n";
    writeFile(stored);
    start();
    whenShown<TfrmSettings>([](TfrmSettings *dialog) {
        for (QComboBox *combo : dialog->findChildren<QComboBox *>())
            combo->setCurrentIndex(1);
        for (QCheckBox *check : dialog->findChildren<QCheckBox *>())
            check->setChecked(true);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(find<QPushButton>("btnSettings"), Qt::LeftButton);
    QCOMPARE(readFile(), stored);
    // The dialog must be destroyed and not just hidden, or one more would pile up under the window
    // with each opening.
    QVERIFY(window->findChildren<TfrmSettings *>().isEmpty());
}

void TestSettingsFlow::modalWindowsAreGoneAfterClosing()
{
    start();
    // A QPointer turns null when its object is destroyed, which tells a deleted window from one
    // merely closed.
    QList<QPointer<QDialog>> opened;
    for (int i = 0; i < 2; ++i) {
        whenShown<QDialog>([&opened](QDialog *about) {
            opened << about;
            QTest::keyClick(about, Qt::Key_Escape);
        });
        QTest::mouseClick(find<QPushButton>("btnAbout"), Qt::LeftButton);
    }
    QCOMPARE(opened.size(), 2);
    QVERIFY(opened[0].isNull());
    QVERIFY(opened[1].isNull());
    QVERIFY(window->findChildren<QDialog *>().isEmpty());
}

void TestSettingsFlow::everyWindowShowsTheLogo()
{
    start();
    const QIcon icon = window->windowIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    for (const int px : {16, 64, 128}) {
        const QImage drawn = QImage(QStringLiteral(":/images/icon/logo-%1").arg(px));
        QVERIFY(!drawn.isNull());
        // Both through a pixmap, so that both take the same pixel format.
        QCOMPARE(icon.pixmap(QSize(px, px)).toImage(), QPixmap::fromImage(drawn).toImage());
    }
    // Two icons have the same cache key when they share their data, so equal keys mean that a
    // dialog shows the main window's icon and not a similar one.
    QList<qint64> dialogIcons;
    whenShown<QDialog>([&dialogIcons](QDialog *dialog) {
        dialogIcons << dialog->windowIcon().cacheKey();
        dialog->close();
    });
    QTest::mouseClick(find<QPushButton>("btnAbout"), Qt::LeftButton);
    whenShown<QDialog>([&dialogIcons](QDialog *dialog) {
        dialogIcons << dialog->windowIcon().cacheKey();
        dialog->close();
    });
    QTest::mouseClick(find<QPushButton>("btnSettings"), Qt::LeftButton);
    QCOMPARE(dialogIcons, (QList<qint64>{icon.cacheKey(), icon.cacheKey()}));
}

// A FIFO where the settings file should be: the window still comes up, on the
// defaults, and saving the dialog reports the error and leaves the FIFO alone.
void TestSettingsFlow::fifoAtTheSettingsPath()
{
    QVERIFY(mkfifo(QFile::encodeName(path()).constData(), 0600) == 0);
    // Opening a FIFO to read normally waits until a writer opens it, which could hang the test.
    // The rescue gets five seconds, and Dismiss answering true means that start-up did block.
    TFifoRescue rescue(path(), std::chrono::seconds(5));
    start();
    QVERIFY2(!rescue.Dismiss(), "start-up blocked opening the FIFO");
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(errorBoxes.isEmpty());
    QVERIFY(!window->StorePrice);
    QCOMPARE(find<QComboBox>("cmbCalc1Court")->currentIndex(), 0);
    type("edtCalc1Amount", QStringLiteral("20000"));
    QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), QStringLiteral("800.00"));

    // Recorded while the dialog is still up. The failed save must leave it open; Escape then
    // closes it so that the click below can return.
    bool stayedOpen = false;
    whenShown<TfrmSettings>([&](TfrmSettings *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("chkStorePrice"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        stayedOpen = dialog->isVisible();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    TFifoRescue dialogRescue(path(), std::chrono::seconds(5));
    QTest::mouseClick(find<QPushButton>("btnSettings"), Qt::LeftButton);
    QVERIFY2(!dialogRescue.Dismiss(), "the dialog blocked opening the FIFO");
    QVERIFY(stayedOpen);
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes.takeFirst().startsWith(QStringLiteral("Cannot create file \"") + path() + QStringLiteral("\". ")),
             "the save fails with the store's error");
    // lstat looks at the entry without opening it. A save that renamed a new file over the path
    // would have replaced the FIFO with a regular file.
    struct stat st {};
    QVERIFY(lstat(QFile::encodeName(path()).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// With remembering on, a keystroke writes the window's copy as it is while the
// file is as the window last wrote it, and reads the file afresh once its size,
// modification time or inode says another writer was there. The other writer
// here changes one digit; only an edit that shows in none of the three goes unseen.
void TestSettingsFlow::keystrokeReadsTheFileOnlyWhenChanged_data()
{
    QTest::addColumn<FileEdit>("edit");
    QTest::addColumn<bool>("reread");

    // One digit differs from what the window wrote, DefaultCourt=2 for 1, so the length is the
    // same and the size alone gives nothing away.
    const QByteArray edited = Bom + "[FeeCalculator]\nStorePrice=1\nDefaultCourt=2\nAmount1=1\n\n";
    // Restores access and modification time to the nanosecond. The callers close the file first,
    // because bytes flushed later would set the time anew.
    auto putTimesBack = [](const QString &path, const struct stat &st) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
    };
    // ReadWrite does not truncate, so the same inode is overwritten with the same number of bytes.
    // With size, time and inode unchanged the window does not notice, writes its own copy, and
    // DefaultCourt goes back to 1.
    QTest::newRow("in place, size and time kept: the copy is written")
        << FileEdit([=](const QString &path) {
               struct stat st {};
               QFile f(path);
               return stat(QFile::encodeName(path).constData(), &st) == 0 && f.open(QIODevice::ReadWrite)
                      && f.write(edited) == edited.size() && (f.close(), putTimesBack(path, st));
           })
        << false;
    // Ten seconds back and not forward: an older time must count as a change too, so the window
    // has to compare for difference and not for newer.
    QTest::newRow("in place, time changed") << FileEdit([=](const QString &path) {
        struct stat st {};
        QFile f(path);
        if (stat(QFile::encodeName(path).constData(), &st) != 0 || !f.open(QIODevice::ReadWrite)
            || f.write(edited) != edited.size())
            return false;
        f.close();
        st.st_mtim.tv_sec -= 10;
        return putTimesBack(path, st);
    }) << true;
    QTest::newRow("in place, size changed, time kept") << FileEdit([=](const QString &path) {
        struct stat st {};
        QFile f(path);
        return stat(QFile::encodeName(path).constData(), &st) == 0 && f.open(QIODevice::ReadWrite)
               && f.write(edited + "\n") == edited.size() + 1 && (f.close(), putTimesBack(path, st));
    }) << true;
    // The new file is made beside the old one, so the two have different inodes. The old one is
    // moved away first because QFile::rename refuses a target that exists.
    QTest::newRow("replaced by a rename, size and time kept") << FileEdit([=](const QString &path) {
        struct stat st {};
        const QString other = path + QStringLiteral(".new");
        QFile f(other);
        return stat(QFile::encodeName(path).constData(), &st) == 0 && f.open(QIODevice::WriteOnly)
               && f.write(edited) == edited.size() && (f.close(), putTimesBack(other, st))
               && QFile::rename(path, path + QStringLiteral(".old")) && QFile::rename(other, path);
    }) << true;
}

// After the first amount the window's copy and the file agree. The outside edit then sets
// DefaultCourt to 2, and the next key makes the amount 15. A reread file keeps the 2; an unnoticed
// edit is overwritten with the copy's 1.
void TestSettingsFlow::keystrokeReadsTheFileOnlyWhenChanged()
{
    QFETCH(FileEdit, edit);
    QFETCH(bool, reread);

    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\nDefaultCourt=1\n\n");
    start();
    type("edtCalc1Amount", QStringLiteral("1"));
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nDefaultCourt=1\nAmount1=1\n\n");
    QVERIFY(edit(path()));
    type("edtCalc1Amount", QStringLiteral("5"));
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nDefaultCourt=" + (reread ? "2" : "1")
                             + "\nAmount1=15\n\n");
    QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), QStringLiteral("2000.00")); // arbitration, from the stored court
    // From then on the copy is the file again: a key adds only its own change.
    type("edtCalc1Amount", QStringLiteral("0"));
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nDefaultCourt=" + (reread ? "2" : "1")
                             + "\nAmount1=150\n\n");
}

namespace {

// Holds every INI write of the process from another thread, as a slow disk
// would hold the writer; let go at once, or a while after Release.
class TWriteHolder {
public:
    // The thread takes the lock and reports it through FHeld; the constructor returns only then,
    // so a key typed afterwards cannot be written before the hold begins.
    TWriteHolder()
        : FThread([this] {
              const TIniWriteLock lock = LockIniFileWrites();
              FHeld = true;
              while (!FRelease)
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              std::this_thread::sleep_for(FDelay);
          })
    {
        while (!FHeld)
            std::this_thread::yield();
    }
    // Lets go and waits for the thread, as a std::thread that is still joinable ends the program
    // when destroyed. After Join it does nothing.
    ~TWriteHolder() { Release(std::chrono::milliseconds(0)); }
    // The writes go on `delay` after this: long enough for the caller to be
    // waiting for them by then.
    void Release(std::chrono::milliseconds delay)
    {
        if (!FThread.joinable())
            return;
        // FDelay is not atomic. It is set before FRelease, and the thread reads it only after
        // seeing FRelease true, so it sees the new value.
        FDelay = delay;
        FRelease = true;
        // Without a delay the thread ends at once and is joined here. With one the caller gets
        // control back to start waiting for the lock, and calls Join itself later.
        if (delay.count() == 0)
            FThread.join();
    }
    void Join() { FThread.join(); }

private:
    std::atomic<bool> FHeld{false};
    std::atomic<bool> FRelease{false};
    std::chrono::milliseconds FDelay{0};
    // Has to stay last: the thread starts while the members are being initialised and uses the
    // three above it.
    std::thread FThread;
};

} // namespace

// While a write cannot proceed, keys return at once and pile into one write,
// which carries the last amount.
void TestSettingsFlow::keysWhileAWriteWaitsGoIntoOneWrite()
{
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\n\n");
    start();
    type("edtCalc1Amount", QStringLiteral("1"));
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nAmount1=1\n\n");
    QCOMPARE(window->RememberedAmountWrites(), 1);
    {
        TWriteHolder holder;
        type("edtCalc1Amount", QStringLiteral("23456"));
        QCOMPARE(find<QLabel>("lblCalc1Fee")->text(), QStringLiteral("3669.12"));
        // Read directly: readFile would flush, and so wait on the GUI thread for a lock that the
        // holder gives up only at the end of this block.
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), Bom + "[FeeCalculator]\nStorePrice=1\nAmount1=1\n\n");
    }
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nAmount1=123456\n\n");
    QCOMPARE(window->RememberedAmountWrites(), 2);
    // A recomputation that leaves the amounts as written writes nothing.
    find<QComboBox>("cmbCalc1Court")->setCurrentIndex(1);
    // Called for its flush: a write caused by the choice would be counted by now.
    readFile();
    QCOMPARE(window->RememberedAmountWrites(), 2);
}

void TestSettingsFlow::pendingWriteIsFinishedWhenTheWindowGoes_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("window closed") << true;
    QTest::newRow("window destroyed") << false;
}

void TestSettingsFlow::pendingWriteIsFinishedWhenTheWindowGoes()
{
    QFETCH(bool, closed);
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\n\n");
    start();
    window->LeftPanelButtonClick(3);
    TWriteHolder holder;
    type("edtCalc3Amount", QStringLiteral("777"));
    QFile before(path());
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), Bom + "[FeeCalculator]\nStorePrice=1\n\n");
    // The lock is let go 200 ms from now, when the window should already be closing and waiting
    // for its write. Releasing with no delay would let the write go on before there was anyone
    // waiting for it.
    holder.Release(std::chrono::milliseconds(200));
    if (closed)
        window->close();
    else
        window.reset();
    // Opened directly, as the flush in readFile would hide a window that closed without finishing
    // its write.
    QFile after(path());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), Bom + "[FeeCalculator]\nStorePrice=1\nAmount3=777\n\n");
    holder.Join();
}

void TestSettingsFlow::storeReadBeforeAWriteDoesNotUndoIt_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("the settings dialog's key")
        << "FeeCalculator" << "DefaultCourt"
        << Bom + "[FeeCalculator]\nStorePrice=1\nDefaultCourt=1\nAmount1=5\n\n";
    QTest::newRow("another window's section")
        << "Filings" << "Kind" << Bom + "[FeeCalculator]\nStorePrice=1\nAmount1=5\n\n[Filings]\nKind=1\n\n";
}

// A store opened before the window's write and saved after it, as the
// settings dialog's is around a keystroke: the amount survives its save.
void TestSettingsFlow::storeReadBeforeAWriteDoesNotUndoIt()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, expected);
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\n\n");
    start();
    // Reads the file now, before Amount1 exists. Its save must not put that old picture back over
    // the amount.
    TZelvSettings other;
    type("edtCalc1Amount", QStringLiteral("5"));
    QCOMPARE(readFile(), Bom + "[FeeCalculator]\nStorePrice=1\nAmount1=5\n\n");
    other.WriteInteger(section, key, 1);
    other.UpdateFile();
    QCOMPARE(readFile(), expected);
    // The window must in turn take in the store's key: one more digit changes Amount1=5 to 50 and
    // nothing else.
    type("edtCalc1Amount", QStringLiteral("0"));
    expected.replace("Amount1=5", "Amount1=50");
    QCOMPARE(readFile(), expected);
}

void TestSettingsFlow::storeSavedWhileAWriteWaitsKeepsBoth_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::newRow("the settings dialog's key") << "FeeCalculator" << "DefaultCourt";
    QTest::newRow("another window's section") << "Filings" << "Kind";
}

// A store saved on the GUI thread while the window's write waits: whichever
// goes first, the file ends with both.
void TestSettingsFlow::storeSavedWhileAWriteWaitsKeepsBoth()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    writeFile(Bom + "[FeeCalculator]\nStorePrice=1\n\n");
    start();
    TWriteHolder holder;
    type("edtCalc1Amount", QStringLiteral("5"));
    // Comes before the save because UpdateFile blocks this same thread until the lock is free; the
    // test could not release it after that.
    holder.Release(std::chrono::milliseconds(100));
    TZelvSettings other;
    other.WriteInteger(section, key, 1);
    other.UpdateFile(); // waits for the holder
    holder.Join();
    window->FlushRememberedAmounts();
    // Read by key, since either write may come first and the order of the keys in the file depends
    // on it.
    const TZelvSettings after;
    QCOMPARE(after.ReadString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), QString()), QStringLiteral("5"));
    QCOMPARE(after.ReadInteger(section, key, 0), 1);
    QCOMPARE(after.ReadBool(QStringLiteral("FeeCalculator"), QStringLiteral("StorePrice"), false), true);
}

QTEST_MAIN(TestSettingsFlow)
#include "tst_settingsflow.moc"
