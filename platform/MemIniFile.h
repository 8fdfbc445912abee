#pragma once
// An INI file held wholly in memory: read once when created, replaced whole by
// UpdateFile. Section and key names are matched without regard to letter case;
// the first of duplicate sections or keys is the one read and changed.

#include "platform/IniText.h"

#include <QString>
#include <cstdint>
#include <optional>

// What tells one state of a settings file from another without reading it.
// A missing file, and anything at the path that is not a regular file, has the
// empty stamp: a load finds no file there either.
struct TFileStamp {
    bool Regular = false;
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    friend bool operator==(const TFileStamp &, const TFileStamp &) = default;
};
TFileStamp FileStampOf(const QString &path);

class TMemIniFile {
public:
    // Throws EFOpenError when a file exists at the path but cannot be read. A FIFO,
    // a device or a folder at the path counts as no file and is never opened.
    explicit TMemIniFile(const QString &fileName);
    virtual ~TMemIniFile() = default;

    QString FileName() const { return FFileName; }
    // The copy as it stands: what the next UpdateFile writes.
    const TIniSections &Sections() const { return FSections; }

    // The file is as this copy last read or wrote it: nobody has replaced or
    // changed it since. False after a flush whose outcome is not known.
    bool FileUnchanged() const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The value, or nothing when the key is not there.
    std::optional<QString> FindString(const QString &section, const QString &key) const;
    // Writes the value unless the key holds it already; true when it wrote.
    bool WriteStringIfDifferent(const QString &section, const QString &key, const QString &value);
    void WriteString(const QString &section, const QString &key, const QString &value);
    int32_t ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const;
    void WriteInteger(const QString &section, const QString &key, int32_t value);
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &key, bool value);

    // Writes a new file and moves it over the old one; on failure (EFCreateError or
    // EWriteError) the old file is untouched and the copy keeps every write. Something
    // other than a regular file at the path is left alone: EFCreateError.
    // One write at a time in the process; the keys another writer of the process
    // claims on this file are laid over the copy first (IniFileWrites.h).
    void UpdateFile();

private:
    void LoadValues();
    const TIniSection *FindSection(const QString &name) const;

    QString FFileName;
    TIniEncoding FEncoding = TIniEncoding::None;
    TIniSections FSections;
    std::optional<TFileStamp> FStamp;
};
