// The settings dialog driven like a user would: its layout and keyboard, what it
// shows for a given settings file, and what saving and cancelling leave on disk.
// HOME points at a fresh temporary folder for every test.

#include "settingsdialog/uSettings.h"

#include "app/uMain.h"
#include "controls/ErrorBox.h"
#include "platform/SysErrors.h"
#include "settings/ZelvSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <climits>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The UTF-8 byte-order mark that starts a saved settings file. It has to be defined above
// SpecimenSave, which is built from it at start-up in the order of definition.
const QByteArray Bom8 = QByteArrayLiteral("\xEF\xBB\xBF");
// A file that any rewrite would change: no mark, CRLF, a comment, lower case.
const QByteArray HandWritten = QByteArrayLiteral(
    "; mine\r\n[feecalculator]\r\ndefaultcourt = 1\r\nAmount1=250\r\n\r\n[Other]\r\nx=1\r\n");
// What a save leaves when no file existed and the controls stand as after Choose(1, 2, 1, true,
// true). The keys follow the order in which the save adds them, and the section ends with an empty
// line.
const QByteArray SpecimenSave = Bom8
    + "[FeeCalculator]\nDefaultCourt=1\nDefaultInstance=2\nDefaultDrawee=1\nDefaultOrder=1\nStorePrice=1\n\n";
// Leave the combo box as the dialog opened it.
constexpr int AsOpened = INT_MIN;

// Bytes come back raw, so differences in line ends show. A file that cannot be opened gives a
// marker text instead of an empty array, so a comparison does not mistake it for an empty file.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>");
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Push buttons and check boxes both come through QAbstractButton. A combo box matches none of the
// casts and gives an empty string, which is what its rows in controlLayout_data expect.
QString TextOf(const QWidget *widget)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    return QString();
}

QStringList ItemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The dialog's controls, found by name as the layout made them.
struct Controls {
    // Looks up the seven controls at once, so a missing or renamed one stops the run here and not
    // at first use. The pointers belong to the dialog and are valid only while it lives.
    explicit Controls(TfrmSettings &dialog)
        : Court(Find<QComboBox>(dialog, "cmbCourt")), Instance(Find<QComboBox>(dialog, "cmbInstance")),
          Drawee(Find<QComboBox>(dialog, "cmbDrawee")), Order(Find<QCheckBox>(dialog, "chkOrder")),
          StorePrice(Find<QCheckBox>(dialog, "chkStorePrice")), OK(Find<QPushButton>(dialog, "btnOK")),
          Cancel(Find<QPushButton>(dialog, "btnCancel"))
    {
    }
    template <class T>
    static T *Find(TfrmSettings &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        // qFatal ends the whole program: QVERIFY cannot serve here because it returns without a
        // value from the function it stands in.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Sets the controls directly, without mouse or keys; saving is a separate step. Combo boxes
    // given AsOpened are left alone, while the two check boxes are set in every call. AsOpened is
    // INT_MIN and not -1 because -1 is a real index in Qt: it clears the selection.
    void Choose(int court, int instance, int drawee, bool order, bool storePrice) const
    {
        if (court != AsOpened)
            Court->setCurrentIndex(court);
        if (instance != AsOpened)
            Instance->setCurrentIndex(instance);
        if (drawee != AsOpened)
            Drawee->setCurrentIndex(drawee);
        Order->setChecked(order);
        StorePrice->setChecked(storePrice);
    }
    QComboBox *Court, *Instance, *Drawee;
    QCheckBox *Order, *StorePrice;
    QPushButton *OK, *Cancel;
};

// Makes file permissions count while the tests run as root: the effective user
// is "nobody" for the lifetime of the object.
class UnprivilegedScope {
public:
    // The group goes first: once the effective user is no longer root, the process may not change
    // its group. For a start as an ordinary user both flags stay false and nothing is switched.
    UnprivilegedScope()
        : GroupSwitched(geteuid() == 0 && setegid(65534) == 0),
          UserSwitched(GroupSwitched && seteuid(65534) == 0)
    {
    }
    // Undone in reverse: becoming root again is what permits setegid(0). seteuid left the real
    // user id alone, so going back to 0 is still allowed. If only the group had been switched,
    // only the group goes back.
    ~UnprivilegedScope()
    {
        if (UserSwitched) {
            [[maybe_unused]] const int u = seteuid(0);
        }
        if (GroupSwitched) {
            [[maybe_unused]] const int g = setegid(0);
        }
    }
    // True also when the run did not start as root, because permission bits count then anyway. It
    // is false only for root whose switch failed.
    bool Effective() const { return UserSwitched || geteuid() != 0; }

private:
    const bool GroupSwitched;
    const bool UserSwitched;
};

} // namespace

