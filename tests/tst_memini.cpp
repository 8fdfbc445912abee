// The in-memory INI file: file bytes in, reads, writes, and the exact bytes that
// UpdateFile leaves on disk; then the ways a load or a flush can fail.

#include "controls/ErrorBox.h"
#include "platform/MemIniFile.h"
#include "platform/SysErrors.h"

#include "FifoRescue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

// One WriteString call. fixture() replays a list of these in order, so a key that occurs twice in
// the list ends with the later value.
struct IniWrite {
    QString Section, Key, Value;
};
// One ReadString call with Missing as its default. An Expected equal to Missing therefore claims
// that the key is not found, while an empty Expected claims that it is found with an empty value.
struct IniRead {
    QString Section, Key, Expected;
};
using IniWrites = QList<IniWrite>;
using IniReads = QList<IniRead>;
using DirStep = std::function<bool(const QString &root)>;
using FileChange = DirStep; // the same shape, given a file path
// Qt Test carries column values through the meta-type system, so a column type that Qt does not
// know needs a declaration here. FileChange is an alias of DirStep and is covered by the same one.
Q_DECLARE_METATYPE(IniWrites)
Q_DECLARE_METATYPE(IniReads)
Q_DECLARE_METATYPE(DirStep)

namespace {

// Passed as the default to ReadString. The angle brackets make it a text that no row stores as a
// value, so an absent key cannot be mistaken for a key with an empty value.
const QString Missing = QStringLiteral("<missing>");
const QByteArray Bom8 = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray Bom16LE = QByteArrayLiteral("\xFF\xFE");
const QByteArray Bom16BE = QByteArrayLiteral("\xFE\xFF");

// The encoder adds no byte order mark unless asked to, so each row joins Bom16LE or Bom16BE in
// front itself.
QByteArray Utf16LE(const QString &text) { return QStringEncoder(QStringConverter::Utf16LE).encode(text); }
QByteArray Utf16BE(const QString &text) { return QStringEncoder(QStringConverter::Utf16BE).encode(text); }

// Returns a marker text instead of an empty array when the file cannot be opened. This keeps "no
// file" apart from "empty file", and fixture() compares against the marker when its row starts
// without a file.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

// Replaces the whole content. The QFile is closed when the function returns, which flushes its
// buffer, so the next open of the path sees the bytes.
bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Hidden brings in dot files, and System brings in FIFOs, device nodes and dangling links, which
// the listing would otherwise leave out. A temporary file left behind by a flush shows up here
// whatever its name, and sorting by name makes the lists comparable.
QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// A store with a thousand and more keys, big enough that half of it and all of
// it less one byte need different numbers of 4096-byte pages.
QByteArray BigSettingsFile()
{
    // The text already has the form that UpdateFile writes: UTF-8 mark, LF breaks and a blank line
    // after the section. A flush with one more key thus differs from it by that line alone, which
    // diskFull() relies on. It comes to 36800 bytes.
    QByteArray text = Bom8 + "[FeeCalculator]\n";
    for (int i = 0; i < 1500; ++i)
        text += "Key" + QByteArray::number(i) + "=value number " + QByteArray::number(i) + "\n";
    return text + "\n";
}

// Mounts a small tmpfs for the life of the object (root only).
class TmpfsMount {
public:
    // A failed mount does not throw: Mounted stays false and the tests skip themselves. The object
    // must be declared after the QTemporaryDir it mounts on, so that it is destroyed first and the
    // directory can then be deleted.
    TmpfsMount(const QString &dir, const QString &size) : Dir(dir)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=") + size, QStringLiteral("tmpfs"), dir});
        // Separates a command that could not be run to a normal end from one that ran and refused.
        // Why takes the process error in the first case and the command's own stderr text in the
        // second.
        const bool ran = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit;
        Mounted = ran && mount.exitCode() == 0;
        if (!Mounted)
            Why = ran ? QString::fromLocal8Bit(mount.readAllStandardError()).simplified()
                      : mount.errorString();
    }
    // The -l option detaches the mount even if something still holds a file open on it. Nothing is
    // unmounted when the constructor failed, because then Dir is an ordinary directory.
    ~TmpfsMount()
    {
        if (Mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), Dir});
    }
    // Changes an option such as ro or rw on the live mount, so the files on it survive.
    // QProcess::execute gives a negative number if the command cannot be started, and the
    // comparison with 0 counts that as failure too.
    bool Remount(const QString &option)
    {
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,") + option, Dir})
               == 0;
    }
    // Space that an ordinary user can still fill: free blocks times the fragment size, both
    // widened to 64 bits before the multiplication. Gives -1 if the file system cannot be queried.
    qint64 FreeBytes() const
    {
        struct statvfs fs {};
        if (statvfs(QFile::encodeName(Dir).constData(), &fs) != 0)
            return -1;
        return qint64(fs.f_bavail) * qint64(fs.f_frsize);
    }

    const QString Dir;
    bool Mounted = false;
    QString Why;
};

// Runs the probe as user "nobody" when the tests run as root, so that permission
// bits apply; its text result comes back through a pipe.
QString AsUnprivilegedUser(const std::function<QString()> &probe)
{
    // A process that is not root is already subject to permission bits, so the probe runs here
    // without a child.
    if (geteuid() != 0)
        return probe();
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("<no pipe>");
    // The probe runs in a copy of the process. What it changes in memory is lost when the child
    // ends; only its returned text and its effects on disk reach the parent. An exception cannot
    // cross either, so the probes turn theirs into text.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group has to go first: once the user ID is dropped, the process no longer has the
        // right to change its group. If either call fails, the probe is not run and the callers
        // skip on the marker text.
        const QByteArray out = setgid(65534) == 0 && setuid(65534) == 0
                                   ? probe().toUtf8()
                                   : QByteArrayLiteral("<cannot drop privileges>");
        [[maybe_unused]] auto n = write(fds[1], out.constData(), size_t(out.size()));
        // Leaves without running destructors or exit handlers. A normal return would let the child
        // carry on with the test and delete the QTemporaryDir that the parent is still using.
        _exit(0);
    }
    // The parent must give up its own write end, because read() reports the end of the data once
    // no write end is open. Otherwise the loop below would wait for ever.
    close(fds[1]);
    QByteArray out;
    char buffer[4096];
    // Drains the pipe before waiting for the child. In the other order, a child with more text
    // than the pipe holds would block in write() while the parent blocked in waitpid().
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    close(fds[0]);
    int status = 0;
    // Reaps the child. Its status is not examined: a child that died early leaves an empty text,
    // which then fails the caller's check for the message prefix.
    waitpid(pid, &status, 0);
    return QString::fromUtf8(out);
}

} // namespace

