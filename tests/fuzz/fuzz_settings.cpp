// Any bytes as the settings file: load, read every key, write what the program
// would write, flush, load again. Nothing may crash or hang; the second load must
// split every line the writer emitted exactly as the copy held it, read every
// key as the first copy did, and flush the same bytes again.
#include "FuzzCheck.h"

#include "amountinput/AmountFilter.h"
#include "platform/IniText.h"
#include "platform/MemIniFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

const QString Section = QStringLiteral("FeeCalculator");
const char *const Keys[] = {"DefaultCourt", "DefaultInstance", "DefaultDrawee", "DefaultOrder", "StorePrice",
                            "Amount1",      "Amount21",        "Amount22",      "Amount3"};

// A folder of this process's own on tmpfs where there is one: every run flushes twice.
QString &Folder()
{
    static QString folder;
    return folder;
}

QString FilePath()
{
    if (Folder().isEmpty()) {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        Folder() = base + QStringLiteral("/fuzz_settings.") + QString::number(getpid());
        QDir().mkpath(Folder());
        std::atexit([] { QDir(Folder()).removeRecursively(); });
    }
    return Folder() + QStringLiteral("/.zelvsettings");
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

using Reads = std::vector<std::pair<QString, QString>>;

// Every key of every section as the copy reads it, by the names the file gives.
Reads ReadEverything(const TMemIniFile &ini)
{
    Reads reads;
    const QString missing = QStringLiteral("\x01missing");
    for (const TIniSection &section : ini.Sections())
        for (const QString &line : section.Lines) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq >= 0)
                reads.emplace_back(section.Name + u'/' + line.first(eq),
                                   ini.ReadString(section.Name, line.first(eq), missing));
        }
    for (const char *key : Keys) {
        const QString name = QString::fromLatin1(key);
        const QString text = ini.ReadString(Section, name, missing);
        const std::optional<int32_t> parsed = ParseIniInteger(text == missing ? QString() : text);
        const int32_t asInt = ini.ReadInteger(Section, name, 7);
        FUZZ_CHECK(asInt == parsed.value_or(7), "%s: ReadInteger %d for '%s'", key, asInt, qPrintable(text.left(80)));
        FUZZ_CHECK(ini.ReadBool(Section, name, false) == (parsed.value_or(0) != 0), "%s: ReadBool", key);
        reads.emplace_back(name, text);
    }
    return reads;
}

bool SameSections(const TIniSections &a, const TIniSections &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].Lines != b[i].Lines)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FilePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }

    TMemIniFile first(path);
    ReadEverything(first);
    // What the dialog and the main window write: indices, flags and filtered amounts.
    first.WriteInteger(Section, QStringLiteral("DefaultCourt"),
                       int32_t(uint32_t(first.ReadInteger(Section, QStringLiteral("DefaultCourt"), 0)) + 1u));
    first.WriteBool(Section, QStringLiteral("StorePrice"), !first.ReadBool(Section, QStringLiteral("StorePrice"), false));
    first.WriteString(Section, QStringLiteral("Amount1"),
                      FilterAmount(first.ReadString(Section, QStringLiteral("Amount1"), QString()) + u'1'));
    const Reads written = ReadEverything(first);
    first.UpdateFile();
    const QByteArray bytes = ReadAll(path);
    FUZZ_CHECK(first.FileUnchanged(), "the flush did not record the file it wrote");

    TMemIniFile second(path);
    FUZZ_CHECK(SameSections(first.Sections(), second.Sections()), "the reader split the written file differently");
    FUZZ_CHECK(ReadEverything(second) == written, "a key reads differently after the round trip");
    second.UpdateFile();
    FUZZ_CHECK(ReadAll(path) == bytes, "the second flush wrote other bytes");
    return 0;
}
