// The leftovers of killed saves of the settings file, removed at start: only
// old regular files of this user named as a save names its new file; a young
// one may be a save under way, and nothing else is touched.
#include "platform/SaveFileLeftovers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

bool MakeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("[FeeCalculator]\nAmount1=1\n") > 0;
}

// Sets the entry's own modification time, not a symlink target's.
bool Age(const QString &path, std::chrono::seconds age)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - time_t(age.count()), 0}};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

class TestSaveFileLeftovers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void temporaryName_data();
    void temporaryName();
    void onlyOldOwnLeftoversAreRemoved();
    void leftoversOfASymlinksTarget();
    void leftoverOfASaveKilledHalfWay();
};

void TestSaveFileLeftovers::temporaryName_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("matches");
    QTest::newRow("letters") << ".zelvsettings.NjXZMj" << true;
    QTest::newRow("letters and digits") << ".zelvsettings.a1B2c3" << true;
    QTest::newRow("the file itself") << ".zelvsettings" << false;
    QTest::newRow("five") << ".zelvsettings.abcde" << false;
    QTest::newRow("seven") << ".zelvsettings.abcdefg" << false;
    QTest::newRow("no dot") << ".zelvsettingsXabcdef" << false;
    QTest::newRow("a dot inside") << ".zelvsettings.ab.def" << false;
    QTest::newRow("a word: a copy made by hand") << ".zelvsettings.backup" << false;
    QTest::newRow("capitals") << ".zelvsettings.BACKUP" << true;
    QTest::newRow("another file's") << ".otherfilesX.abcdef" << false;
    QTest::newRow("case of the name") << ".ZELVSETTINGS.abcdef" << false;
    QTest::newRow("not ASCII") << ".zelvsettings.абвгде" << false;
}

void TestSaveFileLeftovers::temporaryName()
{
    QFETCH(QString, candidate);
    QFETCH(bool, matches);
    QCOMPARE(IsSaveFileTemporaryName(QStringLiteral(".zelvsettings"), candidate), matches);
}

void TestSaveFileLeftovers::onlyOldOwnLeftoversAreRemoved()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString settings = home.filePath(QStringLiteral(".zelvsettings"));
    auto at = [&](const char *name) { return home.filePath(QString::fromLatin1(name)); };
    QVERIFY(MakeFile(settings) && Age(settings, 1h));

    QStringList expectedGone;
    QStringList expectedKept{QStringLiteral(".zelvsettings")};
    auto oldFile = [&](const char *name, bool gone) {
        QVERIFY(MakeFile(at(name)) && Age(at(name), 11min));
        (gone ? expectedGone : expectedKept) << QString::fromLatin1(name);
    };
    oldFile(".zelvsettings.QwErTy", true);
    oldFile(".zelvsettings.a1b2c3", true);
    oldFile(".zelvsettings.bak", false);
    oldFile(".zelvsettings.before", false);
    oldFile(".zelvsettings.abcdef.txt", false);
    oldFile("notes.abcdef", false);
    // Young: may be a save of another running copy, still writing.
    QVERIFY(MakeFile(at(".zelvsettings.YoUnGg")) && Age(at(".zelvsettings.YoUnGg"), 9min));
    expectedKept << QStringLiteral(".zelvsettings.YoUnGg");
    // Not regular files, though old and well named.
    QVERIFY(QDir().mkdir(at(".zelvsettings.FoLdEr")) && Age(at(".zelvsettings.FoLdEr"), 1h));
    QVERIFY(mkfifo(QFile::encodeName(at(".zelvsettings.FiFoOo")).constData(), 0600) == 0
            && Age(at(".zelvsettings.FiFoOo"), 1h));
    QVERIFY(MakeFile(at("target")) && Age(at("target"), 1h));
    QVERIFY(QFile::link(at("target"), at(".zelvsettings.LiNkKk")) && Age(at(".zelvsettings.LiNkKk"), 1h));
    expectedKept << QStringLiteral(".zelvsettings.FoLdEr") << QStringLiteral(".zelvsettings.FiFoOo")
                 << QStringLiteral("target") << QStringLiteral(".zelvsettings.LiNkKk");
    // Another user's, where this test may give a file away.
    const bool root = geteuid() == 0;
    if (root) {
        QVERIFY(MakeFile(at(".zelvsettings.OtHeRr")));
        QVERIFY(chown(QFile::encodeName(at(".zelvsettings.OtHeRr")).constData(), 65534, 65534) == 0);
        QVERIFY(Age(at(".zelvsettings.OtHeRr"), 1h));
        expectedKept << QStringLiteral(".zelvsettings.OtHeRr");
    }

    QStringList removed = RemoveStaleSaveFileTemporaries(settings);
    removed.sort();
    expectedGone.sort();
    QCOMPARE(removed, expectedGone);
    QStringList left = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    expectedKept.sort();
    QCOMPARE(left, expectedKept);
    if (!root)
        qInfo("not root: another user's file could not be made here");
}

// A symlinked settings file is saved beside its target: the leftovers are there.
void TestSaveFileLeftovers::leftoversOfASymlinksTarget()
{
    QTemporaryDir home, elsewhere;
    QVERIFY(home.isValid() && elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("settings.ini"));
    QVERIFY(MakeFile(target));
    const QString link = home.filePath(QStringLiteral(".zelvsettings"));
    QVERIFY(QFile::link(target, link));
    const QString besideTarget = elsewhere.filePath(QStringLiteral("settings.ini.AbCdEf"));
    const QString besideLink = home.filePath(QStringLiteral(".zelvsettings.AbCdEf"));
    QVERIFY(MakeFile(besideTarget) && Age(besideTarget, 1h));
    QVERIFY(MakeFile(besideLink) && Age(besideLink, 1h));
    QCOMPARE(RemoveStaleSaveFileTemporaries(link), QStringList{QStringLiteral("settings.ini.AbCdEf")});
    QVERIFY(!QFile::exists(besideTarget));
    QVERIFY(QFile::exists(besideLink));
    QVERIFY(QFile::exists(target));
}

// What a save really leaves when killed between making its new file and the
// rename, on a file system where the new file has a name from the start: the
// name Qt gives it. One in 64 is all small letters and is kept; the others go.
void TestSaveFileLeftovers::leftoverOfASaveKilledHalfWay()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString settings = home.filePath(QStringLiteral(".zelvsettings"));
    QString name;
    for (int i = 0; i < 50 && name.isEmpty(); ++i) {
        QTemporaryFile leftover(settings); // the template a save uses
        QVERIFY(leftover.open());
        const QString made = QFileInfo(leftover.fileName()).fileName();
        if (!IsSaveFileTemporaryName(QStringLiteral(".zelvsettings"), made))
            continue;
        leftover.setAutoRemove(false);
        name = made;
    }
    QVERIFY2(!name.isEmpty(), "no name a save makes is recognised");
    QVERIFY(RemoveStaleSaveFileTemporaries(settings).isEmpty());
    QVERIFY(Age(home.filePath(name), 11min));
    QCOMPARE(RemoveStaleSaveFileTemporaries(settings), QStringList{name});
}

QTEST_GUILESS_MAIN(TestSaveFileLeftovers)
#include "tst_savefileleftovers.moc"