// Most tests follow one pattern: prepare a path, build a TMemIniFile on it, change the copy in
// memory, call UpdateFile and compare the bytes on disk. The failure tests add two demands: the
// old file must be intact, and where they retry with the same copy, that flush must still carry
// the earlier writes.
class TestMemIni : public QObject {
    Q_OBJECT

private:
    // One directory shared by the tests of a run, so each test that uses it has a file name of its
    // own. Tests that check the directory listing create their own QTemporaryDir, where files of
    // other tests cannot disturb the result.
    QTemporaryDir Temp;
    QString Path(const QString &name) const { return Temp.filePath(name); }

private Q_SLOTS:
    // Qt Test calls this before each row, and a failure here keeps the test function from running.
    void init() { QVERIFY(Temp.isValid()); }

    // Qt Test finds the tests by their slots, and a slot ending in _data supplies the rows for the
    // slot with the same name without that ending. Rename the two together.
    void fixture_data();
    void fixture();
    void parseInteger_data();
    void parseInteger();
    void readBool_data();
    void readBool();
    void writeNumbers();
    void handWrittenIntegers();

    void anyFileLoads_data();
    void anyFileLoads();
    void hugeFile();
    void nonRegularFileAtThePath_data();
    void nonRegularFileAtThePath();
    void fileUnchanged_data();
    void fileUnchanged();

    void cannotCreate_data();
    void cannotCreate();
    void cannotOpen();
    void readOnlyForTheUser_data();
    void readOnlyForTheUser();
    void readOnlyFileSystem();
    void diskFull_data();
    void diskFull();

    void symlinkKept_data();
    void symlinkKept();
    void permissionsKept_data();
    void permissionsKept();
};

// Bytes in, writes, reads of the copy after the writes, bytes out. A null "in"
// means that no file exists.
void TestMemIni::fixture_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<IniWrites>("writes");
    QTest::addColumn<IniReads>("reads");
    QTest::addColumn<QByteArray>("out");

    const QString fc = QStringLiteral("FeeCalculator");

    QTest::newRow("no file: defaults, then one key")
        << QByteArray() << IniWrites{{fc, "StorePrice", "1"}}
        << IniReads{{fc, "DefaultCourt", Missing}, {fc, "Amount1", Missing}, {"Other", "StorePrice", Missing}}
        << Bom8 + "[FeeCalculator]\nStorePrice=1\n\n";
    // A flush writes the file even when nothing was changed, so a path without a file ends up with
    // the three bytes of the mark.
    QTest::newRow("no file, nothing written: the mark alone")
        << QByteArray() << IniWrites{} << IniReads{} << Bom8;
    // DefaultDrawee is written twice. The second write replaces the line where it stands, so the
    // key stays third and does not move to the end.
    QTest::newRow("dialog save then one amount: keys in order of first write")
        << QByteArray()
        << IniWrites{{fc, "DefaultCourt", "0"}, {fc, "DefaultInstance", "0"}, {fc, "DefaultDrawee", "1"},
                     {fc, "DefaultOrder", "0"}, {fc, "StorePrice", "1"}, {fc, "Amount1", "250000"},
                     {fc, "DefaultDrawee", "1"}}
        << IniReads{{fc, "defaultdrawee", "1"}}
        << Bom8 + "[FeeCalculator]\nDefaultCourt=0\nDefaultInstance=0\nDefaultDrawee=1\n"
                  "DefaultOrder=0\nStorePrice=1\nAmount1=250000\n\n";
    // A write replaces the whole line, key name included, but leaves the header alone. The result
    // mixes the spelling of the file with that of the caller.
    QTest::newRow("lower case names: header kept, key takes the caller's spelling")
        << QByteArray("[feecalculator]\r\nstoreprice = 1\r\n")
        << IniWrites{{fc, "StorePrice", "1"}} << IniReads{{"FEECALCULATOR", "storePRICE", "1"}}
        << Bom8 + "[feecalculator]\nStorePrice=1\n\n";
    QTest::newRow("duplicate key: the first is read and replaced")
        << QByteArray("[S]\na=1\nA=2\n") << IniWrites{{"s", "A", "3"}} << IniReads{{"S", "a", "3"}}
        << Bom8 + "[S]\nA=3\nA=2\n\n";
    // The second [S] already has a key b, yet the write adds b=4 to the first one, since a lookup
    // stops at the first section whose name matches. The second section is still written back
    // unchanged.
    QTest::newRow("duplicate section: only the first is looked at")
        << QByteArray("[S]\na=1\n[s]\na=2\nb=3\n") << IniWrites{{"S", "b", "4"}}
        << IniReads{{"S", "a", "1"}, {"S", "b", "4"}}
        << Bom8 + "[S]\na=1\nb=4\n\n[s]\na=2\nb=3\n\n";
    // The line "  ;x=1" goes too, so blanks are stripped before the test for a leading semicolon.
    // The line holding a single tab counts as blank for the same reason.
    QTest::newRow("comments, blanks and lines before the first section vanish")
        << QByteArray("top=1\n; note\n\n[S]\n  ;x=1\na=1\n\n\n[Other]\n\t\nk=v\n")
        << IniWrites{} << IniReads{{"S", ";x", Missing}, {"S", "top", Missing}, {"Other", "k", "v"}}
        << Bom8 + "[S]\na=1\n\n[Other]\nk=v\n\n";
    QTest::newRow("CRLF without a mark: LF only and the UTF-8 mark")
        << QByteArray("[S]\r\na=1\r\nb=2\r\n") << IniWrites{} << IniReads{{"S", "b", "2"}}
        << Bom8 + "[S]\na=1\nb=2\n\n";
    // Because blank lines vanish, it makes no difference whether a run such as CR CR LF counts as
    // one, two or three breaks: the lines around it come out the same.
    QTest::newRow("CR, CR CRLF, LF CR, no break at the end")
        << QByteArray("[S]\ra=1\r\r\nb=2\n\rc=3") << IniWrites{}
        << IniReads{{"S", "a", "1"}, {"S", "b", "2"}, {"S", "c", "3"}}
        << Bom8 + "[S]\na=1\nb=2\nc=3\n\n";
    // The NUL is appended as a separate char, because an array built from a plain string literal
    // would end at it and the rest would never reach the file.
    QTest::newRow("NUL ends the text")
        << QByteArray("[S]\na=1\nb=2") + '\0' + "\nc=3\n" << IniWrites{}
        << IniReads{{"S", "b", "2"}, {"S", "c", Missing}} << Bom8 + "[S]\na=1\nb=2\n\n";
    // Stripping applies to the section name inside its brackets, to the key and to the value, each
    // at both ends. Inside the value "x y \x7f" the blanks stay, and neither 0x7F nor the no-break
    // space counts as one.
    QTest::newRow("characters 0 to 32 stripped, others kept")
        << QByteArray("\t [ S \x01]\x1f\n \x0b a \t=\t x y \x7f\n b=\xC2\xA0v\n")
        << IniWrites{} << IniReads{{"S", "a", "x y \x7f"}, {"S", "b", QStringLiteral(u"\u00A0v")}}
        << Bom8 + "[S]\na=x y \x7f\nb=\xC2\xA0v\n\n";
    // A header needs both brackets, so "[x" and "x]" are kept as plain lines of [S]. The bare
    // StorePrice has no '=' and is not taken for the key, so the write appends a new line instead
    // of replacing it.
    QTest::newRow("bare lines are kept and never match a key")
        << QByteArray("[S]\n StorePrice \n[x\nx]\n[T]\n") << IniWrites{{"S", "StorePrice", "1"}}
        << IniReads{{"T", "x", Missing}}
        << Bom8 + "[S]\nStorePrice\n[x\nx]\nStorePrice=1\n\n[T]\n\n";
    QTest::newRow("split at the first '=' only; empty name and empty value")
        << QByteArray("[S]\na = b = c\n=v\nk=\n") << IniWrites{}
        << IniReads{{"S", "a", "b = c"}, {"S", "", "v"}, {"S", "k", ""}}
        << Bom8 + "[S]\na=b = c\n=v\nk=\n\n";
    // "[ ]" is stripped to an empty name and so duplicates "[]". Reads look in the first of the
    // two, which is why b is missing although its section is written back.
    QTest::newRow("empty section name")
        << QByteArray("[]\na=1\n[ ]\nb=2\n") << IniWrites{} << IniReads{{"", "a", "1"}, {"", "b", Missing}}
        << Bom8 + "[]\na=1\n\n[]\nb=2\n\n";
    // Names and values from a caller are stored as given, blanks included, so "Key" does not find
    // " Key ". Stripping belongs to loading: the same line read back from disk would lose these
    // blanks.
    QTest::newRow("new section at the end, written as the caller spells it")
        << QByteArray("[S]\na=1\n") << IniWrites{{"New Sec", " Key ", " v "}}
        << IniReads{{"new sec", " key ", " v "}, {"New Sec", "Key", Missing}}
        << Bom8 + "[S]\na=1\n\n[New Sec]\n Key = v \n\n";
    QTest::newRow("UTF-8 mark; Cyrillic names match without regard to case")
        << Bom8 + QStringLiteral(u"[Раздел]\nКлюч=значение\n").toUtf8()
        << IniWrites{{QStringLiteral(u"раздел"), QStringLiteral(u"Новый"), QStringLiteral(u"да")}}
        << IniReads{{QStringLiteral(u"РАЗДЕЛ"), QStringLiteral(u"ключ"), QStringLiteral(u"значение")}}
        << Bom8 + QStringLiteral(u"[Раздел]\nКлюч=значение\nНовый=да\n\n").toUtf8();
    // The copy remembers the encoding it was loaded with, and a flush uses it for newly written
    // text as well.
    QTest::newRow("UTF-16 LE stays UTF-16 LE")
        << Bom16LE + Utf16LE(QStringLiteral(u"[S]\r\nk=значение\r\n"))
        << IniWrites{{"S", "k2", QStringLiteral(u"ё")}} << IniReads{{"S", "k", QStringLiteral(u"значение")}}
        << Bom16LE + Utf16LE(QStringLiteral(u"[S]\nk=значение\nk2=ё\n\n"));
    QTest::newRow("UTF-16 BE stays UTF-16 BE")
        << Bom16BE + Utf16BE(QStringLiteral(u"[S]\nk=значение\n"))
        << IniWrites{{"S", "k", "1"}} << IniReads{{"S", "k", "1"}}
        << Bom16BE + Utf16BE(QStringLiteral(u"[S]\nk=1\n\n"));
    // In UTF-16 the end is a whole code unit of zero, two bytes. A single zero byte means nothing,
    // since each ASCII character contains one.
    QTest::newRow("UTF-16 NUL ends the text")
        << Bom16LE + Utf16LE(QStringLiteral(u"[S]\na=1\n")) + QByteArray(2, '\0')
               + Utf16LE(QStringLiteral(u"b=2\n"))
        << IniWrites{} << IniReads{{"S", "a", "1"}, {"S", "b", Missing}}
        << Bom16LE + Utf16LE(QStringLiteral(u"[S]\na=1\n\n"));
    QTest::newRow("a UTF-16 mark alone is remembered")
        << Bom16BE << IniWrites{} << IniReads{} << Bom16BE;
    // An empty array is not a null one, so here the file does exist with a length of zero. It gets
    // the UTF-8 mark, just as a missing file does.
    QTest::newRow("empty file") << QByteArray("") << IniWrites{} << IniReads{} << Bom8;
    // Only one mark is taken off. The other stays as a character in front of "[S]", and as it is
    // not a blank that would be stripped, the line is no header. Both lines then stand before any
    // section and vanish.
    QTest::newRow("a second mark is text, so the header is not one")
        << Bom8 + Bom8 + "[S]\na=1\n" << IniWrites{} << IniReads{{"S", "a", Missing}} << Bom8;
}

