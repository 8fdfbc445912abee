#pragma once
// Workbooks made and read back by openpyxl (tests/helpers/xlsx_openpyxl.py),
// a library nobody here wrote: what the program reads was not written by its
// own writer, and what it writes is checked by a reader apart from its own.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// The first python3 that has openpyxl: a virtual environment on PATH may lack
// it where the system's has it.
inline QString OpenpyxlPython()
{
    static const QString found = [] {
        for (const QString candidate : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
            QProcess probe;
            probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
            if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return candidate;
        }
        return QString();
    }();
    return found;
}

// The rows of a sheet that has one row. Not QJsonArray{row}: clang 14 takes a
// braced array of one array for a copy of the inner one, so the row's cells
// would become the sheet's rows.
inline QJsonArray OneRow(const QJsonArray &row)
{
    QJsonArray rows;
    rows.append(row);
    return rows;
}

// Empty on success, else what went wrong.
inline QString RunOpenpyxl(const QStringList &arguments, QByteArray *output = nullptr)
{
    const QString python = OpenpyxlPython();
    if (python.isEmpty())
        return QStringLiteral("no python3 with openpyxl (Debian: python3-openpyxl)");
    QProcess process;
    process.start(python, QStringList{QStringLiteral(TEST_SOURCE_DIR "/helpers/xlsx_openpyxl.py")} + arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("openpyxl %1 failed: %2").arg(arguments.value(0), QString::fromUtf8(process.readAllStandardError()));
    if (output)
        *output = process.readAllStandardOutput();
    return {};
}

// A workbook written by openpyxl from the description (see the helper's usage).
inline QString WriteWithOpenpyxl(const QJsonObject &layout, const QString &layoutPath, const QString &out)
{
    QFile file(layoutPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(layout).toJson()) < 0)
        return QStringLiteral("cannot write ") + layoutPath;
    file.close();
    return RunOpenpyxl({QStringLiteral("write-json"), layoutPath, out});
}

struct TOpenpyxlCell {
    int Row = 0, Column = 0; // from 1
    QString Kind;            // text, number, date, bool
    QJsonValue Value;
};

struct TOpenpyxlDump {
    QString Error;
    QString Sheet;
    QStringList Sheets;
    bool Epoch1904 = false;
    QList<TOpenpyxlCell> Cells;
};

inline TOpenpyxlDump DumpWithOpenpyxl(const QString &path, const QString &sheet = {})
{
    TOpenpyxlDump dump;
    QByteArray out;
    QStringList arguments{QStringLiteral("dump"), path};
    if (!sheet.isEmpty())
        arguments << sheet;
    dump.Error = RunOpenpyxl(arguments, &out);
    if (!dump.Error.isEmpty())
        return dump;
    const QList<QByteArray> lines = out.split('\n');
    const QJsonObject head = QJsonDocument::fromJson(lines.value(0)).object();
    dump.Sheet = head.value(QStringLiteral("sheet")).toString();
    for (const QJsonValue &name : head.value(QStringLiteral("sheets")).toArray())
        dump.Sheets << name.toString();
    dump.Epoch1904 = head.value(QStringLiteral("epoch1904")).toBool();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const QJsonArray cell = QJsonDocument::fromJson(lines[i]).array();
        dump.Cells << TOpenpyxlCell{cell[0].toInt(), cell[1].toInt(), cell[2].toString(), cell[3]};
    }
    return dump;
}