// QTest calls init before and cleanup after each data row as well as each plain test, so a row
// starts with an empty home folder and an empty Boxes. Tests about stored values write the
// settings file before they construct the dialog.
class TestSettingsDialog : public QObject {
    Q_OBJECT

private:
    // Empty when HOME was not set at all, which is different from set to an empty text;
    // cleanupTestCase needs the difference to put things back.
    std::optional<QByteArray> SavedHome;
    std::unique_ptr<QTemporaryDir> Home;
    QStringList Boxes;

    QString SettingsPath() const { return Home->filePath(QStringLiteral(".zelvsettings")); }
    QStringList HomeEntries() const
    {
        // Hidden is needed: the settings file's name starts with a dot and would otherwise be left
        // out. Listing the whole folder also shows leftovers beside it, such as a temporary file.
        return QDir(Home->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("HOME"))
            SavedHome = qgetenv("HOME");
        SetErrorBoxSink([this](const QString &text) { Boxes << text; });
    }
    void cleanupTestCase()
    {
        SetErrorBoxSink({});
        if (SavedHome)
            qputenv("HOME", *SavedHome);
        else
            qunsetenv("HOME");
    }
    void init()
    {
        Home = std::make_unique<QTemporaryDir>();
        QVERIFY(Home->isValid());
        // Set before the test body, because the dialog looks up its file while it is being
        // constructed.
        qputenv("HOME", QFile::encodeName(Home->path()));
        Boxes.clear();
    }
    // Destroying the QTemporaryDir deletes the folder with what the test left in it; QTest runs
    // this after a failed test too.
    void cleanup() { Home.reset(); }

    void windowFrame();
    void controlLayout_data();
    void controlLayout();
    void comboItems_data();
    void comboItems();
    void focusOrder();
    void takesMainWindowStyleBook();

    void showsStoredValues_data();
    void showsStoredValues();
    void savesChoices_data();
    void savesChoices();
    void saveKeepsKeysWrittenAfterOpening();
    void enterSaves_data();
    void enterSaves();
    void cancelLeavesFile_data();
    void cancelLeavesFile();
    void modalResult_data();
    void modalResult();

    void saveFailureKeepsDialogOpen();
    void unreadableFileStopsConstruction();
};

void TestSettingsDialog::windowFrame()
{
    TfrmSettings dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmSettings"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки"));
    QCOMPARE(dialog.size(), QSize(372, 340));
    QCOMPARE(dialog.minimumSize(), QSize(372, 340));
    QCOMPARE(dialog.maximumSize(), QSize(372, 340));

    const Qt::WindowFlags flags = dialog.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));

    // Centred on the desktop, also when owned by a window elsewhere.
    QWidget owner;
    // The owner sits in the corner with its centre at (99, 74). Qt usually places a dialog over
    // its parent, so this makes a dialog centred on its owner differ from one centred on the
    // desktop.
    owner.setGeometry(0, 0, 200, 150);
    TfrmSettings owned(&owner);
    owner.show();
    dialog.show();
    owned.show();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QCOMPARE(dialog.geometry().center(), centre);
    QCOMPARE(owned.geometry().center(), centre);

    // Enter goes to Сохранить wherever the focus is; Отмена never takes it over.
    Controls c(dialog);
    QVERIFY(c.OK->isDefault());
    QVERIFY(!c.Cancel->isDefault());
    // A push button in a QDialog is autoDefault unless told otherwise, and would then become the
    // default while it has the focus. Switched off, Return on Отмена still goes to Сохранить, as
    // enterSaves checks.
    QVERIFY(!c.Cancel->autoDefault());

    // No fonts of its own: its look comes from the style sheet.
    for (const QWidget *widget : dialog.findChildren<QWidget *>())
        QVERIFY2(!widget->testAttribute(Qt::WA_SetFont), qPrintable(widget->objectName()));
    // findChildren does not return the dialog itself, so it is checked separately. Qt sets the
    // attribute on a widget when setFont is called on it.
    QVERIFY(!dialog.testAttribute(Qt::WA_SetFont));
}

