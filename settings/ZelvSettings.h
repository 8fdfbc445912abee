#pragma once
// Temporary stand-in until the settings store lands.
#include <QString>
#include <cstdint>
class TZelvSettings {
public:
    QString ReadString(const QString &, const QString &, const QString &d) const { return d; }
    void WriteString(const QString &, const QString &, const QString &) {}
    int32_t ReadInteger(const QString &, const QString &, int32_t d) const { return d; }
    bool ReadBool(const QString &, const QString &, bool d) const { return d; }
    void UpdateFile() {}
};