void TestMemIni::fixture()
{
    QFETCH(QByteArray, in);
    QFETCH(IniWrites, writes);
    QFETCH(IniReads, reads);
    QFETCH(QByteArray, out);

    // A fresh directory for each row, so that the listing at the end can show that the flush left
    // nothing but the file itself.
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("fixture.ini"));
    if (!in.isNull())
        QVERIFY(WriteBytes(path, in));

    TMemIniFile ini(path);
    QCOMPARE(ini.FileName(), path);
    for (const IniWrite &w : writes)
        ini.WriteString(w.Section, w.Key, w.Value);
    for (const IniRead &r : reads)
        QCOMPARE(ini.ReadString(r.Section, r.Key, Missing), r.Expected);
    QCOMPARE(ReadBytes(path), in.isNull() ? QByteArrayLiteral("<unreadable>") : in); // nothing written yet

    ini.UpdateFile();
    QCOMPARE(ReadBytes(path), out);
    QCOMPARE(Entries(root.path()), QStringList{QStringLiteral("fixture.ini")});
}

void TestMemIni::parseInteger_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected"); // 7 is the default passed

    // Leading spaces are accepted, but not tabs or trailing blanks. Leading zeros do not mean
    // octal: "0012" is 12. Hex takes up to eight digits as a 32-bit pattern: "$FFFFFFFF" is -1 and
    // with a minus sign becomes 1. A ninth digit gives the default even if it is a leading zero,
    // as in "$000000010". Decimal values must fit in 32 bits.
    const struct { const char *value; int expected; } cases[] = {
        {"2", 2}, {"  2", 2}, {"+7", 7}, {"-7", -7}, {"0012", 12}, {"-0", 0},
        {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"0x1", 1}, {"0X1f", 31}, {"$10", 16}, {"x10", 16}, {"X10", 16}, {"$ff", 255},
        {"-$10", -16}, {"+0x10", 16}, {"$FFFFFFFF", -1}, {"$80000000", INT32_MIN},
        {"-$FFFFFFFF", 1}, {"$00000010", 16},
        // everything else gives the default
        {"", 7}, {"2a", 7}, {"2 ", 7}, {"\t2", 7}, {"- 2", 7}, {"+-1", 7}, {"-", 7},
        {"2147483648", 7}, {"-2147483649", 7}, {"99999999999999999999999", 7},
        {"$", 7}, {"0x", 7}, {"x", 7}, {"$100000000", 7}, {"$000000010", 7}, {"$fg", 7},
        {"0x-1", 7}, {"00x1", 7}, {"1e3", 7}, {"1.0", 7}, {"true", 7},
    };
    for (const auto &c : cases)
        QTest::newRow(c.value[0] ? c.value : "(empty)") << QString::fromLatin1(c.value) << c.expected;
    // These two lie outside Latin-1 and cannot go through the table above. Unicode counts them as
    // digits, but the parser accepts ASCII digits alone.
    QTest::newRow("Arabic-Indic digit") << QStringLiteral(u"\u0663") << 7;
    QTest::newRow("full-width digit") << QStringLiteral(u"\uFF12") << 7;
}