// The row name doubles as the object name that controlLayout looks up. Rectangles are relative to
// the parent: Label2 at (16, 32) inside GroupBox1 at (8, 16) stands at (24, 48) in the window.
void TestSettingsDialog::controlLayout_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    const QString window = QStringLiteral("frmSettings");
    const QString group1 = QStringLiteral("GroupBox1");
    const QString group2 = QStringLiteral("GroupBox2");
    QTest::newRow("btnOK") << window << QRect(8, 312, 80, 22) << QStringLiteral("Сохранить");
    QTest::newRow("btnCancel") << window << QRect(96, 312, 80, 22) << QStringLiteral("Отмена");
    QTest::newRow("GroupBox1") << window << QRect(8, 16, 353, 193) << QStringLiteral(" Значения по умолчанию ");
    QTest::newRow("Label2") << group1 << QRect(16, 32, 81, 17) << QStringLiteral("Суд:");
    QTest::newRow("cmbCourt") << group1 << QRect(112, 32, 217, 22) << QString();
    QTest::newRow("Label3") << group1 << QRect(16, 72, 81, 17) << QStringLiteral("Инстанция:");
    QTest::newRow("cmbInstance") << group1 << QRect(112, 72, 217, 22) << QString();
    QTest::newRow("Label4") << group1 << QRect(16, 112, 81, 17) << QStringLiteral("Плательщик:");
    QTest::newRow("cmbDrawee") << group1 << QRect(112, 112, 217, 22) << QString();
    QTest::newRow("chkOrder") << group1 << QRect(16, 152, 193, 19) << QStringLiteral("Судебный приказ");
    QTest::newRow("GroupBox2") << window << QRect(8, 216, 353, 73) << QStringLiteral(" Дополнительные параметры ");
    QTest::newRow("chkStorePrice") << group2 << QRect(16, 33, 193, 19) << QStringLiteral("Сохранять цену иска");
}

void TestSettingsDialog::controlLayout()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    TfrmSettings dialog(nullptr);
    dialog.show(); // geometry must survive showing and styling
    const auto *widget = dialog.findChild<QWidget *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(TextOf(widget), text);
    QVERIFY(widget->isVisible());
}

// The order of the items is part of the file format, as the file stores positions and not texts:
// DefaultCourt=1 is Арбитражный and DefaultInstance=2 is Надзорная. Moving an item would change
// the meaning of files already saved.
void TestSettingsDialog::comboItems_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("cmbCourt") << QStringList{QStringLiteral("Общей юрисдикции"), QStringLiteral("Арбитражный")};
    QTest::newRow("cmbInstance") << QStringList{QStringLiteral("Первая"), QStringLiteral("Апелляция или кассация"),
                                                QStringLiteral("Надзорная")};
    QTest::newRow("cmbDrawee") << QStringList{QStringLiteral("Физическое лицо"), QStringLiteral("Юридическое лицо")};
}

void TestSettingsDialog::comboItems()
{
    QFETCH(QStringList, items);
    TfrmSettings dialog(nullptr);
    const auto *combo = dialog.findChild<QComboBox *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(combo);
    QCOMPARE(ItemsOf(combo), items);
    QVERIFY(!combo->isEditable());
}

