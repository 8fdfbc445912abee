// The settings store: where its file lives, and that it is the in-memory INI file
// on that path. HOME always points at a temporary folder here.

#include "settings/ZelvSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// The expected file contents below begin with this byte order mark, so a store that left it out
// would fail the byte comparison.
const QByteArray Bom8 = QByteArrayLiteral("\xEF\xBB\xBF");
const QString Fc = QStringLiteral("FeeCalculator");

// A file that can't be opened gives a marker text, not an empty array, so a missing file is not
// mistaken for an empty one.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>");
}

} // namespace

class TestZelvSettings : public QObject {
    Q_OBJECT

private:
    // Empty optional means HOME was not set at all, which differs from HOME set to an empty
    // string. cleanup() needs the difference to restore it exactly.
    std::optional<QByteArray> SavedHome;

private Q_SLOTS:
    // QtTest runs init() and cleanup() around each data row, so a row that changes or removes HOME
    // does not affect the next one.
    void init()
    {
        if (qEnvironmentVariableIsSet("HOME"))
            SavedHome = qgetenv("HOME");
    }
    void cleanup()
    {
        if (SavedHome)
            qputenv("HOME", *SavedHome);
        else
            qunsetenv("HOME");
    }

    void pathFromHome_data();
    void pathFromHome();
    void pathWithoutHome_data();
    void pathWithoutHome();
    void firstRunAndNextStart();
};

void TestZelvSettings::pathFromHome_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expectedTail");
    QTest::newRow("plain") << QString() << QStringLiteral("/.zelvsettings");
    QTest::newRow("ending in a slash: nothing is checked") << QStringLiteral("/")
                                                           << QStringLiteral("//.zelvsettings");
}

// The path is HOME followed directly by "/.zelvsettings"; a doubled slash still
// names the same file.
void TestZelvSettings::pathFromHome()
{
    QFETCH(QString, suffix);
    QFETCH(QString, expectedTail);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The environment holds bytes, so the path is encoded the way file names are. HOME has to be
    // set before the store is created.
    qputenv("HOME", QFile::encodeName(home.path() + suffix));

    TZelvSettings settings;
    // Compared as text: for the "/" row the name keeps both slashes, while the read below uses a
    // single one and still finds the file.
    QCOMPARE(settings.FileName(), home.path() + expectedTail);
    settings.WriteBool(Fc, QStringLiteral("StorePrice"), true);
    settings.UpdateFile();
    QCOMPARE(ReadBytes(home.filePath(QStringLiteral(".zelvsettings"))),
             Bom8 + "[FeeCalculator]\nStorePrice=1\n\n");

    // HOME is now set without the suffix, so in the slash row the second store reaches the file by
    // the other spelling. The default is false, so true can only come from the file.
    qputenv("HOME", QFile::encodeName(home.path()));
    const TZelvSettings again;
    QVERIFY(again.ReadBool(Fc, QStringLiteral("StorePrice"), false));
}

void TestZelvSettings::pathWithoutHome_data()
{
    QTest::addColumn<bool>("unset");
    QTest::newRow("HOME unset") << true;
    QTest::newRow("HOME empty") << false;
}

// Only the path is checked: nothing is ever written to the root folder.
void TestZelvSettings::pathWithoutHome()
{
    QFETCH(bool, unset);
    if (unset)
        qunsetenv("HOME");
    else
        qputenv("HOME", QByteArray(""));
    if (QFile::exists(QStringLiteral("/.zelvsettings")))
        QSKIP("a /.zelvsettings exists on this machine; the store would load it");

    const TZelvSettings settings;
    // Unset and empty HOME give the same result: nothing in front of "/.zelvsettings".
    QCOMPARE(settings.FileName(), QStringLiteral("/.zelvsettings"));
    QCOMPARE(settings.ReadInteger(Fc, QStringLiteral("DefaultCourt"), 0), 0);
}

// No file: defaults and nothing created; the first flush creates the file that
// the next start reads.
void TestZelvSettings::firstRunAndNextStart()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString path = home.filePath(QStringLiteral(".zelvsettings"));
    {
        TZelvSettings settings;
        QCOMPARE(settings.ReadInteger(Fc, QStringLiteral("DefaultCourt"), 0), 0);
        QCOMPARE(settings.ReadBool(Fc, QStringLiteral("StorePrice"), false), false);
        QCOMPARE(settings.ReadString(Fc, QStringLiteral("Amount1"), QString()), QString());
        // Written but not flushed. The file must be absent now and also after the store is gone,
        // because only UpdateFile() saves.
        settings.WriteInteger(Fc, QStringLiteral("DefaultCourt"), 1);
        QVERIFY(!QFile::exists(path));
    }
    QVERIFY(!QFile::exists(path)); // releasing a store writes nothing

    {
        // Starts with no file on disk, so DefaultCourt has to be written again. The expected bytes
        // list the keys in the order written here, with true stored as 1.
        TZelvSettings dialog;
        dialog.WriteInteger(Fc, QStringLiteral("DefaultCourt"), 1);
        dialog.WriteInteger(Fc, QStringLiteral("DefaultInstance"), 2);
        dialog.WriteInteger(Fc, QStringLiteral("DefaultDrawee"), 1);
        dialog.WriteBool(Fc, QStringLiteral("DefaultOrder"), true);
        dialog.WriteBool(Fc, QStringLiteral("StorePrice"), true);
        dialog.UpdateFile();
    }
    QCOMPARE(ReadBytes(path), Bom8 + "[FeeCalculator]\nDefaultCourt=1\nDefaultInstance=2\nDefaultDrawee=1\n"
                                     "DefaultOrder=1\nStorePrice=1\n\n");

    const TZelvSettings nextStart;
    // The defaults passed here differ from the stored values (0 against 2, false against true), so
    // a store that failed to load would be caught.
    QCOMPARE(nextStart.ReadInteger(Fc, QStringLiteral("DefaultInstance"), 0), 2);
    QCOMPARE(nextStart.ReadBool(Fc, QStringLiteral("DefaultOrder"), false), true);
}

// These tests use no widgets, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestZelvSettings)
#include "tst_zelvsettings.moc"