void TestMemIni::parseInteger()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    // The braces matter: with round brackets the line would declare a function. With no file
    // behind the copy, values reach the parser exactly as written, so blanks such as those in "2 "
    // are not stripped by a load.
    TMemIniFile ini{QString()};
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), value);
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 7), expected);
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("missing"), 7), 7);
}

void TestMemIni::readBool_data()
{
    // A bool is an integer compared with zero, so -1 is true. In the numeric rows the default is
    // the opposite of the expected result, which proves that the value was parsed. Words are not
    // numbers and give the default, so "false" with a default of true reads as true.
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("0, default true") << "0" << true << false;
    QTest::newRow("2") << "2" << false << true;
    QTest::newRow("-1") << "-1" << false << true;
    QTest::newRow("$0") << "$0" << true << false;
    QTest::newRow("word true, default false") << "true" << false << false;
    QTest::newRow("word false, default true") << "false" << true << true;
    QTest::newRow("empty, default true") << "" << true << true;
}

void TestMemIni::readBool()
{
    QFETCH(QString, value);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    TMemIniFile ini{QString()};
    ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), value);
    QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("k"), defaultValue), expected);
    QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("none"), defaultValue), defaultValue);
}

// Checks the stored text, not just a round trip: integers are plain decimal and bools are 1 or 0.
// INT32_MIN is also read back, since its magnitude does not fit in a positive 32-bit integer.
void TestMemIni::writeNumbers()
{
    TMemIniFile ini{QString()};
    const QString s = QStringLiteral("S");
    ini.WriteInteger(s, QStringLiteral("neg"), -5);
    ini.WriteInteger(s, QStringLiteral("min"), INT32_MIN);
    ini.WriteInteger(s, QStringLiteral("max"), INT32_MAX);
    ini.WriteBool(s, QStringLiteral("yes"), true);
    ini.WriteBool(s, QStringLiteral("no"), false);
    QCOMPARE(ini.ReadString(s, QStringLiteral("neg"), Missing), QStringLiteral("-5"));
    QCOMPARE(ini.ReadString(s, QStringLiteral("min"), Missing), QStringLiteral("-2147483648"));
    QCOMPARE(ini.ReadString(s, QStringLiteral("max"), Missing), QStringLiteral("2147483647"));
    QCOMPARE(ini.ReadString(s, QStringLiteral("yes"), Missing), QStringLiteral("1"));
    QCOMPARE(ini.ReadString(s, QStringLiteral("no"), Missing), QStringLiteral("0"));
    QCOMPARE(ini.ReadInteger(s, QStringLiteral("min"), 0), INT32_MIN);
}

// Values written by hand are stripped on load before they are read as numbers.
void TestMemIni::handWrittenIntegers()
{
    const QString path = Path(QStringLiteral("hand.ini"));
    // DefaultInstance has a blank on each side and reads as 2 because the load strips both. The
    // same trailing blank passed to WriteString would give the default, as parseInteger() shows
    // for "2 ".
    QVERIFY(WriteBytes(path, "[FeeCalculator]\nDefaultInstance= 2 \nA=0x1\nB=$10\nC=2a\nD=\n"
                             "E=99999999999999999999\nF=-2147483649\nStorePrice=true\n"));
    TMemIniFile ini(path);
    const QString fc = QStringLiteral("FeeCalculator");
    QCOMPARE(ini.ReadInteger(fc, QStringLiteral("DefaultInstance"), 7), 2);
    QCOMPARE(ini.ReadInteger(fc, QStringLiteral("A"), 7), 1);
    QCOMPARE(ini.ReadInteger(fc, QStringLiteral("B"), 7), 16);
    QCOMPARE(ini.ReadInteger(fc, QStringLiteral("C"), 7), 7);
    QCOMPARE(ini.ReadInteger(fc, QStringLiteral("D"), 7), 7);
    QCOMPARE(ini.ReadInteger(fc, QStringLiteral("E"), 7), 7);
    QCOMPARE(ini.ReadInteger(fc, QStringLiteral("F"), 7), 7);
    QCOMPARE(ini.ReadBool(fc, QStringLiteral("StorePrice"), false), false);
}