void TestSettingsDialog::focusOrder()
{
    TfrmSettings dialog(nullptr);
    dialog.show();
    // focusWidget() is null until a window of the program is active, so the wait has to come
    // before its first use.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Seven controls and then btnOK once more, so the loop also proves that Tab wraps from the
    // last control to the first.
    const QStringList order{"btnOK", "btnCancel", "cmbCourt", "cmbInstance", "cmbDrawee", "chkOrder",
                            "chkStorePrice", "btnOK"};
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkStorePrice"));
}

void TestSettingsDialog::takesMainWindowStyleBook()
{
    {
        TfrmSettings dialog(nullptr);
        QCOMPARE(dialog.styleSheet(), QString());
    }
    // Through its owner: the global main-window reference stays unset.
    QVERIFY(!frmMain);
    // Declared before the dialog so that it is destroyed after it: a parent that went first would
    // delete a child living on the stack.
    TfrmMain main;
    // Keeps the next comparison from passing with two empty texts.
    QVERIFY(!main.StyleBook.isEmpty());
    TfrmSettings dialog(&main);
    QCOMPARE(dialog.styleSheet(), main.StyleBook);
    QCOMPARE(dialog.parentWidget(), &main);
}

void TestSettingsDialog::showsStoredValues_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<int>("court");
    QTest::addColumn<int>("instance");
    QTest::addColumn<int>("drawee");
    QTest::addColumn<bool>("order");
    QTest::addColumn<bool>("storePrice");

    QTest::newRow("no file: first items, clear boxes") << QByteArray() << 0 << 0 << 0 << false << false;
    QTest::newRow("saved choices") << SpecimenSave << 1 << 2 << 1 << true << true;
    // 65537 is 65536 + 1 and would become 1 if cut to 16 bits. The dialog does not cut it: there
    // is no such item, so the first stays selected. The main window does cut it and gets 1 from
    // the same number.
    QTest::newRow("instance 65537 lies past the last item")
        << QByteArray("[FeeCalculator]\nDefaultInstance=65537\nDefaultCourt=1\n") << 1 << 0 << 0 << false << false;
    QTest::newRow("instance 65535 lies past the last item")
        << QByteArray("[FeeCalculator]\nDefaultInstance=65535\n") << 0 << 0 << 0 << false << false;
    QTest::newRow("one past the last item")
        << QByteArray("[FeeCalculator]\nDefaultCourt=2\nDefaultInstance=3\nDefaultDrawee=2\n") << 0 << 0 << 0
        << false << false;
    // A negative number clears the box, however large: -65535 cut to 16 bits would select item 1,
    // and -2147483648 is the smallest int.
    QTest::newRow("negative: nothing selected")
        << QByteArray("[FeeCalculator]\nDefaultCourt=-1\nDefaultInstance=-65535\nDefaultDrawee=-2147483648\n")
        << -1 << -1 << -1 << false << false;
    // Names match without regard to case, and spaces around a value are dropped. 0x2 reads as
    // hexadecimal 2, abc as 0. The check boxes read a number: true is not one and gives off, 2 is
    // not zero and gives on.
    QTest::newRow("hand-written forms")
        << QByteArray("[feecalculator]\r\ndefaultcourt = 1 \r\nDefaultInstance=0x2\r\nDefaultDrawee=abc\r\n"
                      "DefaultOrder=true\r\nStorePrice=2\r\n")
        << 1 << 2 << 0 << false << true;
    QTest::newRow("other section only")
        << QByteArray("[Other]\nDefaultCourt=1\nStorePrice=1\n") << 0 << 0 << 0 << false << false;
}

void TestSettingsDialog::showsStoredValues()
{
    QFETCH(QByteArray, file);
    QFETCH(int, court);
    QFETCH(int, instance);
    QFETCH(int, drawee);
    QFETCH(bool, order);
    QFETCH(bool, storePrice);
    if (!file.isNull())
        QVERIFY(WriteBytes(SettingsPath(), file));
    // Taken before the dialog exists, so a file made by its constructor would show up in the
    // comparison below.
    const QStringList entries = HomeEntries();

    TfrmSettings dialog(nullptr);
    Controls c(dialog);
    QCOMPARE(c.Court->currentIndex(), court);
    QCOMPARE(c.Instance->currentIndex(), instance);
    QCOMPARE(c.Drawee->currentIndex(), drawee);
    QCOMPARE(c.Order->isChecked(), order);
    QCOMPARE(c.StorePrice->isChecked(), storePrice);
    if (instance == 0)
        QCOMPARE(c.Instance->currentText(), QStringLiteral("Первая"));

    // Opening writes nothing: no file appears, an existing one stays byte for byte.
    dialog.show();
    QCoreApplication::processEvents();
    QCOMPARE(HomeEntries(), entries);
    if (!file.isNull())
        QCOMPARE(ReadBytes(SettingsPath()), file);
    QVERIFY(Boxes.isEmpty());
}

