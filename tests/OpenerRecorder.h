#pragma once
// Puts a recording script in place of the system's URL opener for the life of
// the object. Every run appends its argument count and its arguments, each
// NUL-terminated, to a log, so that any byte of an argument survives.

#include "controls/URLLabel.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

class OpenerRecorder {
public:
    OpenerRecorder()
    {
        Script = Dir.filePath(QStringLiteral("opener.sh"));
        Log = Dir.filePath(QStringLiteral("calls.log"));
        QFile file(Script);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("#!/bin/sh\n"
                       "log='" + Log.toUtf8() + "'\n"
                       "printf '%s\\0' \"$#\" >> \"$log\"\n"
                       "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$log\"; done\n");
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        Previous = TURLLabel::SetOpenerProgram(Script);
    }
    ~OpenerRecorder() { TURLLabel::SetOpenerProgram(Previous); }
    OpenerRecorder(const OpenerRecorder &) = delete;
    OpenerRecorder &operator=(const OpenerRecorder &) = delete;

    bool IsReady() const { return Dir.isValid() && QFile::exists(Script); }

    // The argument lists of all runs so far, in order.
    QList<QStringList> Calls() const
    {
        QFile file(Log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> fields = file.readAll().split('\0');
        QList<QStringList> calls;
        // The last field is the empty rest after the final terminator.
        for (qsizetype i = 0; i + 1 < fields.size();) {
            const int count = fields[i++].toInt();
            QStringList args;
            for (int k = 0; k < count && i + 1 < fields.size(); ++k)
                args << QString::fromUtf8(fields[i++]);
            calls << args;
        }
        return calls;
    }

    QString DirPath() const { return Dir.path(); }

private:
    QTemporaryDir Dir;
    QString Script;
    QString Log;
    QString Previous;
};