// Whatever the file holds, loading succeeds, the settings read as their defaults,
// and the rewritten file is stable: loading and rewriting it again changes nothing.
void TestMemIni::anyFileLoads_data()
{
    QTest::addColumn<QByteArray>("in");

    // The fixed seed gives the same bytes on each run, so a failure can be repeated. Text ends at
    // the first NUL, which random bytes reach after about 256 on average; turning NULs into line
    // breaks makes the loader go through the whole file.
    auto random = [](quint32 seed, qsizetype size, bool withNul) {
        QRandomGenerator gen(seed);
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &c : bytes) {
            c = char(gen.bounded(256));
            if (!withNul && c == 0)
                c = '\n';
        }
        return bytes;
    };
    QTest::newRow("random bytes") << random(1, 64 * 1024, true);
    QTest::newRow("random bytes without NUL") << random(2, 64 * 1024, false);
    QTest::newRow("UTF-8 mark, then random bytes without NUL") << Bom8 + random(3, 16 * 1024, false);
    // The odd number of bytes after the two-byte mark leaves half a code unit at the end.
    QTest::newRow("UTF-16 LE mark, then random bytes") << Bom16LE + random(4, 16 * 1024 + 1, false);
    QTest::newRow("UTF-16 BE mark, then random bytes") << Bom16BE + random(5, 16 * 1024 + 1, false);
    QTest::newRow("truncated UTF-16 LE")
        << Bom16LE + Utf16LE(QStringLiteral(u"[FeeCalculator]\nA=б")).chopped(1);
    QTest::newRow("truncated UTF-16 BE")
        << Bom16BE + Utf16BE(QStringLiteral(u"[FeeCalculator]\nA=б")).chopped(1);
    // The explicit length of 6 is needed because the array contains zero bytes, at the first of
    // which it would otherwise end.
    QTest::newRow("lone surrogates in UTF-16")
        << Bom16LE + Utf16LE(QStringLiteral(u"[FeeCalculator]\nA=")) + QByteArray("\x00\xD8\x00\xDC\x00\xDC", 6);
    QTest::newRow("invalid UTF-8") << QByteArray("[FeeCalculator]\nA=\xC3\x28\xF0\x90\x28\xBC\xFF\n");
    QTest::newRow("one byte") << QByteArray("\xEF");
    QTest::newRow("two bytes of a mark") << QByteArray("\xEF\xBB");
    // Each value fails for its own reason: an exponent, nine hex digits, two signs, a word, and a
    // hex prefix without digits. The unclosed header stands before the first section and is
    // dropped.
    QTest::newRow("section without keys, then absurd values")
        << QByteArray("[FeeCalculator\n[FeeCalculator]\nDefaultCourt=1e999\nDefaultInstance=$1FFFFFFFF\n"
                      "DefaultDrawee=--1\nDefaultOrder=yes\nStorePrice=0x\n");
}

void TestMemIni::anyFileLoads()
{
    QFETCH(QByteArray, in);
    const QString path = Path(QStringLiteral("any.ini"));
    QVERIFY(WriteBytes(path, in));

    // The first flush may change the bytes, for it normalises breaks, blanks and encoding. What it
    // wrote is kept here, and a second load and flush must reproduce it exactly.
    QByteArray first;
    {
        TMemIniFile ini(path);
        const QString fc = QStringLiteral("FeeCalculator");
        QCOMPARE(ini.ReadInteger(fc, QStringLiteral("DefaultCourt"), 0), 0);
        QCOMPARE(ini.ReadInteger(fc, QStringLiteral("DefaultInstance"), 0), 0);
        QCOMPARE(ini.ReadInteger(fc, QStringLiteral("DefaultDrawee"), 0), 0);
        QCOMPARE(ini.ReadBool(fc, QStringLiteral("DefaultOrder"), false), false);
        QCOMPARE(ini.ReadBool(fc, QStringLiteral("StorePrice"), false), false);
        ini.UpdateFile();
        first = ReadBytes(path);
    }
    TMemIniFile again(path);
    again.UpdateFile();
    QCOMPARE(ReadBytes(path), first);
}

void TestMemIni::hugeFile()
{
    QByteArray text = "[FeeCalculator]\n";
    for (int i = 0; i < 200000; ++i)
        text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    text += "Amount1=5\n";
    // Without an '=' this is a bare line of the section, so it has to survive the flush in full.
    text += QByteArray(16 * 1024 * 1024, 'a'); // one long line, no break at the end
    const QString path = Path(QStringLiteral("huge.ini"));
    QVERIFY(WriteBytes(path, text));

    TMemIniFile ini(path);
    const QString fc = QStringLiteral("FeeCalculator");
    QCOMPARE(ini.ReadString(fc, QStringLiteral("Amount1"), Missing), QStringLiteral("5"));
    QCOMPARE(ini.ReadInteger(fc, QStringLiteral("key199999"), 0), 199999);
    ini.WriteString(fc, QStringLiteral("Amount1"), QStringLiteral("6"));
    ini.UpdateFile();
    // The first added break ends the long line and the second is the blank line after the section.
    // The replacement hits one place, since the other lines start with "Key" or consist of the
    // letter a.
    QByteArray expected = Bom8 + text + "\n\n";
    expected.replace("Amount1=5\n", "Amount1=6\n");
    QVERIFY(ReadBytes(path) == expected); // QCOMPARE would print 16 MiB on failure
}

// Nothing that is not a regular file is ever opened: a FIFO would block the
// load until some writer came, and a device is nobody's settings. The load finds
// no file, and a flush fails and leaves the thing in place.
void TestMemIni::nonRegularFileAtThePath_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("flush");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << false << true;
    QTest::newRow("symlink to a FIFO") << QStringLiteral("fifo") << true << true;
    QTest::newRow("character device of our own") << QStringLiteral("device") << false << true;
    // Load only: a broken flush would replace the system's device.
    QTest::newRow("symlink to /dev/zero") << QStringLiteral("/dev/zero") << true << false;
}

void TestMemIni::nonRegularFileAtThePath()
{
    QFETCH(QString, kind);
    QFETCH(bool, linked);
    QFETCH(bool, flush);

    QTemporaryDir root;
    QString node = root.filePath(QStringLiteral("node"));
    const QByteArray nodeName = QFile::encodeName(node);
    if (kind == QLatin1String("fifo")) {
        QVERIFY(mkfifo(nodeName.constData(), 0600) == 0);
    } else if (kind == QLatin1String("device")) {
        // Creating a device node needs privileges, so this row is skipped for an ordinary user.
        if (mknod(nodeName.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            QSKIP("cannot make a device node here (not root)");
    } else {
        if (!QFile::exists(kind))
            QSKIP("no such device on this system");
        node = kind;
    }
    const QString path = linked ? root.filePath(QStringLiteral("settings.ini")) : node;
    if (linked)
        QVERIFY(QFile::link(node, path));
    // Inode and mode of the node itself are recorded before the load. If a flush deleted it or
    // renamed another file over it, the comparison at the end would show it; for a linked row this
    // looks at the target, not the link.
    struct stat before {};
    QVERIFY(lstat(QFile::encodeName(node).constData(), &before) == 0);
    const QStringList entries = Entries(root.path());

    // Must exist before the load, which is the call that could hang. A FIFO gets five seconds; for
    // the other kinds an hour puts the rescue far beyond the length of the test. Dismiss() has to
    // return false, as true is reported as a load that blocked.
    TFifoRescue rescue(node, std::chrono::seconds(kind == QLatin1String("fifo") ? 5 : 3600));
    TMemIniFile ini(path);
    QCOMPARE(ini.ReadString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), Missing), Missing);
    QVERIFY2(!rescue.Dismiss(), "the load blocked in open() until a writer came");
    // A non-regular file has the same stamp as a default-constructed one. The copy found no file
    // when it loaded, so it still counts as unchanged.
    QCOMPARE(FileStampOf(path), TFileStamp{});
    QVERIFY(ini.FileUnchanged());
    if (flush) {
        ini.WriteString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), QStringLiteral("5"));
        try {
            ini.UpdateFile();
            QFAIL("the flush replaced a non-regular file");
        } catch (const EFCreateError &e) {
            // The fixed part of the message names the path that was asked for, even when that is a
            // link. Some text must follow it, but its wording depends on the system and is not
            // compared.
            const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(path);
            QVERIFY2(e.Message.startsWith(prefix) && e.Message.size() > prefix.size(), qPrintable(e.Message));
        }
    }

    struct stat after {};
    QVERIFY(lstat(QFile::encodeName(node).constData(), &after) == 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(Entries(root.path()), entries);
}