// A save writes five keys. Those already in the file are replaced where they stand; the missing
// ones are added to the end of the section in the order DefaultCourt, DefaultInstance,
// DefaultDrawee, DefaultOrder, StorePrice. Other keys stay as they are.
void TestSettingsDialog::savesChoices_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<int>("court");
    QTest::addColumn<int>("instance");
    QTest::addColumn<int>("drawee");
    QTest::addColumn<bool>("order");
    QTest::addColumn<bool>("storePrice");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no file, every choice changed") << QByteArray() << 1 << 2 << 1 << true << true << SpecimenSave;
    QTest::newRow("no file, nothing changed")
        << QByteArray() << AsOpened << AsOpened << AsOpened << false << false
        << Bom8 + "[FeeCalculator]\nDefaultCourt=0\nDefaultInstance=0\nDefaultDrawee=0\nDefaultOrder=0\nStorePrice=0\n\n";
    // -7 opened as "nothing selected", whose index is -1, so the number in the file changes
    // although nobody touched the box.
    QTest::newRow("negative stored indices are saved as -1")
        << QByteArray("[FeeCalculator]\nDefaultCourt=-1\nDefaultInstance=-7\n") << AsOpened << AsOpened << 1
        << false << true
        << Bom8 + "[FeeCalculator]\nDefaultCourt=-1\nDefaultInstance=-1\nDefaultDrawee=1\nDefaultOrder=0\nStorePrice=1\n\n";
    QTest::newRow("an index past the last item is saved as shown")
        << QByteArray("[FeeCalculator]\nDefaultInstance=65537\n") << AsOpened << AsOpened << AsOpened << false
        << false
        << Bom8 + "[FeeCalculator]\nDefaultInstance=0\nDefaultCourt=0\nDefaultDrawee=0\nDefaultOrder=0\nStorePrice=0\n\n";
    QTest::newRow("existing keys replaced in place, amounts kept")
        << Bom8 + "[FeeCalculator]\nStorePrice=1\nAmount1=500\nDefaultCourt=1\nAmount3=7.5\n" << 0 << 1 << 0
        << true << false
        << Bom8 + "[FeeCalculator]\nStorePrice=0\nAmount1=500\nDefaultCourt=0\nAmount3=7.5\nDefaultInstance=1\n"
                  "DefaultDrawee=0\nDefaultOrder=1\n\n";
}

void TestSettingsDialog::savesChoices()
{
    QFETCH(QByteArray, before);
    QFETCH(int, court);
    QFETCH(int, instance);
    QFETCH(int, drawee);
    QFETCH(bool, order);
    QFETCH(bool, storePrice);
    QFETCH(QByteArray, after);
    if (!before.isNull())
        QVERIFY(WriteBytes(SettingsPath(), before));

    TfrmSettings dialog(nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    Controls c(dialog);
    c.Choose(court, instance, drawee, order, storePrice);
    QTest::mouseClick(c.OK, Qt::LeftButton);

    QCOMPARE(ReadBytes(SettingsPath()), after);
    QCOMPARE(HomeEntries(), QStringList{QStringLiteral(".zelvsettings")});
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QVERIFY(Boxes.isEmpty());
}

// The dialog read the file while Amount1 was 100. Its save must bring only its own keys into the
// file as it is now, so 250 and the new Amount21 survive.
void TestSettingsDialog::saveKeepsKeysWrittenAfterOpening()
{
    QVERIFY(WriteBytes(SettingsPath(), Bom8 + "[FeeCalculator]\nStorePrice=1\nAmount1=100\n"));
    TfrmSettings dialog(nullptr);
    dialog.show();

    // The main window remembers amounts while the dialog is open.
    TZelvSettings mainStore;
    mainStore.WriteString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), QStringLiteral("250"));
    mainStore.WriteString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount21"), QStringLiteral("7"));
    mainStore.UpdateFile();

    Controls c(dialog);
    c.Court->setCurrentIndex(1);
    QTest::mouseClick(c.OK, Qt::LeftButton);
    QCOMPARE(ReadBytes(SettingsPath()),
             Bom8 + "[FeeCalculator]\nStorePrice=1\nAmount1=250\nAmount21=7\nDefaultCourt=1\nDefaultInstance=0\n"
                    "DefaultDrawee=0\nDefaultOrder=0\n\n");
    QVERIFY(!dialog.isVisible());
}

