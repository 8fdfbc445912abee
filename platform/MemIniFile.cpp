#include "platform/MemIniFile.h"

#include "platform/IniFileWrites.h"
#include "platform/SysErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
static TFileStamp StampOf(const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return {};
#ifdef Q_OS_DARWIN
    const struct timespec &modified = st.st_mtimespec;
#else
    const struct timespec &modified = st.st_mtim;
#endif
    return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(modified.tv_sec) * 1000000000 + modified.tv_nsec};
}
#endif

TFileStamp FileStampOf(const QString &path)
{
    if (path.isEmpty())
        return {};
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return StampOf(st);
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {true, 0, 0, info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000};
#endif
}

TMemIniFile::TMemIniFile(const QString &fileName)
    : FFileName(fileName)
{
    LoadValues();
}

bool TMemIniFile::FileUnchanged() const
{
    return FStamp && *FStamp == FileStampOf(FFileName);
}

// Opens the regular file at the path for reading, or returns false when there is
// none. It looks before it opens, and opens without waiting: open() on a FIFO
// would block until some writer came, and a device is nobody's settings file.
static bool OpenRegularFile(QFile &file, TFileStamp &stamp)
{
    const QString path = file.fileName();
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return false; // removed in between
        throw CannotOpenFileError(path, qt_error_string(errno));
    }
    // Whatever was swapped in between the look and the open is judged by what opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    stamp = StampOf(st);
    return true;
#else
    if (!QFileInfo(path).isFile())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw CannotOpenFileError(path, file.errorString());
    stamp = FileStampOf(path);
    return true;
#endif
}

// Reads in chunks and stops at the first NUL, so that a huge binary file at the
// path costs no more than the text before its first NUL.
void TMemIniFile::LoadValues()
{
    FStamp = TFileStamp{};
    if (FFileName.isEmpty())
        return;
    QFile file(FFileName);
    TFileStamp stamp;
    if (!OpenRegularFile(file, stamp))
        return;

    QByteArray head;
    TIniBom bom;
    std::optional<QStringDecoder> decoder;
    QString text;
    auto decode = [&](QByteArrayView bytes) {
        const qsizetype from = text.size();
        text += (*decoder)(bytes);
        return text.indexOf(QChar(u'\0'), from) < 0;
    };
    auto startDecoding = [&] {
        bom = DetectIniBom(head);
        const auto encoding = bom.Encoding == TIniEncoding::Utf16LE ? QStringConverter::Utf16LE
                            : bom.Encoding == TIniEncoding::Utf16BE ? QStringConverter::Utf16BE
                                                                    : QStringConverter::Utf8;
        // A second mark after the first one is text, not a mark.
        decoder.emplace(encoding, QStringConverter::Flag::ConvertInitialBom);
        return decode(QByteArrayView(head).sliced(bom.Length));
    };

    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 count = file.read(chunk.data(), chunk.size());
        if (count < 0)
            throw CannotOpenFileError(FFileName, file.errorString());
        if (count == 0)
            break;
        const QByteArrayView bytes(chunk.constData(), count);
        if (decoder) {
            if (!decode(bytes))
                break;
            continue;
        }
        head += bytes;
        if (head.size() >= 3 && !startDecoding())
            break;
    }
    if (!decoder)
        startDecoding();

    FEncoding = bom.Encoding;
    FSections = ParseIniText(text);
    FStamp = stamp;
}

const TIniSection *TMemIniFile::FindSection(const QString &name) const
{
    for (const TIniSection &section : FSections) {
        if (section.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

static qsizetype FindKeyLine(const QStringList &lines, const QString &key)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq >= 0 && QStringView(lines[i]).first(eq).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> TMemIniFile::FindString(const QString &section, const QString &key) const
{
    const TIniSection *found = FindSection(section);
    if (!found)
        return std::nullopt;
    const qsizetype index = FindKeyLine(found->Lines, key);
    if (index < 0)
        return std::nullopt;
    const QString &line = found->Lines[index];
    return line.sliced(line.indexOf(u'=') + 1);
}

QString TMemIniFile::ReadString(const QString &section, const QString &key,
                                const QString &defaultValue) const
{
    return FindString(section, key).value_or(defaultValue);
}

void TMemIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    auto *found = const_cast<TIniSection *>(FindSection(section));
    if (!found) {
        FSections.append({section, {}});
        found = &FSections.last();
    }
    const QString line = key + u'=' + value;
    const qsizetype index = FindKeyLine(found->Lines, key);
    if (index < 0)
        found->Lines.append(line);
    else
        found->Lines[index] = line;
}

int32_t TMemIniFile::ReadInteger(const QString &section, const QString &key,
                                 int32_t defaultValue) const
{
    return ParseIniInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

void TMemIniFile::WriteInteger(const QString &section, const QString &key, int32_t value)
{
    WriteString(section, key, QString::number(value));
}

bool TMemIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TMemIniFile::WriteStringIfDifferent(const QString &section, const QString &key, const QString &value)
{
    const std::optional<QString> current = FindString(section, key);
    if (current && *current == value)
        return false;
    WriteString(section, key, value);
    return true;
}

void TMemIniFile::UpdateFile()
{
    const TIniWriteLock lock = LockIniFileWrites();
    LayClaimedKeys(FFileName, [this](const QString &section, const QString &key, const QString &value) {
        return WriteStringIfDifferent(section, key, value);
    });
    const QByteArray bytes = ComposeIniFile(FSections, FEncoding);

    // A FIFO or a device at the path stays what it is: QSaveFile would rename a
    // regular file over it. (Over a folder it fails by itself.)
    const QFileInfo target(FFileName);
    if (target.exists() && !target.isFile() && !target.isDir())
        throw CannotCreateFileError(FFileName, QStringLiteral("Not a regular file"));

    // QSaveFile follows a symlink to its target and gives the new file the old
    // one's permissions. Unbuffered, because commit() does not check the flush of
    // its own buffer and would rename a short file over a good one on a full disk.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw CannotCreateFileError(FFileName, file.errorString());

    bool written = file.write(bytes) == bytes.size() && file.flush()
                   && file.error() == QFileDevice::NoError;
#ifdef Q_OS_UNIX
    // commit() ignores a failing fsync, which on some file systems is where a
    // full disk shows.
    written = written && ::fsync(file.handle()) == 0;
    // The new file keeps its inode, size and time through the rename.
    struct stat st {};
    const std::optional<TFileStamp> stamp =
        ::fstat(file.handle(), &st) == 0 ? std::optional(StampOf(st)) : std::nullopt;
#else
    std::optional<TFileStamp> stamp;
#endif
    if (!written)
        throw StreamWriteError(); // the QSaveFile destructor removes the new file

    if (!file.commit()) {
        FStamp.reset(); // the rename may or may not have happened
        throw CannotCreateFileError(FFileName, file.errorString());
    }
#ifndef Q_OS_UNIX
    stamp = FileStampOf(FFileName);
#endif
    FStamp = stamp;
}