// A copy knows whether the file is still the one it last read or wrote, by
// size, modification time and inode, without reading it.
void TestMemIni::fileUnchanged_data()
{
    QTest::addColumn<QByteArray>("initial"); // null: no file
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<bool>("unchanged");

    const QByteArray text = "[FeeCalculator]\nDefaultCourt=1\n";
    // Takes the times, runs the edit and puts the times back to the nanosecond. The edits keep
    // their QFile inside the lambda, so it is flushed and closed before utimensat(); a later flush
    // would set a new modification time.
    auto keepTimes = [](const QString &path, auto edit) {
        struct stat st {};
        const QByteArray name = QFile::encodeName(path);
        if (stat(name.constData(), &st) != 0 || !edit())
            return false;
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        return utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
    };
    QTest::newRow("untouched") << text << FileChange([](const QString &) { return true; }) << true;
    // ReadWrite does not truncate, so the text is overwritten in place and the size stays the
    // same. The court changes from 1 to 2, but size, time and inode all match, and the copy
    // reports no change.
    QTest::newRow("same bytes in place, times put back")
        << text << FileChange([=](const QString &path) {
               return keepTimes(path, [&] {
                   QFile f(path);
                   return f.open(QIODevice::ReadWrite) && f.write("[FeeCalculator]\nDefaultCourt=2\n") > 0;
               });
           })
        << true;
    // UTIME_OMIT leaves the access time as it is, so the modification time is the one thing set
    // here.
    QTest::newRow("modification time")
        << text << FileChange([](const QString &path) {
               const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
               return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
           })
        << false;
    QTest::newRow("size, times put back")
        << text << FileChange([=](const QString &path) {
               return keepTimes(path, [&] {
                   QFile f(path);
                   return f.open(QIODevice::Append) && f.write("\n") == 1;
               });
           })
        << false;
    // Both files exist at once before the rename, so they cannot share an inode. In the pass
    // without a flush the new text is also as long as the old, which leaves the inode as the sole
    // difference.
    QTest::newRow("replaced by a rename, size and times kept")
        << text << FileChange([=](const QString &path) {
               const QString other = path + QStringLiteral(".new");
               struct stat st {};
               if (stat(QFile::encodeName(path).constData(), &st) != 0
                   || !WriteBytes(other, "[FeeCalculator]\nDefaultCourt=2\n"))
                   return false;
               const struct timespec times[2] = {st.st_atim, st.st_mtim};
               return utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0) == 0
                      && rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0;
           })
        << false;
    QTest::newRow("removed") << text << FileChange([](const QString &path) { return QFile::remove(path); })
                             << false;
    QTest::newRow("still no file") << QByteArray() << FileChange([](const QString &) { return true; }) << true;
    QTest::newRow("created") << QByteArray()
                             << FileChange([](const QString &path) { return WriteBytes(path, "x"); }) << false;
    // A folder is not a regular file and counts as no file, so for a copy that found none nothing
    // has changed.
    QTest::newRow("a folder made where none was")
        << QByteArray() << FileChange([](const QString &path) { return QDir().mkdir(path); }) << true;
}

void TestMemIni::fileUnchanged()
{
    QFETCH(QByteArray, initial);
    QFETCH(FileChange, change);
    QFETCH(bool, unchanged);

    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("settings.ini"));

    // Both the copy that was read and the copy that was just written.
    for (const bool flushFirst : {false, true}) {
        // Clears what the previous pass may have left. rmdir removes the folder made by the last
        // row and simply fails on a regular file, which the lines below then overwrite or delete.
        QFile::remove(path + QStringLiteral(".new"));
        QDir().rmdir(path);
        if (!initial.isNull())
            QVERIFY(WriteBytes(path, initial));
        else
            QFile::remove(path);
        TMemIniFile ini(path);
        if (flushFirst) {
            ini.WriteString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), QStringLiteral("7"));
            if (initial.isNull())
                continue; // a flush would create the file: no longer the "no file" case
            // The flush must renew the stamp that the copy holds. If it did not, the copy's own
            // write would look like a change made by someone else, and the next check would fail.
            ini.UpdateFile();
        }
        QVERIFY(ini.FileUnchanged());
        QVERIFY(change(path));
        QCOMPARE(ini.FileUnchanged(), unchanged);
    }
}

// Each case makes the file impossible to create, then repairs the cause.
void TestMemIni::cannotCreate_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<DirStep>("breakIt");
    QTest::addColumn<DirStep>("repairIt");

    using Step = DirStep;
    // The inner folder keeps settings.ini from being empty, so a plain rmdir could not clear the
    // way for the new file. The repair needs a recursive removal for the same reason.
    QTest::newRow("a folder where the file should be")
        << QStringLiteral("settings.ini")
        << Step([](const QString &root) {
               return QDir(root).mkpath(QStringLiteral("settings.ini/inner"));
           })
        << Step([](const QString &root) {
               return QDir(root + QStringLiteral("/settings.ini")).removeRecursively();
           });
    // With "plain" being a file, no path below it can exist. The repair swaps it for a folder of
    // the same name.
    QTest::newRow("a path under a regular file")
        << QStringLiteral("plain/settings.ini")
        << Step([](const QString &root) { return WriteBytes(root + QStringLiteral("/plain"), "x"); })
        << Step([](const QString &root) {
               return QFile::remove(root + QStringLiteral("/plain")) && QDir(root).mkdir(QStringLiteral("plain"));
           });
    // There is nothing to break, since the folder was never made. The row also shows that a flush
    // does not create missing parent folders.
    QTest::newRow("a missing folder")
        << QStringLiteral("missing/settings.ini") << Step([](const QString &) { return true; })
        << Step([](const QString &root) { return QDir(root).mkdir(QStringLiteral("missing")); });
}