// Return and the keypad's Enter are separate keys in Qt. The rows pick widgets that might take the
// key for themselves.
void TestSettingsDialog::enterSaves_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in a combo box") << QStringLiteral("cmbInstance") << int(Qt::Key_Return);
    QTest::newRow("Enter on a check box") << QStringLiteral("chkStorePrice") << int(Qt::Key_Enter);
    QTest::newRow("Return on Сохранить") << QStringLiteral("btnOK") << int(Qt::Key_Return);
    QTest::newRow("Return on Отмена") << QStringLiteral("btnCancel") << int(Qt::Key_Return);
}

void TestSettingsDialog::enterSaves()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    TfrmSettings dialog(nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Controls c(dialog);
    c.Choose(1, 2, 1, true, true);
    auto *target = dialog.findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(ReadBytes(SettingsPath()), SpecimenSave);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(rejected.count(), 0);
    QVERIFY(!dialog.isVisible());
}

void TestSettingsDialog::cancelLeavesFile_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QString>("how");
    QTest::newRow("Отмена clicked") << HandWritten << QStringLiteral("click");
    QTest::newRow("Escape on the dialog") << HandWritten << QStringLiteral("escape dialog");
    QTest::newRow("Escape in a combo box") << SpecimenSave << QStringLiteral("escape combo");
    QTest::newRow("Space on Отмена") << HandWritten << QStringLiteral("space cancel");
    QTest::newRow("no file, Отмена clicked") << QByteArray() << QStringLiteral("click");
    QTest::newRow("no file, Escape") << QByteArray() << QStringLiteral("escape dialog");
}

// The choices are changed first so that a save by mistake would show. From SpecimenSave, opened as
// 1, 2, 1 with both boxes on, they become 0, (2 + 1) % 3 = 0, 0 and off; with no file, 0, 0, 0 and
// off become 1, 1, 1 and on.
void TestSettingsDialog::cancelLeavesFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, how);
    if (!before.isNull())
        QVERIFY(WriteBytes(SettingsPath(), before));
    const QStringList entries = HomeEntries();

    TfrmSettings dialog(nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    Controls c(dialog);
    // Every control differs from what the dialog showed.
    c.Choose(1 - c.Court->currentIndex(), (c.Instance->currentIndex() + 1) % 3, 1 - c.Drawee->currentIndex(),
             !c.Order->isChecked(), !c.StorePrice->isChecked());

    if (how == QLatin1String("click"))
        QTest::mouseClick(c.Cancel, Qt::LeftButton);
    else if (how == QLatin1String("escape dialog"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (how == QLatin1String("escape combo"))
        QTest::keyClick(c.Drawee, Qt::Key_Escape);
    else
        QTest::keyClick(c.Cancel, Qt::Key_Space);

    QCOMPARE(rejected.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(HomeEntries(), entries);
    if (!before.isNull())
        QCOMPARE(ReadBytes(SettingsPath()), before);
}

// The way the main window runs it: modal, result looked at by no one, but the
// loop must end with the key that closes it.
void TestSettingsDialog::modalResult_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("written");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(QDialog::Accepted) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected) << false;
}

void TestSettingsDialog::modalResult()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(bool, written);
    QWidget owner;
    owner.show();
    auto *dialog = new TfrmSettings(&owner);
    // Queued before exec(), which does not return until the dialog closes, so the key has to come
    // from inside its event loop. With the dialog as context the call is dropped if the dialog is
    // gone.
    QTimer::singleShot(0, dialog, [dialog, key] {
        Controls(*dialog).Choose(1, 2, 1, true, true);
        QTest::keyClick(Controls(*dialog).Court, Qt::Key(key));
    });
    QCOMPARE(dialog->exec(), result);
    delete dialog;
    QCOMPARE(QFile::exists(SettingsPath()), written);
    if (written)
        QCOMPARE(ReadBytes(SettingsPath()), SpecimenSave);
}

