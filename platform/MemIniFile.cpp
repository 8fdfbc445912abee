#include "platform/MemIniFile.h"

#include "platform/SysErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

TMemIniFile::TMemIniFile(const QString &fileName)
    : FFileName(fileName)
{
    LoadValues();
}

// Reads in chunks and stops at the first NUL, so that a device or a huge binary
// file at the path costs no more than the text before its first NUL.
void TMemIniFile::LoadValues()
{
    if (FFileName.isEmpty())
        return;
    const QFileInfo info(FFileName);
    if (!info.exists() || info.isDir())
        return;

    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CannotOpenFileError(FFileName, file.errorString());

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

QString TMemIniFile::ReadString(const QString &section, const QString &key,
                                const QString &defaultValue) const
{
    const TIniSection *found = FindSection(section);
    if (!found)
        return defaultValue;
    const qsizetype index = FindKeyLine(found->Lines, key);
    if (index < 0)
        return defaultValue;
    const QString &line = found->Lines[index];
    return line.sliced(line.indexOf(u'=') + 1);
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

void TMemIniFile::UpdateFile()
{
    const QByteArray bytes = ComposeIniFile(FSections, FEncoding);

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
#endif
    if (!written)
        throw StreamWriteError(); // the QSaveFile destructor removes the new file

    if (!file.commit())
        throw CannotCreateFileError(FFileName, file.errorString());
}