void TestMemIni::cannotCreate()
{
    QFETCH(QString, relativePath);
    QFETCH(DirStep, breakIt);
    QFETCH(DirStep, repairIt);

    QTemporaryDir root;
    QVERIFY(breakIt(root.path()));
    const QStringList before = Entries(root.path());
    const QString path = root.filePath(relativePath);

    TMemIniFile ini(path); // nothing readable there: an empty copy
    ini.WriteInteger(QStringLiteral("FeeCalculator"), QStringLiteral("DefaultCourt"), 1);

    QStringList boxes;
    // While the sink is set, the text of an error box goes into the list. The previous sink must
    // be put back before the function returns, since this one refers to a local variable.
    const ErrorBoxSink previous = SetErrorBoxSink([&](const QString &text) { boxes << text; });
    // RunGuarded turns the exception from UpdateFile into exactly one box. The direct call further
    // down checks the exception type, which the box does not reveal.
    RunGuarded([&] { ini.UpdateFile(); });
    SetErrorBoxSink(previous);

    QCOMPARE(boxes.size(), 1);
    const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(path);
    QVERIFY2(boxes[0].startsWith(prefix) && boxes[0].size() > prefix.size() + 1, qPrintable(boxes[0]));
    QCOMPARE(Entries(root.path()), before);
    QVERIFY_THROWS_EXCEPTION(EFCreateError, ini.UpdateFile());

    // The copy kept the write; the next flush, once possible, carries it.
    ini.WriteInteger(QStringLiteral("FeeCalculator"), QStringLiteral("DefaultDrawee"), 1);
    QVERIFY(repairIt(root.path()));
    // One flush delivers both writes: the one made before the failures and the one made after
    // them.
    ini.UpdateFile();
    QCOMPARE(ReadBytes(path), Bom8 + "[FeeCalculator]\nDefaultCourt=1\nDefaultDrawee=1\n\n");
}

// Unlike a missing file, one that exists but cannot be opened makes the constructor throw. An
// empty copy in its place could later be flushed over settings that nobody had read.
void TestMemIni::cannotOpen()
{
    QTemporaryDir root;
    // A QTemporaryDir is closed to other users. Execute permission lets "nobody" pass through to
    // the file, so that the refusal comes from the file's own bits and not from the folder.
    QVERIFY(QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                   | QFileDevice::ExeOther));
    const QString path = root.filePath(QStringLiteral("locked.ini"));
    QVERIFY(WriteBytes(path, "[FeeCalculator]\nStorePrice=1\n"));
    QVERIFY(QFile::setPermissions(path, {}));

    const QString result = AsUnprivilegedUser([&] {
        try {
            TMemIniFile ini(path);
            return QStringLiteral("<loaded>");
        } catch (const EFOpenError &e) {
            return e.Message;
        }
    });
    if (result == QLatin1String("<cannot drop privileges>"))
        QSKIP("running as root and cannot switch to user nobody to make permission bits count");
    const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(path);
    QVERIFY2(result.startsWith(prefix) && result.size() > prefix.size(), qPrintable(result));
    // The owner needs the read bit back before the content can be compared when the tests do not
    // run as root.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QCOMPARE(ReadBytes(path), QByteArray("[FeeCalculator]\nStorePrice=1\n"));
}

void TestMemIni::readOnlyForTheUser_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    // Each row blocks one way of writing and leaves the other open. A read-only file in a writable
    // folder could still be replaced by a rename, and a writable file in a read-only folder could
    // still be overwritten in place. The flush must refuse both.
    QTest::newRow("read-only file") << 0777 << 0444;
    QTest::newRow("read-only folder") << 0555 << 0666;
}

void TestMemIni::readOnlyForTheUser()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("settings.ini"));
    const QByteArray old = "[FeeCalculator]\nAmount1=1\n";
    QVERIFY(WriteBytes(path, old));
    QCOMPARE(chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
    QCOMPARE(chmod(QFile::encodeName(root.path()).constData(), mode_t(folderMode)), 0);

    const QString result = AsUnprivilegedUser([&] {
        try {
            TMemIniFile ini(path);
            ini.WriteString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), QStringLiteral("2"));
            ini.UpdateFile();
            return QStringLiteral("<written>");
        } catch (const ESysError &e) {
            return e.Message;
        }
    });
    if (result == QLatin1String("<cannot drop privileges>"))
        QSKIP("running as root and cannot switch to user nobody to make permission bits count");
    const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(path);
    QVERIFY2(result.startsWith(prefix) && result.size() > prefix.size(), qPrintable(result));
    // The folder comes first, so that the paths in it can be used freely again. Restoring the
    // modes also lets the QTemporaryDir delete its content at the end.
    QCOMPARE(chmod(QFile::encodeName(root.path()).constData(), 0700), 0);
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0600), 0);
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(Entries(root.path()), QStringList{QStringLiteral("settings.ini")});
}

void TestMemIni::readOnlyFileSystem()
{
    QTemporaryDir root;
    TmpfsMount mount(root.path(), QStringLiteral("64k"));
    if (!mount.Mounted)
        QSKIP(qPrintable(QStringLiteral("mounting a tmpfs is not permitted here: ") + mount.Why));
    const QString path = root.filePath(QStringLiteral("settings.ini"));
    const QByteArray old = Bom8 + "[FeeCalculator]\nAmount1=1\n\n";
    QVERIFY(WriteBytes(path, old));

    // The load and the write happen while the file system is still writable, so the remount
    // affects the flush alone.
    TMemIniFile ini(path);
    ini.WriteString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), QStringLiteral("2"));
    QVERIFY(mount.Remount(QStringLiteral("ro")));
    try {
        ini.UpdateFile();
        QFAIL("UpdateFile succeeded on a read-only file system");
    } catch (const EFCreateError &e) {
        const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(path);
        QVERIFY2(e.Message.startsWith(prefix) && e.Message.size() > prefix.size(), qPrintable(e.Message));
    }
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(Entries(root.path()), QStringList{QStringLiteral("settings.ini")});

    QVERIFY(mount.Remount(QStringLiteral("rw")));
    // The same copy is flushed again after the repair, which shows that the failed attempt lost
    // neither the write nor the ability to save.
    ini.UpdateFile();
    QCOMPARE(ReadBytes(path), Bom8 + "[FeeCalculator]\nAmount1=2\n\n");
}

// The free space on a tmpfs is set exactly with a filler file; the new file never
// fits, and the flush must fail without touching the old one. The small file is
// the one that sits wholly in a write buffer until the file is closed.
void TestMemIni::diskFull_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<int>("divisor"); // free bytes = new size / divisor, 0 for none
    QTest::addColumn<int>("less");    // minus this
    QTest::newRow("small file, 0 bytes free") << false << 0 << 0;
    QTest::newRow("0 bytes free") << true << 0 << 0;
    QTest::newRow("half the file free") << true << 2 << 0;
    QTest::newRow("the file's size less one byte free") << true << 1 << 1;
}