void TestSettingsDialog::saveFailureKeepsDialogOpen()
{
    // Root ignores permission bits; a folder at the path stops any user.
    TfrmSettings dialog(nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    Controls c(dialog);
    // The folder is put in the way after the dialog has opened and the choices are made, so that
    // it is the save that fails and not the construction.
    c.Choose(1, 2, 1, true, true);
    QVERIFY(QDir(Home->path()).mkdir(QStringLiteral(".zelvsettings")));

    QTest::mouseClick(c.OK, Qt::LeftButton);
    QCOMPARE(Boxes.size(), 1);
    const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(SettingsPath());
    QVERIFY2(Boxes[0].startsWith(prefix) && Boxes[0].size() > prefix.size(), qPrintable(Boxes[0]));
    QVERIFY(dialog.isVisible());
    QCOMPARE(accepted.count(), 0);
    // A fresh QDialog's result is Rejected, so this shows that the failed save did not set
    // Accepted.
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(c.Court->currentIndex(), 1);
    QCOMPARE(c.Instance->currentIndex(), 2);
    QCOMPARE(c.Drawee->currentIndex(), 1);
    QVERIFY(c.Order->isChecked());
    QVERIFY(c.StorePrice->isChecked());
    QVERIFY(QFileInfo(SettingsPath()).isDir());
    QCOMPARE(HomeEntries(), QStringList{QStringLiteral(".zelvsettings")});

    // The cause removed, the same choices save.
    QVERIFY(QDir(Home->path()).rmdir(QStringLiteral(".zelvsettings")));
    QTest::mouseClick(c.OK, Qt::LeftButton);
    QCOMPARE(Boxes.size(), 1);
    QCOMPARE(ReadBytes(SettingsPath()), SpecimenSave);
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void TestSettingsDialog::unreadableFileStopsConstruction()
{
    QVERIFY(WriteBytes(SettingsPath(), SpecimenSave));
    // Mode 0 takes reading away from the owner too; root alone still gets through, which is why
    // the test changes user below.
    QCOMPARE(chmod(QFile::encodeName(SettingsPath()).constData(), 0), 0);
    // The folder must stay searchable, or the file would look absent.
    QCOMPARE(chmod(QFile::encodeName(Home->path()).constData(), 0755), 0);

    QWidget owner;
    QString message;
    {
        UnprivilegedScope unprivileged;
        // QSKIP returns from the test, and leaving the block still runs the destructor that
        // restores the user.
        if (!unprivileged.Effective())
            QSKIP("running as root and cannot switch to user nobody to make permission bits count");
        try {
            TfrmSettings dialog(&owner);
            // Reached only if nothing was thrown; the marker then fails the prefix check and says
            // why.
            message = QStringLiteral("<constructed>");
        } catch (const EFOpenError &e) {
            message = e.Message;
        }
    }
    const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(SettingsPath());
    QVERIFY2(message.startsWith(prefix) && message.size() > prefix.size(), qPrintable(message));
    // The dialog shows nothing itself: the caller reports it.
    QVERIFY(Boxes.isEmpty());
    QCOMPARE(chmod(QFile::encodeName(SettingsPath()).constData(), 0600), 0);
    QCOMPARE(ReadBytes(SettingsPath()), SpecimenSave);
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
