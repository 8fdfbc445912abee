#pragma once
// An INI file held wholly in memory: read once when created, replaced whole by
// UpdateFile. Section and key names are matched without regard to letter case;
// the first of duplicate sections or keys is the one read and changed.

#include "platform/IniText.h"

#include <QString>
#include <cstdint>

class TMemIniFile {
public:
    // Throws EFOpenError when a file exists at the path but cannot be read.
    explicit TMemIniFile(const QString &fileName);
    virtual ~TMemIniFile() = default;

    QString FileName() const { return FFileName; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &key, const QString &value);
    int32_t ReadInteger(const QString &section, const QString &key, int32_t defaultValue) const;
    void WriteInteger(const QString &section, const QString &key, int32_t value);
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &key, bool value);

    // Writes a new file and moves it over the old one; on failure (EFCreateError or
    // EWriteError) the old file is untouched and the copy keeps every write.
    void UpdateFile();

private:
    void LoadValues();
    const TIniSection *FindSection(const QString &name) const;

    QString FFileName;
    TIniEncoding FEncoding = TIniEncoding::None;
    TIniSections FSections;
};