void TestMemIni::diskFull()
{
    QFETCH(bool, big);
    QFETCH(int, divisor);
    QFETCH(int, less);

    QTemporaryDir root;
    TmpfsMount mount(root.path(), QStringLiteral("1m"));
    if (!mount.Mounted)
        QSKIP(qPrintable(QStringLiteral("mounting a tmpfs is not permitted here: ") + mount.Why));
    const QString path = root.filePath(QStringLiteral("settings.ini"));
    // Both variants are in the exact form a flush produces, so the size of the next file can be
    // worked out beforehand.
    const QByteArray old = big ? BigSettingsFile()
                               : Bom8 + "[FeeCalculator]\nDefaultCourt=1\nDefaultInstance=2\n"
                                        "DefaultDrawee=1\nDefaultOrder=1\nStorePrice=1\n\n";
    QVERIFY(WriteBytes(path, old));

    TMemIniFile ini(path);
    ini.WriteString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), QStringLiteral("250000"));
    // The last byte is the blank line that closes the section. It is taken off, the new key
    // follows, and the blank line is put back: 36800 bytes become 36815 for the big file.
    const QByteArray expected = old.chopped(1) + "Amount1=250000\n\n";

    const qint64 page = 4096;
    // Rounds down to whole pages, the unit in which a tmpfs hands out space. For 36815 bytes, half
    // is 18407, or 4 pages (16384 bytes); one byte less is 36814, or 8 pages (32768 bytes), while
    // the file needs 9.
    const qint64 wantedFree = divisor == 0 ? 0 : (expected.size() / divisor - less) / page * page;
    QVERIFY(wantedFree < expected.size());
    const QString filler = root.filePath(QStringLiteral("filler"));
    // The filler takes all the free space but the wanted rest. The next line confirms the figure,
    // because the test means nothing if the new file would fit.
    QVERIFY(WriteBytes(filler, QByteArray(mount.FreeBytes() - wantedFree, 'f')));
    QCOMPARE(mount.FreeBytes(), wantedFree);

    QStringList boxes;
    const ErrorBoxSink previous = SetErrorBoxSink([&](const QString &text) { boxes << text; });
    RunGuarded([&] { ini.UpdateFile(); });
    SetErrorBoxSink(previous);

    // Running out of space is reported as a write error, not as a failure to create the file, and
    // it must come up once.
    QCOMPARE(boxes, QStringList{QStringLiteral("Stream write error.")});
    QVERIFY(ReadBytes(path) == old);
    // The partly written new file has to be gone, otherwise it would go on using up the space that
    // is short.
    QCOMPARE(Entries(root.path()), (QStringList{QStringLiteral("filler"), QStringLiteral("settings.ini")}));
    QCOMPARE(ini.ReadString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), Missing),
             QStringLiteral("250000"));

    // With the filler gone there is room for the old and the new file side by side, and the
    // unchanged copy can be flushed.
    QVERIFY(QFile::remove(filler));
    ini.UpdateFile();
    QVERIFY(ReadBytes(path) == expected);
    QCOMPARE(Entries(root.path()), QStringList{QStringLiteral("settings.ini")});
}

void TestMemIni::symlinkKept_data()
{
    QTest::addColumn<bool>("relative");
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("absolute link") << false << true;
    QTest::newRow("relative link") << true << true;
    QTest::newRow("dangling link: the target is created") << false << false;
}

void TestMemIni::symlinkKept()
{
    QFETCH(bool, relative);
    QFETCH(bool, targetExists);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("home")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("real")));
    const QString target = root.filePath(QStringLiteral("real/target.ini"));
    const QString link = root.filePath(QStringLiteral("home/.zelvsettings"));
    if (targetExists)
        QVERIFY(WriteBytes(target, "[FeeCalculator]\nStorePrice=1\n"));
    // A relative link is resolved from the folder that holds it, so from "home" the path leads up
    // and over to "real".
    const QString linkText = relative ? QStringLiteral("../real/target.ini") : target;
    QVERIFY(QFile::link(linkText, link));

    TMemIniFile ini(link);
    // The file stores StorePrice=1, so the value is true when the target exists. Through a
    // dangling link the load finds no file and the default of false comes back, which makes
    // targetExists the expected value in both cases.
    QCOMPARE(ini.ReadBool(QStringLiteral("FeeCalculator"), QStringLiteral("StorePrice"), false), targetExists);
    ini.WriteString(QStringLiteral("FeeCalculator"), QStringLiteral("Amount1"), QStringLiteral("9"));
    ini.UpdateFile();

    QVERIFY(QFileInfo(link).isSymLink());
    // symLinkTarget gives an absolute path for either kind of link and so cannot tell them apart.
    // The raw text from readlink() shows that a relative link was not rewritten as an absolute
    // one.
    QCOMPARE(QFile::encodeName(QFile::symLinkTarget(link)), QFile::encodeName(target));
    char raw[4096];
    const ssize_t n = readlink(QFile::encodeName(link).constData(), raw, sizeof raw);
    // readlink() does not end its result with a NUL, so the length has to come from its return
    // value.
    QCOMPARE(QByteArray(raw, int(n)), QFile::encodeName(linkText));
    QCOMPARE(ReadBytes(target), Bom8 + (targetExists ? "[FeeCalculator]\nStorePrice=1\nAmount1=9\n\n"
                                                      : "[FeeCalculator]\nAmount1=9\n\n"));
    // Both folders are checked, since a temporary file could be left next to the link or next to
    // the target.
    QCOMPARE(Entries(root.filePath(QStringLiteral("home"))), QStringList{QStringLiteral(".zelvsettings")});
    QCOMPARE(Entries(root.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("target.ini")});
}

// The modes differ in the bits for group and others. With a common umask of 022, a newly created
// file could not get 0664, so that row fails if the flush merely creates a file and does not
// restore the mode.
void TestMemIni::permissionsKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0604") << 0604;
    QTest::newRow("0664") << 0664;
    QTest::newRow("0755") << 0755;
}

void TestMemIni::permissionsKept()
{
    QFETCH(int, mode);
    const QString path = Path(QStringLiteral("mode.ini"));
    QFile::remove(path);
    QVERIFY(WriteBytes(path, "[S]\na=1\n"));
    const QByteArray native = QFile::encodeName(path);
    // Set by chmod, which the umask does not affect, so the file starts with exactly the mode of
    // the row.
    QCOMPARE(chmod(native.constData(), mode_t(mode)), 0);

    TMemIniFile ini(path);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("2"));
    ini.UpdateFile();

    struct stat st {};
    QCOMPARE(stat(native.constData(), &st), 0);
    // The mask removes the file type from st_mode and leaves the permission bits together with the
    // set-ID and sticky bits.
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(ReadBytes(path), Bom8 + "[S]\na=2\n\n");
}

// Starts a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestMemIni)
#include "tst_memini.moc"
